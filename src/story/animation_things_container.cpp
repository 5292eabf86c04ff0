/*
 * Builds characters for animation plots on top of the story's registry. CreateNetRole makes an NPC
 * or a dummy from a record and registers it under the record's id, while CreateOtherRole adjusts
 * what the base class made.
 */
#include "story/animation_things_container.h"

#include "character/character_constants.h"
#include "character/character_info.h"
#include "character/fighter_kinds.h"
#include "character/simple_character.h"
#include "platform/content/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "story/animation_module.h"

namespace mavo {

std::string AnimationThingsContainer::PlotLayer() const { return AnimationModule::kLayer; }

BaseCharacter* AnimationThingsContainer::CreateNetRole(const Ref<CCharacterInfo>& info) {
    // Tested before anything is instantiated, so a refused call leaves no stray object behind.
    if (!info || !rolePrefab) return nullptr;
    Ref<SceneObject> obj = rolePrefab->Instantiate();
    if (info->type == CharacterType::Npc) {
        auto& npc = obj->AddComponent<NpcCharacter>();
        npc.info = info;
        npc.Init();
        Register(npc, info->id);
        return &npc;
    }
    auto& dummy = obj->AddComponent<DummyCharacter>();
    dummy.info = info;
    dummy.Init();
    dummy.enableAutoGravity = false;
    dummy.CreateModel(info->modelID, info->anID);
    dummy.PlayStand(true);
    dummy.LookAtEuler(Vector3(0, info->angle, 0));
    // Only a fight record carries a state; with any other the cast gives null and the dummy keeps
    // standing. The stand started above is stopped before the dead pose plays.
    if (auto* fight = dynamic_cast<CCharacterInfo_Fight*>(info.Get());
        fight && (fight->state == CCharacterInfo_State::dead || fight->state == CCharacterInfo_State::waitRelive)) {
        dummy.isDead = true;
        dummy.StopAllState();
        dummy.Play(std::string(ActionType::DeadPose));
    }
    Register(dummy, info->id);
    // A plot character stands where the record puts it under "Things", not on the ground.
    dummy.transform().SetLocalPosition(info->pos);
    return &dummy;
}

BaseCharacter* AnimationThingsContainer::CreateOtherRole(int64_t id, const Ref<CCharacterInfo>& info) {
    BaseCharacter* made = StoryThingsContainer::CreateOtherRole(id, info);
    // The cast gives null for a failed creation or another kind of character, and either is
    // returned unchanged.
    if (auto* dummy = dynamic_cast<DummyCharacter*>(made)) dummy->enableAutoGravity = false;
    return made;
}

}  // namespace mavo
