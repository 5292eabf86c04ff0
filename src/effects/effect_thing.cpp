/*
 * Runs a pooled effect from play to return. Its end is decided either by the base player or by
 * `maxLifeTime`, and after `SetAutoRecover` the end callback hands the effect back to the manager.
 * While `followTargetId` is set, `LateUpdate` re-places it on the fighter's bone. `Clear` and
 * `OnDestroyed` both detach it from its container and its owner's effect logic, so neither keeps a
 * link to it.
 */
#include "effects/effect_thing.h"

#include <limits>

#include "character/fight_character.h"
#include "character/things_container.h"
#include "core/game_vars.h"
#include "effects/effect_container.h"
#include "effects/effect_logic.h"
#include "effects/effect_manager.h"
#include "effects/effect_material.h"
#include "effects/effects_links.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"

namespace mavo {

EffectThing::EffectThing() {
    // This only prepares the callback; the effect recovers itself at its end once `SetAutoRecover`
    // has copied it into `fnPlayEnd`.
    cacheOnPlayEnd.Add(CallbackIdentity{this, {1, 0}}, [this](UEffectMovie*) { Recover(); }, this);
}

Ref<EffectThing> EffectThing::Create() {
    Ref<SceneObject> holder = SceneObject::Create("EffectThing");
    return Ref<EffectThing>(&holder->AddComponent<EffectThing>());
}

void EffectThing::OnCreated() {}

void EffectThing::Recover() { EffectManager::ins().RecoverEffect(this); }

// Assigns rather than adds, so handlers set on `fnPlayEnd` earlier are replaced.
void EffectThing::SetAutoRecover() { fnPlayEnd = cacheOnPlayEnd; }

EffectMaterial* EffectThing::GetEffectMaterial(bool isAutoCreate) {
    if (EffectMaterial* material = _efMaterial.Get()) return material;
    if (!isAutoCreate) return nullptr;
    EffectMaterial& material = sceneObject().AddComponent<EffectMaterial>();
    material.owner = this;
    _efMaterial = &material;
    return &material;
}

void EffectThing::Clear() {
    UEffectMovie::Clear();
    maxLifeTime = 0;
    Stop();
    if (EffectContainer* set = container.Get()) set->RemoveEffect(this);
    container.Reset();
    if (IBaseThing* thing = owner_.Get()) {
        // Passing false asks the logic to drop its entry without recovering the effect.
        if (EffectLogic* logic = thing->GetEffectLogic()) logic->RemoveEffect(this, false);
    }
    followTargetId = 0;
}

void EffectThing::CheckPlayEnd() {
    if (maxLifeTime <= 0) {
        UEffectMovie::CheckPlayEnd();
        return;
    }
    // Counts frame time without the play speed: from 0, a limit of 1.5 at 0.5 seconds a frame ends
    // on the third frame.
    playTotalTime_ += Time::deltaTime();
    if (playTotalTime_ >= maxLifeTime) EndPlayClock();
}

void EffectThing::OnDestroyed() {
    // A destroyed effect leaves every list that could still reach it.
    if (EffectContainer* set = container.Get()) set->RemoveEffect(this);
    if (IBaseThing* thing = owner_.Get()) {
        if (EffectLogic* logic = thing->GetEffectLogic()) logic->RemoveEffect(this, false);
    }
    EffectManager::ins().RecoverActiveEffect(this);
}

void EffectThing::LateUpdate() {
    if (followTargetId != 0) FollowTarget();
}

void EffectThing::FollowTarget() {
    ThingsContainer* things = ThingsContainer::Current();
    FightCharacter* fighter = things ? things->GetFightRole(followTargetId) : nullptr;
    if (!fighter) {
        // With its fighter gone the effect has nothing to follow, so it goes back at once instead
        // of staying at the last pose.
        Recover();
        return;
    }
    EffectLogic* logic = fighter->GetEffectLogic();
    Transform* bone = logic ? logic->FindBone(followBindInfo.boneName) : nullptr;
    if (!bone) bone = &fighter->transform();
    // The bone is the parent pose (its world position and rotation, its local scale), the
    // follow record the local one.
    Quaternion boneRotation = bone->rotation();
    // A bone scale of 2 turns a position of (1, 0, 0) into an offset of (2, 0, 0), which is then
    // rotated with the bone.
    Vector3 offset = Vector3::Scale(bone->localScale(), followBindInfo.position);
    Transform& placed = transform();
    placed.SetPositionAndRotation(bone->position() + boneRotation * offset,
                                  boneRotation * Quaternion::Euler(followBindInfo.eulerAngle));
    placed.SetLocalScale(followBindInfo.scale);
    if (followBindInfo.isFaceScreen) {
        if (Camera* camera = GameVars::fightCamera.Get()) {
            Transform& view = camera->transform();
            // Replaces the rotation only; the offset above still turns with the bone.
            placed.SetRotation(Quaternion::LookRotation(view.forward(), view.up()));
        }
    }
}

}  // namespace mavo
