#pragma once
// What the main road of battle presentation takes from the damage numbers, which are
// built beside it: the numbers fill these slots when they install themselves. With a slot
// empty a hit shows no number, and the facade's number operations do nothing.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/collections.h"
#include "platform/runtime/link.h"
#include "platform/runtime/maths.h"

namespace mavo {

struct BattleLinks {
    using IdList = List<uint32_t>;

    /// A floating number or text at a world point (`DamageTipsManager.ShowHurtNumber`).
    static inline Link<void(bool isSelf, const std::string& text, Vector3 position, int32_t hurtType,
                            float disX, uint32_t ownerId, int32_t direction)>
        showHurtNumber{"BattleLinks::showHurtNumber"};
    /// Shows or hides, pauses or resumes the numbers on screen of every owner not filtered.
    static inline Link<void(bool isShow, const IdList* filterIdList)> setDamageTipShow{
        "BattleLinks::setDamageTipShow"};
    static inline Link<void(bool isPause, const IdList* filterIdList)> setDamageTipPause{
        "BattleLinks::setDamageTipPause"};
};

/// Fills the fighters' links (skill player, cast placement) and makes the skill action
/// table one of the configuration's set-up steps.
void InstallBattleLinks();

}  // namespace mavo
