/*
 * Turns linear progress into eased progress. `EaseValue` clamps its input and picks a curve; most
 * families are written once, as the ease-in, and the other two forms are derived from it. The
 * ease-out is the ease-in turned around, `1 - in(1 - t)`, and `InOut` joins half-size copies of
 * both. Bounce goes the other way, with the ease-out as the basic form. Nothing here keeps state,
 * so equal arguments give equal results.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/runtime/maths.h"

namespace mavo {

namespace {

constexpr float kOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, each shifted so that they meet at 1. The first reaches 1 at t
// = 1/2.75; the second dips to 0.75 at 1.5/2.75 and is back at 1 at 2/2.75.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t) {
    // The ends are returned exactly, because the formula only comes near them: at 0 it would give
    // about -0.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // A quarter period of shift puts the sine at its extreme when t reaches 1: sin(-0.075 * 2π /
    // 0.3) is -1, so the result is exactly 1 there.
    float s = kElasticPeriod / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * Mathf::PI) / kElasticPeriod));
}

float OutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    float s = kElasticPeriod / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * Mathf::PI) / kElasticPeriod) + 1;
}

// The in-out form of any curve: the in curve over the first half, its mirror after.
template <class In>
float InOut(float t, In in) {
    // With quadratic ease-in, t = 0.25 gives 0.5² / 2 = 0.125 and t = 0.75 gives 1 - 0.125 =
    // 0.875. Both halves meet at 0.5 as long as `in(1)` is 1.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float InPower(float t, int power) {
    float v = 1;
    for (int i = 0; i < power; ++i) v *= t;
    return v;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    auto in = [](int power) { return [power](float x) { return InPower(x, power); }; };
    auto out = [](auto curve, float x) { return 1 - curve(1 - x); };
    auto sine = [](float x) { return 1 - std::cos(x * Mathf::PI / 2); };
    // The power alone would start at 2^-10, so 0 is returned outright to avoid a small jump at the
    // start.
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
    // Rounding could push the difference just below zero, where the square root would give NaN.
    auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    // Negative until x passes 1.70158 / 2.70158, about 0.63, which is the pull back before the
    // move; at 1 it is 1.
    auto back = [](float x) { return x * x * ((kOvershoot + 1) * x - kOvershoot); };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return sine(t);
        case Ease::OutSine: return out(sine, t);
        case Ease::InOutSine: return InOut(t, sine);
        case Ease::InQuad: return in(2)(t);
        case Ease::InOutQuad: return InOut(t, in(2));
        case Ease::InCubic: return in(3)(t);
        case Ease::OutCubic: return out(in(3), t);
        case Ease::InOutCubic: return InOut(t, in(3));
        case Ease::InQuart: return in(4)(t);
        case Ease::OutQuart: return out(in(4), t);
        case Ease::InOutQuart: return InOut(t, in(4));
        case Ease::InQuint: return in(5)(t);
        case Ease::OutQuint: return out(in(5), t);
        case Ease::InOutQuint: return InOut(t, in(5));
        case Ease::InExpo: return t >= 1 ? 1.0f : expo(t);
        // Without the test the curve would end at 1 - 2^-10, about 0.999, and the tween would stop
        // short.
        case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo: return t <= 0 || t >= 1 ? t : InOut(t, expo);
        case Ease::InCirc: return circ(t);
        case Ease::OutCirc: return out(circ, t);
        case Ease::InOutCirc: return InOut(t, circ);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOut(t, InElastic);
        case Ease::InBack: return back(t);
        case Ease::OutBack: return out(back, t);
        case Ease::InOutBack: return InOut(t, back);
        case Ease::InBounce: return bounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, bounce);
        case Ease::Unset:
        case Ease::OutQuad:
        default: return out(in(2), t);
    }
}

}  // namespace mavo
