#pragma once
// `MotionUtils`: a body under constant acceleration, stepped by time. The acceleration is
// the sum of `accSpeedVec` and `gravityVec`.

#include "platform/runtime/maths.h"

namespace mavo {

class MotionUtils {
public:
    Vector3 speedVec;     // current velocity
    Vector3 accSpeedVec;  // an acceleration
    Vector3 gravityVec;   // a second acceleration added to the first

    /// Advances by `time` seconds; returns the displacement and updates the velocity.
    Vector3 Update(float time);
    void Clear();
};

}  // namespace mavo
