#pragma once
// Seconds of game time since the last single scene load, which the ripple's drop phase reads.

namespace mavo {

class LevelClock {
public:
    static float timeSinceLevelLoad();
};

}  // namespace mavo
