/*
 * Turns a buff's configuration id into a change on the fighter that owns this control. A call
 * looks up the buff row, picks an action by the row's type and hands it the fighter, this control
 * and the row. The level setters clamp and store a count and mirror it into one state bit, so
 * overlapping buffs of one kind hold the bit until the last is gone. Without a fighter owner or a
 * row, nothing is applied.
 */
#include "battle/buff_impact_control.h"

#include <algorithm>
#include <optional>
#include <string>

#include "character/fight_character.h"
#include "character/state_control.h"
#include "config/config_row_utils.h"

namespace mavo {

namespace {

/// The action of a buff kind, from the kind the buff id carries in its millions digits.
std::optional<BuffActionType> ActionTypeOf(const BuffItemData& buff) {
    // A type outside these four has no control action: 39 maps to `DingShen`, while 41 yields an
    // empty result. `AddEffect` is never returned here.
    switch (buff.type) {
        case 30:
            return BuffActionType::XuanYun;
        case 39:
            return BuffActionType::DingShen;
        case 40:
            return BuffActionType::ChenMo;
        case 42:
            return BuffActionType::YinShen;
        default:
            return std::nullopt;
    }
}

}  // namespace

const std::map<BuffActionType, BuffImpactAction*>& BuffImpactControl::DicImpactAction() {
    static const std::map<BuffActionType, BuffImpactAction*> m_dicImpactAction{
        {BuffActionType::YinShen, &BuffImpactActionIns::buffImpactHiding},
        {BuffActionType::DingShen, &BuffImpactActionIns::buffImpactCantMove},
        {BuffActionType::ChenMo, &BuffImpactActionIns::buffImpactCantAttact},
        {BuffActionType::XuanYun, &BuffImpactActionIns::buffImpactDizziness},
        {BuffActionType::AddEffect, &BuffImpactActionIns::buffImpactAddEff},
    };
    return m_dicImpactAction;
}

FightCharacter* BuffImpactControl::Fighter() const {
    return dynamic_cast<FightCharacter*>(owner.Get());
}

BuffImpactAction* BuffImpactControl::GetBuffImpact(const BuffItemData& buff) const {
    std::optional<BuffActionType> type = ActionTypeOf(buff);
    if (!type) return nullptr;
    const auto& actions = DicImpactAction();
    auto it = actions.find(*type);
    return it == actions.end() ? nullptr : it->second;
}

void BuffImpactControl::Impact(int buffCfgId, bool /*isAdd*/) {
    FightCharacter* fighter = Fighter();
    if (!fighter) return;
    BuffItemData* row = BuffConfigUtil::GetBuffData(buffCfgId);
    if (!row) return;
    // Every impact raises a level, whatever the caller says: content relies on it.
    if (BuffImpactAction* action = GetBuffImpact(*row)) action->Impact(*fighter, *this, *row, true);
}

void BuffImpactControl::Recover(int buffCfgId, bool /*isForce*/) {
    FightCharacter* fighter = Fighter();
    if (!fighter) return;
    BuffItemData* row = BuffConfigUtil::GetBuffData(buffCfgId);
    if (!row) return;
    if (BuffImpactAction* action = GetBuffImpact(*row)) action->Recover(*fighter, *this, *row, false);
}

// Applies the control action first and the effects after it. The two are independent: a buff whose
// type has no control action still plays its start effects, and an absent or empty effect list
// skips only the second part.
void BuffImpactControl::ImpactForEffect(int buffCfgId, bool /*isAdd*/) {
    FightCharacter* fighter = Fighter();
    if (!fighter) return;
    BuffItemData* row = BuffConfigUtil::GetBuffData(buffCfgId);
    if (!row) return;
    Impact(buffCfgId, false);
    if (row->startEffectIds && row->startEffectIds->Count() > 0) {
        BuffImpactActionIns::buffImpactAddEff.Impact(*fighter, *this, *row, true);
    }
}

// Recovers the effect action without looking at `startEffectIds`, unlike `ImpactForEffect`, so
// that action is also called for rows that started no effect.
void BuffImpactControl::RecoverForEffect(int buffCfgId, bool /*isForce*/) {
    FightCharacter* fighter = Fighter();
    if (!fighter) return;
    BuffItemData* row = BuffConfigUtil::GetBuffData(buffCfgId);
    if (!row) return;
    Recover(buffCfgId, false);
    BuffImpactActionIns::buffImpactAddEff.Recover(*fighter, *this, *row, false);
}

void BuffImpactControl::OnRemoveFromScene() {
    for (const auto& [type, action] : DicImpactAction()) action->OnRemoveFromScene(*this);
}

// `level` must be one of this object's counters. Two stuns take it from 0 to 2 and ending one
// leaves 1, so the bit stays set; 0 clears it, and -1 is stored as 0. The count is kept even when
// there is no state control to carry the bit.
void BuffImpactControl::ApplyLevel(int32_t& level, int32_t value, int32_t stateBit) {
    level = std::max(value, 0);
    FightCharacter* fighter = Fighter();
    StateControl* state = fighter ? fighter->stateControl.Get() : nullptr;
    if (!state) return;
    // `SetState` changes the bit and reports a change once to the fighter.
    state->SetState(stateBit, value > 0);
}

void BuffImpactControl::SetCantMoveLevel(int32_t value) {
    ApplyLevel(_cantMoveLevel, value, static_cast<int32_t>(EnumState::State_CantMove));
}

void BuffImpactControl::SetCantAttackLevel(int32_t value) {
    ApplyLevel(_cantAttackLevel, value, static_cast<int32_t>(EnumState::State_CantAttack));
}

void BuffImpactControl::SetDizzinessLevel(int32_t value) {
    // Any positive value, a second stun on top of a first included, stops the fighter's states
    // before the bit is raised.
    if (value > 0) {
        if (FightCharacter* fighter = Fighter()) fighter->StopAllState(true);
    }
    ApplyLevel(_dizzinessLevel, value, static_cast<int32_t>(EnumState::State_Dizziness));
}

void BuffImpactControl::SetHidingLevel(int32_t value) {
    ApplyLevel(_hidingLevel, value, static_cast<int32_t>(EnumState::State_Hiding));
}

void BuffImpactControl::SetJianYiSuLevel(int32_t value) {
    ApplyLevel(_jianYiSuLevel, value, static_cast<int32_t>(EnumState::State_JianSu));
}

}  // namespace mavo
