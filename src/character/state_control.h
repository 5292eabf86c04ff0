#pragma once
// A character's state bits, set by buffs and scripts; a change of the bits is reported
// once to the owner's callback.
#include <cstdint>
#include "character/base_com_control.h"
#include "platform/runtime/callback.h"

namespace mavo {

enum class EnumState : int32_t {
    State_None = 0,
    State_CantMove = 1,
    State_CantAttack = 2,
    State_Dizziness = 4,
    State_JianSu = 0x10000000,
    State_Hiding = 0x20000000,
    State_ContControl = 0x40000000,
};

class StateControl : public BaseComControl {
public:
    using ChangeCallback = Callback<void(int32_t state, bool value)>;

    /// Controlled, dizzy, cannot move.
    static constexpr uint32_t CantMoveKey = 0x40000005;
    /// Controlled, dizzy, cannot attack.
    static constexpr uint32_t CantAttackKey = 0x40000006;

    /// Writing it directly runs no callback.
    uint32_t baseState = 0;

    void InitControl(BaseCharacter* character, ChangeCallback callBack);
    void SetState(int32_t state, bool value);
    bool GetState(int32_t state) const;
    bool canMove() const { return (baseState & CantMoveKey) == 0; }
    bool canReleaseSkill() const { return (baseState & CantAttackKey) == 0; }

private:
    ChangeCallback callBack_;
};

}  // namespace mavo
