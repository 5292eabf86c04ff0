/*
 * Creates, looks up and removes the characters of a plot, keyed by id. `Init` has to run first,
 * because the role makers return null without the template it loads. `CreateNetRole` instantiates
 * that template, adds a character component, fills it from the record and hands it to `Register`,
 * which settles who owns the id and puts the object on the stage. The map holds handles, so an
 * entry can outlive its character; lookups then give null and removal just drops the entry.
 * Bullets follow a similar path through two maps of their own.
 */
#include "story/story_things_container.h"

#include "character/avatar_control.h"
#include "character/base_character.h"
#include "character/bullet_link.h"
#include "character/character_constants.h"
#include "character/character_info.h"
#include "character/fight_character.h"
#include "character/fighter_kinds.h"
#include "character/simple_character.h"
#include "character/things_container.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"

namespace mavo {

StoryThingsContainer::StoryThingsContainer() = default;
StoryThingsContainer::~StoryThingsContainer() = default;

// `Register` and `SetPlotLayer` ask for the name on each call, so overriding this one method moves
// a subclass's characters to another layer.
std::string StoryThingsContainer::PlotLayer() const { return "StoryPlot"; }

void StoryThingsContainer::Init(SceneObject& sceneRoot) {
    Ref<SceneObject> things = SceneObject::Create("Things");
    things->transform().SetParent(&sceneRoot.transform(), false);
    thingContainer = &things->transform();
    rolePrefab = Resources::Load<Prefab>("HeroPrefab");
    // A missing template is logged here and not fatal; later creations then return null.
    if (!rolePrefab) Log::Error("the packaged character template \"HeroPrefab\" is missing");
    // Called for its effect only; the returned root is not needed here.
    AvatarControl::tmpRoot();
}

BaseCharacter* StoryThingsContainer::CreateNetRole(const Ref<CCharacterInfo>& info) {
    if (!info || !rolePrefab) return nullptr;
    Ref<SceneObject> obj = rolePrefab->Instantiate();
    // The capsule of a plot character stands on the object's origin.
    if (auto* controller = obj->GetComponent<CharacterController>()) {
        const Vector3 c = controller->center();
        // With a height of 2 the centre goes to y = 1, so the capsule spans y 0 to 2; x and z keep
        // the template's values.
        controller->SetCenter(Vector3(c.x, controller->height() * 0.5f, c.z));
    }
    BaseCharacter* character = nullptr;
    // An NPC gets only its record and `Init` here; the other kinds also get their model, standing
    // action, position and facing from the record.
    if (info->type == CharacterType::Npc) {
        auto& npc = obj->AddComponent<NpcCharacter>();
        npc.info = info;
        npc.Init();
        character = &npc;
    } else {
        auto& dummy = obj->AddComponent<DummyCharacter>();
        dummy.info = info;
        dummy.Init();
        dummy.CreateModel(info->modelID, info->anID);
        dummy.Play(std::string(ActionType::Stand));
        dummy.SetPosition(info->pos);
        // The facing is optional: if `tempData` holds no boxed vector, no rotation is applied.
        if (const Vector3* angles = info->tempData.AsBoxed<Vector3>()) dummy.LookAtEuler(*angles);
        if (auto* fight = dynamic_cast<CCharacterInfo_Fight*>(info.Get());
            fight && (fight->state == CCharacterInfo_State::dead || fight->state == CCharacterInfo_State::waitRelive)) {
            // A fighter recorded as dead or waiting to revive must appear lying down, so its
            // states are stopped before the dead pose replaces the standing action played above.
            dummy.isDead = true;
            dummy.StopAllState();
            dummy.Play(std::string(ActionType::DeadPose));
        }
        character = &dummy;
    }
    Register(*character, info->id);
    return character;
}

void StoryThingsContainer::Register(BaseCharacter& character, int64_t id) {
    // A later character of an id takes over its entry; the earlier one leaves the stage with it,
    // or it would stay there, out of every clean-up's reach, through all later plots.
    if (BaseCharacter* earlier = GetCharacter(id); earlier && earlier != &character) DelCharacter(id);
    // Set only after the earlier holder is gone: `DelCharacter` works by id and would otherwise
    // remove and destroy the new character. Registering the same character again skips the
    // deletion and rewrites its entry.
    dicCharacters.Set(id, &character);
    SceneObject& obj = character.sceneObject();
    const int layer = LayerMask::NameToLayer(PlotLayer());
    // A negative index means there is no layer of that name; the object then keeps the one it has.
    if (layer >= 0) obj.SetLayer(layer);
    ThingsContainer::UpdateDefaultModelScale(character);
    if (Transform* root = thingContainer.Get()) obj.transform().SetParent(root, true);
    if (Transform* container = obj.transform().Find("container")) SetPlotLayer(container->sceneObject());
}

void StoryThingsContainer::SetPlotLayer(SceneObject& object) const {
    const int layer = LayerMask::NameToLayer(PlotLayer());
    if (layer < 0) return;
    object.SetLayer(layer);
    for (int i = 0; i < object.transform().childCount(); ++i)
        if (SceneObject* child = object.transform().GetChild(i).SceneObjectOrNull()) SetPlotLayer(*child);
}

// Null has two meanings here: the id is unknown, or its character no longer exists.
BaseCharacter* StoryThingsContainer::GetCharacter(int64_t id) const {
    const Handle<BaseCharacter>* found = dicCharacters.Find(id);
    return found ? found->Get() : nullptr;
}

void StoryThingsContainer::DelCharacter(int64_t id) {
    const Handle<BaseCharacter>* found = dicCharacters.Find(id);
    if (!found) return;
    // The handle is copied because `found` points into the map and must not be used after the
    // removal. The entry goes before `OnRemoveFromScene`, so a lookup of the id during that call
    // finds nothing.
    Handle<BaseCharacter> character = *found;
    dicCharacters.Remove(id);
    if (BaseCharacter* live = character.Get()) {
        live->OnRemoveFromScene();
        Destroy(&live->sceneObject());
    }
}

void StoryThingsContainer::ClearAllCharacter() {
    clearAllCharacterIds->Clear();
    // `DelCharacter` changes the map, so the ids are copied out before the first deletion. The
    // list is a reused member and must be emptied first.
    for (int64_t id : dicCharacters.Keys()) clearAllCharacterIds->Add(id);
    for (int64_t id : clearAllCharacterIds->items) DelCharacter(id);
}

void StoryThingsContainer::DelBullet(int64_t id) { RemoveBullet(dicBullets, dicLocalBullets, id); }

void StoryThingsContainer::ClearAllBullet() {
    clearAllBulletIds->Clear();
    for (int64_t id : dicBullets.Keys()) clearAllBulletIds->Add(id);
    for (int64_t id : clearAllBulletIds->items) DelBullet(id);
}

// Null also for a registered character that is not a fighter.
FightCharacter* StoryThingsContainer::GetFightRole(int64_t id) const {
    return dynamic_cast<FightCharacter*>(GetCharacter(id));
}

void StoryThingsContainer::UpdateCharacterHp(int64_t id, float hp) {
    // Writes the value unclamped into the record; an unknown id or a record without fight data is
    // ignored.
    if (BaseCharacter* character = GetCharacter(id))
        if (auto* fight = character->GetInfo<CCharacterInfo_Fight>()) fight->hp = hp;
}

BaseCharacter* StoryThingsContainer::CreateOtherRole(int64_t id, const Ref<CCharacterInfo>& info) {
    if (!rolePrefab || !info) return nullptr;
    Ref<SceneObject> obj = rolePrefab->Instantiate();
    auto& dummy = obj->AddComponent<DummyCharacter>();
    dummy.info = info;
    dummy.Init();
    // The key is the `id` argument, not `info->id`, and the two may differ.
    dicCharacters.Set(id, &dummy);
    return &dummy;
}

void StoryThingsContainer::CreateBearBox(FightCharacter& character) {
    Ref<SceneObject> box = SceneObject::Create("BearBox");
    box->transform().SetParent(&character.transform(), false);
    box->transform().SetLocalPositionAndRotation(Vector3(), Quaternion::identity());
    box->transform().SetLocalScale(Vector3::one());
    const int layer = LayerMask::NameToLayer("BearBox");
    if (layer >= 0) box->SetLayer(layer);
    auto& body = box->AddComponent<Rigidbody>();
    // A kinematic body without gravity follows its parent instead of being moved by physics, and
    // the trigger capsule reports overlaps without blocking. Centre y 1 and height 2 make it span
    // y 0 to 2 above the character's origin.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& capsule = box->AddComponent<CapsuleCollider>();
    capsule.SetIsTrigger(true);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    capsule.SetCenter(Vector3(0, 1, 0));
}

void StoryThingsContainer::CreateCharacter(const Ref<CCharacterInfo>& info) {
    if (!info) return;
    BaseCharacter* existing = GetCharacter(info->id);
    if (!existing) {
        CreateNetRole(info);
        return;
    }
    // An existing character is replaced only if it is a dead fighter; otherwise it stays untouched
    // and the new record is not applied.
    if (auto* fighter = dynamic_cast<FightCharacter*>(existing); fighter && fighter->isDead) {
        DelCharacter(info->id);
        CreateNetRole(info);
    }
}

int32_t StoryThingsContainer::CreateNewIdByHero(int64_t heroId) {
    int32_t& counter = heroFreeIds[heroId];
    // The first id for a hero is 2: the counter goes from 0 to 1 and is raised before it is
    // returned; the next call gives 3. Counters are per hero, so two heroes can get equal numbers.
    if (counter == 0) counter = 1;
    return ++counter;
}

Object* StoryThingsContainer::CreateBullet(const Value& bulletInfo) {
    if (!BulletLink::create) return nullptr;
    IRegistryBullet* bullet = BulletLink::create();
    if (!bullet) return nullptr;
    // The record goes in before `IsLocal` and `BulletId` are asked, as they choose the map and the
    // key. `Ready` comes last, once the bullet is registered and parented.
    bullet->SetInfo(bulletInfo);
    (bullet->IsLocal() ? dicLocalBullets : dicBullets).Set(bullet->BulletId(), dynamic_cast<Object*>(bullet));
    if (Transform* root = thingContainer.Get()) bullet->BulletObject().transform().SetParent(root, true);
    bullet->Ready();
    return dynamic_cast<Object*>(bullet);
}

void StoryThingsContainer::CharacterMove(int64_t id, Vector3 start, Vector3 end) {
    auto* walker = dynamic_cast<DummyCharacter*>(GetCharacter(id));
    // Only a living `DummyCharacter` walks; for other ids the call does nothing.
    if (walker && !walker->isDead) walker->NetGotoPosition(start, end);
}

}  // namespace mavo
