#pragma once
// Bezier arcs for flights and thrown things: a quadratic arc of three points and a curve
// through any number of points.

#include <array>
#include <vector>

#include "platform/runtime/maths.h"

namespace mavo {

/// A quadratic arc: start `p0`, control point `p1`, end `p2`. A value record.
struct BezierData {
    Vector3 p0, p1, p2;

    void SetData(Vector3 startPos, Vector3 controlPos, Vector3 endPos);
    /// The point at `t`: `p0` at or below 0, exactly `p2` at or above 1.
    Vector3 Lerp(float t) const;
};

/// The Bezier curve of n points, evaluated by Bernstein polynomials. `t` is not clamped:
/// outside 0..1 the curve extrapolates.
class BezierCurveUtil {
public:
    using Point = std::array<float, 3>;

    /// Scratch points of the vector overload, overwritten by each call.
    static std::vector<Point> tmpPoss;

    /// Fewer than two points give the zero vector.
    static Vector3 GetPos(const std::vector<Point>& poss, float t);
    static Vector3 GetPos(const std::vector<Vector3>& poss, float t);
};

}  // namespace mavo
