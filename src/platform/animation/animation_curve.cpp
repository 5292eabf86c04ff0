/*
 * Evaluates keyframed curves by finding the two keys around a time and joining them with a cubic
 * Hermite segment. The factories only choose keys and tangents; Evaluate has no separate path for
 * straight or constant curves. The binary searches need keys_ sorted by time, which SetKeys
 * establishes and AddKey and RemoveKey preserve.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace mavo {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // The stable sort leaves keys that share a time in their given order. Such duplicates are kept
    // here, whereas AddKey refuses them.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Ref<AnimationCurve> AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so the curve shrinks to one key that holds
    // valueStart.
    if (timeStart == timeEnd) return Make<AnimationCurve>(std::vector<Keyframe>{{timeStart, valueStart, 0, 0}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return Make<AnimationCurve>(std::vector<Keyframe>{{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

Ref<AnimationCurve> AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Make<AnimationCurve>(std::vector<Keyframe>{{timeStart, valueStart, 0, 0}});
    return Make<AnimationCurve>(std::vector<Keyframe>{{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

Ref<AnimationCurve> AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Make<AnimationCurve>(std::vector<Keyframe>{{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // NaN fails every comparison, so without this test the search below would return end() and
    // `*next` would be invalid.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // An infinite tangent holds the value until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float t = (time - a.time) / span;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time, so span scales them to the segment. Linear from (0, 0)
    // to (2, 4) has slope 2, and at time 1 the terms are 0 + 0.5 + 2 - 0.5 = 2, on the line.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

}  // namespace mavo
