/*
 * Turns the time within a run into eased progress for Apply(), and blends rotations along the
 * shorter arc.
 */
#include "platform/tween/tweener.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/tween/tween_manager.h"

namespace mavo {

Tweener::Tweener(float duration) : duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {
    ease_ = TweenManager::defaultEase();
}

void Tweener::ShowRun(float runTime, int run) {
    float linear = duration_ > 0 ? runTime / duration_ : 1.0f;
    progress_ = EaseValue(ease_, linear);
    Apply(progress_, run);
}

void RotationTweener::Apply(float eased, int) {
    // Unclamped, so that overshooting curves swing past the end and back.
    glm::quat a(start_.w, start_.x, start_.y, start_.z);
    glm::quat b(end_.w, end_.x, end_.y, end_.z);
    // q and -q are the same orientation; a negative dot product means the long way round, so one
    // end is negated.
    if (glm::dot(a, b) < 0) b = -b;
    glm::quat q = glm::normalize(glm::slerp(a, b, eased));
    setter_(Quaternion(q.x, q.y, q.z, q.w));
}

}  // namespace mavo
