#pragma once
// Splits a region bounded by one or more closed paths into convex pieces for the 2D physics.
//
// A point belongs to the region when it lies inside an odd number of paths, so a path inside
// another is a hole. Paths may be concave and wound either way. The pieces are horizontal
// strips between the paths' vertices, merged where they share both sides.

#include <vector>

#include "platform/runtime/maths.h"

namespace mavo {

using Path2D = std::vector<Vector2>;

/// Convex pieces, each wound counter-clockwise with 3 to 8 points; slivers thinner than
/// `minThickness` are dropped.
std::vector<Path2D> ConvexPieces(const std::vector<Path2D>& paths, float minThickness = 1e-3f);

/// Twice the signed area (positive when counter-clockwise).
float SignedArea2(const Path2D& path);
bool IsConvex(const Path2D& path);

}  // namespace mavo
