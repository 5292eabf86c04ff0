/*
 * Walks a path at even speed by measuring it first. The constructor samples each segment and keeps
 * two parallel tables, the length travelled and the curve parameter at each sample. `PointAt`
 * looks a distance up in the first, interpolates the matching parameter from the second and has
 * `Segment` evaluate it.
 */
#include "platform/tween/path.h"

#include <algorithm>

namespace mavo {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(1, resolution)) {
    // With fewer than two points the tables stay empty and `Length()` is 0, which `PointAt`
    // handles separately.
    if (points_.size() < 2) return;
    // A straight segment needs no inner samples, since its length is exact from end to end.
    int perSegment = type_ == PathType::Linear ? 1 : resolution_;
    size_t segments = points_.size() - 1;
    lengths_.push_back(0);
    params_.push_back(0);
    Vector3 previous = points_.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= perSegment; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(perSegment);
            Vector3 p = Segment(s, t);
            lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
            params_.push_back(static_cast<float>(s) + t);
            previous = p;
        }
    }
}

Vector3 TweenPath::Segment(size_t s, float t) const {
    const Vector3& p1 = points_[s];
    const Vector3& p2 = points_[s + 1];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
    // The ends are their own outer control points, so the curve starts and stops on them.
    const Vector3& p0 = s > 0 ? points_[s - 1] : p1;
    const Vector3& p3 = s + 2 < points_.size() ? points_[s + 2] : p2;
    float t2 = t * t, t3 = t2 * t;
    // At t = 0 this reduces to p1 and at t = 1 to p2, so neighbouring segments join at the way
    // points.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || Length() <= 0) return fraction < 1 ? points_.front() : points_.back();
    // Overshooting eases run on along the first or last segment's line.
    float target = fraction * Length();
    auto at = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    // The index stays between 1 and the last sample so that `i - 1` is valid, also for fractions
    // outside [0, 1]. With lengths 0, 3, 7 and fraction 0.5, the target is 3.5, `i` is 2 and
    // `local` is 0.125, giving parameter 1.125: segment 1 at 0.125.
    size_t i = static_cast<size_t>(std::clamp<std::ptrdiff_t>(at - lengths_.begin(), 1,
                                                              static_cast<std::ptrdiff_t>(lengths_.size()) - 1));
    float span = lengths_[i] - lengths_[i - 1];
    // Repeated way points give samples with no length between them, hence the guard against
    // dividing by zero.
    float local = span > 0 ? (target - lengths_[i - 1]) / span : 0;
    float param = params_[i - 1] + (params_[i] - params_[i - 1]) * local;
    size_t segments = points_.size() - 1;
    // At the very end the parameter equals the number of segments; the cap turns that into the
    // last segment at t = 1.
    size_t segment = std::min(static_cast<size_t>(std::max(param, 0.0f)), segments - 1);
    return Segment(segment, param - static_cast<float>(segment));
}

}  // namespace mavo
