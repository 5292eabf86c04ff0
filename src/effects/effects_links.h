#pragma once
// What the effects need of folders built after them, as slots their owners fill at start-up
// (an empty slot gives the neutral answer), and the start-up wiring that hands the scene host
// its effect operations.

#include <functional>
#include "platform/runtime/link.h"

namespace mavo {

struct EffectsLinks {
    /// The global fight playback speed; new effect players take it as their clock rate (1).
    static inline Link<float()> fightSpeed{"EffectsLinks::fightSpeed"};
};

/// Gives the scene host the effect pool's bulk operations for map changes.
void InstallEffectsLinks();

}  // namespace mavo
