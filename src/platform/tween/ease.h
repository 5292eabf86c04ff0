#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to the eased progress.
//
// The numbers are part of the scripts' view of the library (a script may pass 5 for
// quadratic ease-in), so the order never changes. Back and elastic curves leave [0, 1]
// on the way and meet it again at the ends.

#include <cstdint>

namespace mavo {

enum class Ease : int32_t {
    Unset = 0,   // the library's default (quadratic ease-out) where a tween is made
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

/// The eased progress for linear progress `t` (clamped to [0, 1]). `Unset` and unknown
/// numbers ease as quadratic ease-out.
float EaseValue(Ease ease, float t);

}  // namespace mavo
