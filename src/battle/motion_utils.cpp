/*
 * Steps a velocity and its displacement under constant acceleration, exactly for a step of any
 * length.
 */
#include "battle/motion_utils.h"

namespace mavo {

Vector3 MotionUtils::Update(float time) {
    Vector3 acceleration = accSpeedVec + gravityVec;
    // Needs the velocity from before the step, so it comes first: speed 10 with acceleration -10
    // over 1 s moves 5 and leaves speed 0.
    Vector3 displacement = speedVec * time + acceleration * (time * time) / 2;
    speedVec += acceleration * time;
    return displacement;
}

void MotionUtils::Clear() { speedVec = accSpeedVec = gravityVec = Vector3::zero(); }

}  // namespace mavo
