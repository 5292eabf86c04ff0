#pragma once
// Paths for path tweens: straight segments or a Catmull-Rom curve through way points,
// walked at constant speed (a tween's progress is the fraction of the length travelled).

#include <cstdint>
#include <vector>

#include "platform/runtime/maths.h"

namespace mavo {

enum class PathType : int32_t {
    Linear = 0,
    CatmullRom = 1,
};

class TweenPath {
public:
    /// `resolution`: samples per curved segment for measuring its length (at least 1).
    TweenPath(std::vector<Vector3> points, PathType type, int resolution = 10);

    /// The point at `fraction` of the length (0 the first way point, 1 the last).
    Vector3 PointAt(float fraction) const;
    float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    const std::vector<Vector3>& Points() const { return points_; }

private:
    Vector3 Segment(size_t segment, float t) const;

    std::vector<Vector3> points_;
    PathType type_;
    int resolution_;
    std::vector<float> lengths_;   // length from the start at each sample
    std::vector<float> params_;    // segment index + local parameter at each sample
};

}  // namespace mavo
