#pragma once
// `Tweener`: a tween of one value from where it stands when the tween starts to an end
// value, through a getter and a setter. Positions, rotations, scales, colours, alphas and
// plain numbers are all tweeners; only how a value is read, blended and written differs.

#include <functional>

#include "platform/runtime/maths.h"
#include "platform/tween/tween.h"

namespace mavo {

class Tweener : public Tween {
public:
    /// The eased progress of the current run, 0 at its start and 1 at its end.
    float progress() const { return progress_; }

protected:
    explicit Tweener(float duration);
    float RunDuration() const override { return duration_; }
    void ShowRun(float runTime, int run) override;
    /// Writes the value for eased progress `eased` of run `run`.
    virtual void Apply(float eased, int run) = 0;

private:
    float duration_;
    float progress_ = 0;
};

namespace tween_values {
inline float Blend(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Blend(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Blend(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace tween_values

/// A tweener over a value type with linear blending (numbers, vectors, colours).
template <class T>
class ValueTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    /// `endFromStart`, when given, works the end value out from the start value (a move
    /// along one axis, a fade that keeps the colour).
    ValueTweener(Getter getter, Setter setter, T end, float duration, std::function<T(T)> endFromStart = nullptr)
        : Tweener(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end),
          endFromStart_(std::move(endFromStart)) {}

    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    void Begin() override {
        start_ = getter_();
        if (endFromStart_) end_ = endFromStart_(start_);
    }
    void Apply(float eased, int run) override {
        // Incremental runs carry on from where the previous run ended.
        bool incremental = loopType() == LoopType::Incremental;
        T from = incremental ? IncrementalStart(run) : start_;
        T to = incremental ? IncrementalStart(run + 1) : end_;
        setter_(tween_values::Blend(from, to, eased));
    }

private:
    // Start of run `run` of an incremental loop: start + run × change.
    T IncrementalStart(int run) const { return tween_values::Blend(start_, end_, static_cast<float>(run)); }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    std::function<T(T)> endFromStart_;
};

/// Rotation the short way round, between two orientations.
class RotationTweener final : public Tweener {
public:
    RotationTweener(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                    float duration)
        : Tweener(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    void Begin() override { start_ = getter_(); }
    void Apply(float eased, int run) override;

private:
    std::function<Quaternion()> getter_;
    std::function<void(Quaternion)> setter_;
    Quaternion start_, end_;
};

}  // namespace mavo
