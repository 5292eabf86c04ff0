#pragma once
// What the effects need of folders built after them, as slots their owners fill at start-up.
// An empty slot gives the neutral answer.

#include <functional>

namespace mavo {

class ThingsContainer;

struct EffectsLinks {
    /// The global fight playback speed; new effect players take it as their clock rate (1).
    static inline std::function<float()> fightSpeed;
    /// The current map's thing registry, or null.
    static inline std::function<ThingsContainer*()> thingsContainer;
};

}  // namespace mavo
