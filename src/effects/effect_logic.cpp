/*
 * Keeps three records for one owner: attached effects with their placement, unattached effects,
 * and a map from status id to effect. Each record is an EffectUse whose Get can give null once
 * that use is over, so the walks test it before touching the effect. Removal takes an effect out
 * of both lists and, unless told otherwise, hands it to EffectManager. The stored placements let
 * BindAll put effects back on their bones after UnBindAll has parked them.
 */
#include "effects/effect_logic.h"

#include <algorithm>

#include "battle/battle_tools.h"
#include "character/avatar_control.h"
#include "character/fight_character.h"
#include "effects/effect_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

FightCharacter* AsFighter(IBaseThing* thing) { return thing ? dynamic_cast<FightCharacter*>(thing) : nullptr; }

}  // namespace

void EffectLogic::AddEffect(EffectThing* efMovie, int statusId, const BindInfo& bindInfo) {
    if (!efMovie) return;
    // The former holder goes back before the new effect takes the id. Nothing is ever stored under
    // -1, so for that id the call does nothing.
    RemoveEffect(statusId);
    if (statusId != -1) dicStatus[statusId] = EffectUse(efMovie);
    // An effect added before loses its old entry, so it has one placement and moves to the end.
    Forget(efMovie);
    dicEffect.emplace_back(EffectUse(efMovie), bindInfo);
    if (FightCharacter* fighter = AsFighter(owner())) {
        if (SceneObject* container = fighter->container.Get()) {
            UITools::SetAllLayerCheck(efMovie->transform(), container->layer());
        }
    }
    BindEffect(*efMovie, bindInfo);
}

void EffectLogic::AddEffectNoAttach(EffectThing* efMovie, int statusId) {
    if (!efMovie) return;
    std::erase_if(dicNoAttachEffect, [efMovie](const EffectUse& use) { return use.Names(efMovie); });
    dicNoAttachEffect.emplace_back(efMovie);
    // The previous holder of the status is replaced, not recovered.
    if (statusId != -1) dicStatus[statusId] = EffectUse(efMovie);
}

EffectThing* EffectLogic::StatusEffect(int statusId) const {
    auto found = dicStatus.find(statusId);
    return found == dicStatus.end() ? nullptr : found->second.Get();
}

void EffectLogic::RemoveEffect(int statusId) {
    auto found = dicStatus.find(statusId);
    // The effect is read out before the erase, which ends the entry that `found` points at.
    if (found == dicStatus.end()) return;
    // An entry left from an earlier use of a pooled effect no longer reaches it.
    EffectThing* effect = found->second.Get();
    dicStatus.erase(found);
    if (!effect) return;
    Forget(effect);
    EffectManager::ins().RecoverEffect(effect);
}

void EffectLogic::RemoveEffect(UEffectMovie* efMovie, bool isRecover) {
    auto* effect = dynamic_cast<EffectThing*>(efMovie);
    if (!effect) return;
    // The status map is left alone; after a recovery its entry resolves to null in StatusEffect.
    Forget(effect);
    if (isRecover) EffectManager::ins().RecoverEffect(effect);
}

void EffectLogic::Forget(const EffectThing* ef) {
    std::erase_if(dicEffect, [ef](const auto& entry) { return entry.first.Names(ef); });
    std::erase_if(dicNoAttachEffect, [ef](const EffectUse& use) { return use.Names(ef); });
}

Transform* EffectLogic::FindBone(const std::string& name) const {
    if (IBaseThing* thing = owner()) {
        if (Transform* bone = thing->FindBone(name)) return bone;
    }
    return rootTrans();
}

Vector3 EffectLogic::GetBonePos(const std::string& name) const {
    if (name == HeadBoneName) {
        // A fighter's head is computed, not looked up: `headY` 1.8 at model scale 2 gives a point
        // 3.6 above the root. Other owners go on to the bone lookup.
        if (FightCharacter* fighter = AsFighter(owner()); fighter && rootTrans()) {
            float headY = fighter->info ? fighter->info->headY : 0;
            return rootTrans()->position() + Vector3(0, fighter->GetModelScale() * headY, 0);
        }
    }
    Transform* bone = FindBone(name);
    return bone ? bone->position() : Vector3{};
}

void EffectLogic::BindEffect(EffectThing& ef, const BindInfo& bindInfo) {
    Transform* bone = FindBone(bindInfo.boneName);
    if (!bone) return;
    Vector3 offset;
    // Lifts the bind point to head height: a head at y 5 over a bone at y 1 gives an offset of 4.
    if (bindInfo.boneName == HeadBoneName) offset.y = GetBonePos(HeadBoneName).y - bone->position().y;
    BattleTools::SetTransformBind(&ef.transform(), bone, bindInfo, offset);
}

void EffectLogic::UnBindAll() {
    Transform& parking = AvatarControl::tmpRoot();
    // The entries stay in `dicEffect`, since BindAll needs their placements.
    for (auto& [effect, info] : dicEffect) {
        if (EffectThing* ef = effect.Get()) ef->transform().SetParent(&parking, true);
    }
}

void EffectLogic::BindAll() {
    // Works from a copy, so changes to `dicEffect` while binding cannot upset the walk.
    auto attached = dicEffect;
    for (auto& [effect, info] : attached) {
        if (EffectThing* ef = effect.Get()) BindEffect(*ef, info);
    }
}

void EffectLogic::UpdateAllEffectLayer() {
    FightCharacter* fighter = AsFighter(owner());
    SceneObject* container = fighter ? fighter->container.Get() : nullptr;
    if (!container) return;
    for (auto& [effect, info] : dicEffect) {
        if (EffectThing* ef = effect.Get()) UITools::SetAllLayerCheck(ef->transform(), container->layer());
    }
}

void EffectLogic::ClearAllEffect() {
    // Both lists are copied first, because a recovery that leads back to Forget would erase from
    // the list being walked.
    helpList.clear();
    for (auto& [effect, info] : dicEffect) helpList.push_back(effect);
    for (const EffectUse& effect : dicNoAttachEffect) helpList.push_back(effect);
    for (const EffectUse& effect : helpList) {
        if (EffectThing* ef = effect.Get()) EffectManager::ins().RecoverEffect(ef);
    }
    dicEffect.clear();
    dicNoAttachEffect.clear();
    dicStatus.clear();
    helpList.clear();
}

void EffectLogic::Clear() {
    // The effects go first, while the owner and the root are still set.
    ClearAllEffect();
    owner_ = ThingRef();
    rootTrans_.Reset();
}

}  // namespace mavo
