/*
 * Evaluates Bezier curves, with a closed formula for three points and Bernstein weights for longer
 * lists. The Vector3 overload copies into a shared static buffer, so its calls must not overlap.
 */
#include "battle/bezier.h"

namespace mavo {

std::vector<BezierCurveUtil::Point> BezierCurveUtil::tmpPoss;

void BezierData::SetData(Vector3 startPos, Vector3 controlPos, Vector3 endPos) {
    p0 = startPos;
    p1 = controlPos;
    p2 = endPos;
}

Vector3 BezierData::Lerp(float t) const {
    // Returning p2 itself avoids rounding, so a flight ends exactly on its end point.
    if (t >= 1) return p2;
    if (t < 0) t = 0;
    // This is (1-t)²p0 + 2t(1-t)p1 + t²p2 written relative to p0.
    return p0 + ((p1 - p0) * (2 * (1 - t)) + (p2 - p0) * t) * t;
}

Vector3 BezierCurveUtil::GetPos(const std::vector<Point>& poss, float t) {
    const size_t n = poss.size();
    if (n < 2) return Vector3::zero();

    // Row n - 1 of Pascal's triangle.
    std::vector<long long> row{1};
    // For n = 4 the row grows 1 1, then 1 2 1, then 1 3 3 1.
    for (size_t r = 1; r < n; ++r) {
        std::vector<long long> next(r + 1, 1);
        for (size_t i = 1; i < r; ++i) next[i] = row[i - 1] + row[i];
        row = std::move(next);
    }

    // Powers in double, each term rounded to single precision before it is summed.
    float sum[3] = {0, 0, 0};
    const int degree = static_cast<int>(n) - 1;
    for (size_t i = 0; i < n; ++i) {
        // At t = 0 std::pow(0, 0) is 1, so the first point gets full weight.
        double weight = static_cast<double>(row[i]) * std::pow(static_cast<double>(t), static_cast<int>(i)) *
                        std::pow(1.0 - static_cast<double>(t), degree - static_cast<int>(i));
        for (int axis = 0; axis < 3; ++axis) sum[axis] += static_cast<float>(weight * poss[i][axis]);
    }
    return {sum[0], sum[1], sum[2]};
}

Vector3 BezierCurveUtil::GetPos(const std::vector<Vector3>& poss, float t) {
    tmpPoss.clear();
    for (Vector3 p : poss) tmpPoss.push_back({p.x, p.y, p.z});
    return GetPos(tmpPoss, t);
}

}  // namespace mavo
