/*
 * Generate refreshes the triangle measures, clears the old result and picks a layout by the inner
 * radius; both layouts append level by level. The cylinder splits the edges of concentric
 * triangles and drops points outside the radius, while the ring layout spreads points by angle.
 * Sizes are used as they stand, so OnValidate has to run first for its limits to hold.
 */
#include "debug/light_probes_tetrahedral_grid.h"

#include <algorithm>
#include <cmath>

namespace mavo {
namespace {

constexpr float kSqrt3 = 1.7320508f;
constexpr float kTwoPi = 6.2831855f;

Vector3 Along(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }

/// The points at 1/parts ... (parts-1)/parts of each edge a→b, b→c, c→a, in that order.
void TryEdges(Vector3 a, Vector3 b, Vector3 c, int parts, Vector3 centre, float cutoff, std::vector<Vector3>& out) {
    for (int t = 1; t < parts; ++t) {
        float f = float(t) / float(parts);
        LightProbesTetrahedralGrid::AttemptAdding(Along(a, b, f), centre, cutoff, out);
        LightProbesTetrahedralGrid::AttemptAdding(Along(b, c, f), centre, cutoff, out);
        LightProbesTetrahedralGrid::AttemptAdding(Along(c, a, f), centre, cutoff, out);
    }
}

}  // namespace

// Measures of an equilateral triangle: side 1 gives height 0.866, inscribed radius 0.289 and
// circumscribed radius 0.577.
LightProbesTetrahedralGrid::TriangleProps::TriangleProps(float triangleSide)
    : side(triangleSide),
      halfSide(triangleSide / 2),
      height(triangleSide * kSqrt3 / 2),
      inscribedCircleRadius(triangleSide * kSqrt3 / 6),
      circumscribedCircleRadius(triangleSide * kSqrt3 / 2 * 2 / 3) {}

void LightProbesTetrahedralGrid::Generate() {
    m_TriangleProps = TriangleProps(m_Side);
    lastPositions.clear();
    if (m_InnerRadius < kMinInnerRadius) {
        GenerateCylinder(m_TriangleProps, m_Radius, m_Height, m_Levels, lastPositions);
    } else {
        GenerateRing(m_TriangleProps, m_Radius, m_InnerRadius, m_Height, m_Levels, lastPositions);
    }
}

float LightProbesTetrahedralGrid::LevelHeight(unsigned level, unsigned levels, float height) {
    // A single level would divide by zero, so it sits at 0; three levels over height 2 lie at 0, 1
    // and 2.
    return levels == 1 ? 0.0f : height * float(level) / float(levels - 1);
}

void LightProbesTetrahedralGrid::AttemptAdding(Vector3 position, Vector3 center, float distanceCutoffSquared,
                                               std::vector<Vector3>& outPositions) {
    if ((position - center).SqrMagnitude() < distanceCutoffSquared) outPositions.push_back(position);
}

unsigned LightProbesTetrahedralGrid::CalculateCylinderIterations(const TriangleProps& props, float radius) const {
    // Each triangle's edges lie one height further out than the last. Side 1 and radius 5 give
    // 5.577 / 0.866 = 6.44, so 7 triangles, enough to pass the radius.
    float n = std::ceil((props.height + radius - props.inscribedCircleRadius) / props.height);
    // Converting a negative or non-finite count to unsigned would be undefined, so it becomes 0.
    return n > 0 && std::isfinite(n) ? unsigned(n) : 0u;
}

void LightProbesTetrahedralGrid::GenerateCylinder(const TriangleProps& props, float radius, float height,
                                                  unsigned levels, std::vector<Vector3>& outPositions) const {
    const unsigned iterations = CalculateCylinderIterations(props, radius);
    const float cutoff = radius * radius;
    const float R = props.circumscribedCircleRadius, ri = props.inscribedCircleRadius, hs = props.halfSide;
    for (unsigned level = 0; level < levels; ++level) {
        const float y = LevelHeight(level, levels, height);
        const Vector3 centre(0, y, 0);
        const bool odd = level % 2 == 1;
        if (!odd && iterations == 0) continue;
        for (unsigned j = 0; j < iterations; ++j) {
            const float k = float(j);
            Vector3 p0, p1, p2;
            int parts;
            // Odd levels have a point on the axis, even levels a triangle's centre, so the layers
            // interlock. Triangle j has a side of 3j (odd) or 3j + 1 (even) lattice steps;
            // splitting it into that many parts keeps neighbours one side apart.
            if (odd) {
                p0 = Vector3(3 * R * k, y, 0);
                p1 = Vector3(-3 * ri * k, y, -3 * hs * k);
                p2 = Vector3(-3 * ri * k, y, 3 * hs * k);
                parts = int(3 * j);
            } else {
                p0 = Vector3(R + 3 * R * k, y, 0);
                p1 = Vector3(-ri - 3 * ri * k, y, -hs - 3 * hs * k);
                p2 = Vector3(-ri - 3 * ri * k, y, hs + 3 * hs * k);
                parts = int(3 * j + 1);
            }
            AttemptAdding(p0, centre, cutoff, outPositions);
            AttemptAdding(p1, centre, cutoff, outPositions);
            AttemptAdding(p2, centre, cutoff, outPositions);
            if (j >= 1) TryEdges(p1, p0, p2, parts, centre, cutoff, outPositions);
        }
    }
}

void LightProbesTetrahedralGrid::GenerateRing(const TriangleProps& props, float radius, float innerRadius,
                                              float height, unsigned levels, std::vector<Vector3>& outPositions) const {
    // Twice this angle is what a chord of one side spans on the outer circle. Side 1 and radius 5
    // give 0.2003 rad, so base is 31 - 4 = 27 and the outer ring gets 27 + 4 = 31 points.
    const float angle = std::asin(props.side / (2 * radius));
    const float rings = std::ceil((radius - innerRadius) / props.height);
    const float twiceAngle = 2 * angle;
    const float base = twiceAngle < 0.01f ? 624.0f : std::floor(kTwoPi / std::min(twiceAngle, kTwoPi)) - 4;
    // Sizes that give no number here (a side wider than the circle, a radius at the inner
    // limit) give no ring rather than a loop over a garbage count.
    if (!std::isfinite(rings) || !std::isfinite(base) || rings <= 0) return;
    const unsigned ringCount = unsigned(rings);
    for (unsigned level = 0; level < levels; ++level) {
        const float y = LevelHeight(level, levels, height);
        for (unsigned j = 0; j < ringCount; ++j) {
            const float f = ringCount == 1 ? 1.0f : float(j) / float(ringCount - 1);
            const float r = (radius - innerRadius) * f + innerRadius;
            // Runs from 0 at radius 0.1 to 1 at the outer radius: with base 27, a share of 0.2
            // gives ceil(9.4) = 10 points. A NaN passes through clamp, hence the check below.
            const float share = std::clamp((r - 0.1f) / (radius - 0.1f), 0.0f, 1.0f);
            const float count = std::ceil(base * share + 4);
            if (!std::isfinite(share) || !std::isfinite(count) || count <= 0) continue;
            const int points = int(count);
            // Half a step of turn staggers neighbouring rings and levels; odd on both counts makes
            // a whole step, which lands on the same places as none.
            const float offset = (level % 2 == 1 ? 0.5f : 0.0f) + (j % 2 == 1 ? 0.5f : 0.0f);
            for (int k = 0; k < points; ++k) {
                const float degrees = (offset + float(k)) * 360.0f / float(points);
                outPositions.push_back(Quaternion::Euler(0, degrees, 0) * Vector3(r, y, 0));
            }
        }
    }
}

void LightProbesTetrahedralGrid::OnValidate() {
    m_Side = std::max(m_Side, kMinSide);
    m_Height = std::max(m_Height, kMinHeight);
    // The cut-off is strict, so the radius must exceed the innermost triangle's corners: at least
    // 0.577 + 0.01 for side 1. m_Side is corrected first because this limit depends on it.
    if (m_InnerRadius < kMinInnerRadius) {
        m_Radius = std::max(m_Radius, TriangleProps(m_Side).circumscribedCircleRadius + 0.01f);
    } else {
        m_Radius = std::max(m_Radius, 0.1f);
        m_InnerRadius = std::min(m_InnerRadius, m_Radius);
    }
}

}  // namespace mavo
