#pragma once
// Stepping helpers shared by the mechanisms.

#include "platform/runtime/maths.h"

namespace mavo {

/// The unit vector from `from` to `to` times `speed`; zero when they (nearly) coincide.
inline Vector3 StepTowards(Vector3 from, Vector3 to, float speed) {
    const Vector3 d = to - from;
    const float length = d.Magnitude();
    if (length <= 0.00001f) return {};
    return d * (speed / length);
}

}  // namespace mavo
