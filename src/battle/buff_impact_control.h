#pragma once
// `BuffImpactControl`: a fighter's buff presentation. It turns "a buff was added or
// removed" into a level per kind of control (stealth, stun, root, silence, slow), mirrors
// each level into the fighter's state bits, and plays the buff's start and end effects.
// The scripts call it directly; the fighter re-applies its buffs when its model is made and
// drops their effects when it leaves the scene.

#include <cstdint>
#include <map>

#include "battle/buff_impact_action.h"
#include "character/base_com_control.h"
#include "effects/effect_thing.h"

namespace mavo {

class FightCharacter;

class BuffImpactControl final : public BaseComControl {
public:
    /// Effect configuration id to the effect playing it for this fighter. An entry whose
    /// effect has ended and gone back to the pool reads as null.
    std::map<int32_t, EffectUse> DicEff;

    static const std::map<BuffActionType, BuffImpactAction*>& DicImpactAction();

    /// Applies the buff's control action; the action always adds a level.
    void Impact(int buffCfgId, bool isAdd);
    /// Undoes it; the action always removes one level.
    void Recover(int buffCfgId, bool isForce);
    void ImpactForEffect(int buffCfgId, bool isAdd);
    void RecoverForEffect(int buffCfgId, bool isForce);
    void OnRemoveFromScene();
    BuffImpactAction* GetBuffImpact(const BuffItemData& buff) const;

    int32_t CantMoveLevel() const { return _cantMoveLevel; }
    void SetCantMoveLevel(int32_t value);
    int32_t CantAttackLevel() const { return _cantAttackLevel; }
    void SetCantAttackLevel(int32_t value);
    int32_t DizzinessLevel() const { return _dizzinessLevel; }
    void SetDizzinessLevel(int32_t value);
    int32_t HidingLevel() const { return _hidingLevel; }
    void SetHidingLevel(int32_t value);
    int32_t JianYiSuLevel() const { return _jianYiSuLevel; }
    void SetJianYiSuLevel(int32_t value);

private:
    FightCharacter* Fighter() const;
    /// Stores the level and mirrors it into the owner's state bit.
    void ApplyLevel(int32_t& level, int32_t value, int32_t stateBit);

    int32_t _cantMoveLevel = 0;
    int32_t _cantAttackLevel = 0;
    int32_t _dizzinessLevel = 0;
    int32_t _hidingLevel = 0;
    int32_t _jianYiSuLevel = 0;
};

}  // namespace mavo
