#pragma once
// What the effects need of folders built after them, as slots their owners fill at start-up.
// An empty slot gives the neutral answer.

#include <functional>

namespace mavo {

struct EffectsLinks {
    /// The global fight playback speed; new effect players take it as their clock rate (1).
    static inline std::function<float()> fightSpeed;
};

}  // namespace mavo
