/*
 * Keeps the state bits in one word and calls back only when a write really changes it.
 */
#include "character/state_control.h"

#include "character/base_character.h"

namespace mavo {

void StateControl::InitControl(BaseCharacter* character, ChangeCallback callBack) {
    owner = character;
    callBack_ = std::move(callBack);
}

void StateControl::SetState(int32_t state, bool value) {
    const uint32_t bits = static_cast<uint32_t>(state);
    const uint32_t before = baseState;
    baseState = value ? (baseState | bits) : (baseState & ~bits);
    // Setting 3 over 1 reports the whole 3, not just the new bit 2.
    if (baseState != before) callBack_(state, value);
}

bool StateControl::GetState(int32_t state) const { return (baseState & static_cast<uint32_t>(state)) != 0; }

}  // namespace mavo
