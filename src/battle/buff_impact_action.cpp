/*
 * Applies and undoes the visible side of buffs on a fighter. Level actions count stacked buffs
 * through a getter and setter of the fighter's control, and stealth also switches the avatar's
 * visibility with that count. The effect action keeps its running effects in the control's DicEff,
 * keyed by effect id, so that a later Recover or OnRemoveFromScene can find and return them.
 * Because the action objects are shared between fighters, they must hold no state of a single
 * fighter.
 */
#include "battle/buff_impact_action.h"

#include <string>

#include "battle/buff_impact_control.h"
#include "character/avatar_material.h"
#include "character/fight_character.h"
#include "config/config_manager.h"
#include "config/config_row_data.h"
#include "effects/bind_info.h"
#include "effects/effect_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {

/// Returns the effect to the pool while it is still out for this fighter (playing, or still
/// loading). A one-shot end effect that has ended is idle in the pool already, inactive, or
/// taken by someone else since (then the use reads as null): it is left alone.
void RecoverIfPlaying(EffectUse& use) {
    if (EffectThing* effect = use.Get(); effect && effect->sceneObject().activeSelf()) effect->Recover();
    use.Reset();
}

IBaseThing* AsThing(FightCharacter& fighter) {
    return static_cast<IFightThing*>(&fighter);
}

}  // namespace

// The member pointers given at construction choose the level, so one body serves each kind. With
// isAdd false the count stays as it is.
void BuffImpact_Level::Impact(FightCharacter&, BuffImpactControl& control, BuffItemData&, bool isAdd) {
    if (isAdd) (control.*setLevel_)((control.*level_)() + 1);
}

// Two stacked buffs go 2, 1, 0 over two calls; isForce goes to 0 in one.
void BuffImpact_Level::Recover(FightCharacter&, BuffImpactControl& control, BuffItemData&, bool isForce) {
    (control.*setLevel_)(isForce ? 0 : (control.*level_)() - 1);
}

BuffImpact_Hiding::BuffImpact_Hiding()
    : BuffImpact_Level(&BuffImpactControl::HidingLevel, &BuffImpactControl::SetHidingLevel) {}

void BuffImpact_Hiding::Impact(FightCharacter& fighter, BuffImpactControl& control, BuffItemData& buffCfg,
                               bool isAdd) {
    // Hides the avatar even when isAdd is false, so a repeated impact hides it again without
    // raising the level.
    fighter.SetIsAvatarShowUniversal(false);
    BuffImpact_Level::Impact(fighter, control, buffCfg, isAdd);
}

void BuffImpact_Hiding::Recover(FightCharacter& fighter, BuffImpactControl& control, BuffItemData& buffCfg,
                                bool isForce) {
    // The level must drop before the test below. With two stealth buffs the first recover leaves 1
    // and the avatar stays hidden; the second reaches 0 and shows it.
    BuffImpact_Level::Recover(fighter, control, buffCfg, isForce);
    if (control.HidingLevel() > 0) return;
    fighter.SetIsAvatarShowUniversal(true);
    AvatarControl* avatar = fighter.avatarControl.Get();
    // Avatar and material may both be absent; the colour is then left alone, though the fighter
    // has already been set visible.
    if (AvatarMaterial* material = avatar ? avatar->avatarMaterial.Get() : nullptr) {
        material->SetColor(Color{OUT_HIDE_COLOR[0], OUT_HIDE_COLOR[1], OUT_HIDE_COLOR[2], OUT_HIDE_COLOR[3]});
    }
}

// This and the next two classes only pick a level; counting is inherited from BuffImpact_Level.
BuffImpact_CantMove::BuffImpact_CantMove()
    : BuffImpact_Level(&BuffImpactControl::CantMoveLevel, &BuffImpactControl::SetCantMoveLevel) {}

BuffImpact_CantAttact::BuffImpact_CantAttact()
    : BuffImpact_Level(&BuffImpactControl::CantAttackLevel, &BuffImpactControl::SetCantAttackLevel) {}

BuffImpact_Dizziness::BuffImpact_Dizziness()
    : BuffImpact_Level(&BuffImpactControl::DizzinessLevel, &BuffImpactControl::SetDizzinessLevel) {}

void BuffImpact_AddEff::Impact(FightCharacter& fighter, BuffImpactControl& control, BuffItemData& buffCfg,
                               bool) {
    // isAdd is ignored, so each impact on a shown fighter starts the effects anew.
    if (!fighter.isShow() || !buffCfg.startEffectIds) return;
    for (int id : buffCfg.startEffectIds->items) {
        if (id > 0) AddEffect(fighter, control, id, true);
    }
}

void BuffImpact_AddEff::AddEffect(FightCharacter& fighter, BuffImpactControl& control, int32_t effCfgId,
                                  bool isLoop) {
    // DicEff holds one use per effect id. The old effect goes back first, since overwriting its
    // entry would lose the handle needed to stop a looping one. This happens before the config
    // look-up, so a missing row still ends the old effect.
    if (auto it = control.DicEff.find(effCfgId); it != control.DicEff.end()) {
        RecoverIfPlaying(it->second);
        control.DicEff.erase(it);
    }
    Record* row = ConfigManager::GetConfigData_ItemById("ConfigData.EffectInfo", effCfgId);
    if (!row) {
        Log::Error("特效未找到_effectId:" + std::to_string(effCfgId));
        return;
    }
    BindInfo bindInfo = BindInfo::Create();
    bindInfo.FillData(*row);
    EffectThing* effect = EffectManager::ins().CreateEffectCommon(
        row->GetText("imgId"), bindInfo, AsThing(fighter), static_cast<int>(row->GetInt("seatType")), 0);
    // Nothing is stored on failure, so DicEff holds no entry for this id.
    if (!effect) return;
    // Looping and auto-recover are set before Play, so the effect starts with both in place.
    effect->isLoop = isLoop;
    effect->SetAutoRecover();
    effect->Play();
    // One-shot effects are recorded too, which lets a new start or a scene exit return them early.
    control.DicEff[effCfgId] = EffectUse(effect);
}

void BuffImpact_AddEff::Recover(FightCharacter& fighter, BuffImpactControl& control, BuffItemData& buffCfg,
                                bool) {
    // Start effects are taken back whether or not the fighter is shown; only the end effects below
    // depend on that. Stopping comes first, so an id in both lists ends up playing as the
    // one-shot.
    if (buffCfg.startEffectIds) {
        for (int id : buffCfg.startEffectIds->items) {
            if (id <= 0) continue;
            if (auto it = control.DicEff.find(id); it != control.DicEff.end()) {
                RecoverIfPlaying(it->second);
                control.DicEff.erase(it);
            }
        }
    }
    if (!fighter.isShow() || !buffCfg.endEffectIds) return;
    for (int id : buffCfg.endEffectIds->items) {
        if (id > 0) AddEffect(fighter, control, id, false);
    }
}

void BuffImpact_AddEff::OnRemoveFromScene(BuffImpactControl& control) {
    // Also covers end effects still playing. Entries are erased together after the loop, as
    // erasing the current one inside it would invalidate the iterator.
    for (auto& [id, use] : control.DicEff) RecoverIfPlaying(use);
    control.DicEff.clear();
}

}  // namespace mavo
