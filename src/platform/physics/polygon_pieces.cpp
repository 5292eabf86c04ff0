/*
 * Cuts outlines into convex pieces with positive signed area. A single small outline that passes
 * IsConvex is returned whole; everything else is sliced into horizontal slabs at each vertex and
 * crossing height. Inside a slab the edges keep their left-to-right order, so they pair up into
 * strips, and a strip grows upwards while the same two edges bound it. Emit turns a finished strip
 * into a quad or triangle and drops slivers.
 */
#include "platform/physics/polygon_pieces.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace mavo {

// Twice the area, positive for counter-clockwise order: the unit square gives 2, or -2 when
// reversed. An empty path gives 0.
float SignedArea2(const Path2D& path) {
    float a = 0;
    for (size_t i = 0, n = path.size(); i < n; ++i) {
        Vector2 p = path[i], q = path[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

bool IsConvex(const Path2D& path) {
    size_t n = path.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = path[i], b = path[(i + 1) % n], c = path[(i + 2) % n];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Nearly straight corners have no clear turn and are passed over; if all corners are like
        // that, `sign` stays 0 and the path is refused.
        if (std::fabs(cross) < 1e-9f) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

namespace {

struct Edge {
    Vector2 a, b;  // a.y < b.y
    float XAt(float y) const {
        // Needs a.y != b.y, which holds because horizontal edges are never stored. From (0,0) to
        // (4,2), y = 1 gives x = 2.
        float t = (y - a.y) / (b.y - a.y);
        return a.x + (b.x - a.x) * t;
    }
};

// The height at which two edges cross inside both, other than at their ends.
bool CrossingHeight(const Edge& e, const Edge& f, float& y) {
    Vector2 r = e.b - e.a, q = f.b - f.a;
    float denom = r.x * q.y - r.y * q.x;
    if (std::fabs(denom) < 1e-12f) return false;
    Vector2 d = f.a - e.a;
    // `t` and `u` are the crossing's positions along `e` and `f`. For (0,0)-(2,2) and (2,0)-(0,2)
    // both are 0.5, so y = 1. Edges that merely share an end are refused by the margin below.
    float t = (d.x * q.y - d.y * q.x) / denom;
    float u = (d.x * r.y - d.y * r.x) / denom;
    constexpr float kInside = 1e-5f;
    if (t <= kInside || t >= 1 - kInside || u <= kInside || u >= 1 - kInside) return false;
    y = e.a.y + r.y * t;
    return true;
}

// An open strip piece: the region between two edges from `bottom` up to the current slab.
struct Open {
    int left, right;
    float bottom;
};

void Emit(const std::vector<Edge>& edges, const Open& o, float top, float minThickness, std::vector<Path2D>& out) {
    if (top - o.bottom < minThickness) return;
    const Edge& l = edges[static_cast<size_t>(o.left)];
    const Edge& r = edges[static_cast<size_t>(o.right)];
    // Bottom left, bottom right, top right, top left: counter-clockwise, which the positive area
    // test below relies on.
    Path2D piece{{l.XAt(o.bottom), o.bottom}, {r.XAt(o.bottom), o.bottom}, {r.XAt(top), top}, {l.XAt(top), top}};
    // Drop the corner where the two sides meet (a triangle).
    Path2D cleaned;
    for (size_t i = 0; i < piece.size(); ++i) {
        Vector2 p = piece[i], prev = cleaned.empty() ? piece.back() : cleaned.back();
        if (!cleaned.empty() && Vector2::Distance(p, prev) < minThickness) continue;
        cleaned.push_back(p);
    }
    if (cleaned.size() > 3 && Vector2::Distance(cleaned.front(), cleaned.back()) < minThickness) cleaned.pop_back();
    if (cleaned.size() >= 3 && SignedArea2(cleaned) > minThickness * minThickness) out.push_back(std::move(cleaned));
}

}  // namespace

std::vector<Path2D> ConvexPieces(const std::vector<Path2D>& paths, float minThickness) {
    std::vector<Path2D> out;
    // One convex outline needs no cutting.
    if (paths.size() == 1 && paths[0].size() <= 8 && IsConvex(paths[0])) {
        Path2D p = paths[0];
        // Reversing a clockwise outline gives it the same winding as the strips from Emit.
        if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
        out.push_back(std::move(p));
        return out;
    }
    std::vector<Edge> edges;
    std::vector<float> ys;
    for (const auto& path : paths) {
        if (path.size() < 3) continue;
        for (size_t i = 0, n = path.size(); i < n; ++i) {
            Vector2 p = path[i], q = path[(i + 1) % n];
            ys.push_back(p.y);
            if (p.y == q.y) continue;  // horizontal edges bound no strip
            edges.push_back(p.y < q.y ? Edge{p, q} : Edge{q, p});
        }
    }
    // Where two edges cross (a self-crossing outline), strips are cut too, so that no strip
    // holds a crossing and every piece stays convex.
    for (size_t i = 0; i < edges.size(); ++i) {
        for (size_t j = i + 1; j < edges.size(); ++j) {
            float y;
            if (CrossingHeight(edges[i], edges[j], y)) ys.push_back(y);
        }
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<Open> open;
    for (size_t s = 0; s + 1 < ys.size(); ++s) {
        float y0 = ys[s], y1 = ys[s + 1];
        // Edges are tested at mid-height, away from the vertices, so each one clearly spans the
        // slab or misses it.
        float mid = (y0 + y1) * 0.5f;
        std::vector<std::pair<float, int>> crossing;
        for (size_t e = 0; e < edges.size(); ++e) {
            if (edges[e].a.y <= mid && edges[e].b.y > mid) crossing.push_back({edges[e].XAt(mid), static_cast<int>(e)});
        }
        std::sort(crossing.begin(), crossing.end());
        std::vector<Open> next;
        // Odd crossings start the inside: pair them up.
        for (size_t i = 0; i + 1 < crossing.size(); i += 2) {
            int l = crossing[i].second, r = crossing[i + 1].second;
            auto it = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.left == l && o.right == r; });
            // The same pair carries its old `bottom` on, so heights added by other parts of the
            // outline do not split the strip.
            if (it != open.end()) {
                next.push_back(*it);
                open.erase(it);
            } else {
                next.push_back({l, r, y0});
            }
        }
        // Strips still in `open` found no matching pair and end at y0. In an L with a wide foot up
        // to 1 and a stem up to 2, the right edge changes at 1, so the foot is emitted there and
        // the stem starts.
        for (const Open& o : open) Emit(edges, o, y0, minThickness, out);
        open = std::move(next);
    }
    // No slab follows the last one, so the strips still open are closed at the greatest height.
    if (!ys.empty()) {
        for (const Open& o : open) Emit(edges, o, ys.back(), minThickness, out);
    }
    return out;
}

}  // namespace mavo
