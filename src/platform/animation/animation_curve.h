#pragma once
// Curves: keys with in and out tangents, evaluated as cubic Hermite segments. Before the
// first key and after the last the curve holds the end value.

#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve final : public Object {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (start, a) to (end, b).
    static Ref<AnimationCurve> Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat from (start, a) to (end, b) with zero tangents at both ends.
    static Ref<AnimationCurve> EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ref<AnimationCurve> Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    /// Inserts a key in time order; returns its index, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(Keyframe key);
    void RemoveKey(int index);
    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace mavo
