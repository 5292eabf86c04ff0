/*
 * Turns outlines into triangles and triangles back into outlines. Ear clipping cuts an outline
 * into index triples for a mesh; the way back counts triangle edges, keeps those met once, chains
 * them into paths and drops collinear points. Both work in x and y only. The component moves
 * shapes between its mesh filter and polygon collider, and each Apply call that gets through ends
 * by refreshing the mass, which follows from the mesh area.
 */
#include "minigame/pz_polygon.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>

#include "platform/engine/scene_object.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {
namespace {
// The engine's approximate float comparison.
bool Approximately(float a, float b) {
    // The tolerance is relative, with a tiny absolute floor. Against 0 the relative part is never
    // enough, so only values below FLT_MIN * 8 pass and such tests are all but exact.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8);
}
// The shift makes the order of the coordinates matter, so (1, 2) and (2, 1) do not simply cancel
// to the same hash.
size_t HashOf(Vector2 p) { return std::hash<float>{}(p.x) ^ (std::hash<float>{}(p.y) << 2); }
}  // namespace

// ---- ear clipping ----

PZ_Triangulator::PZ_Triangulator(const std::vector<Vector3>& points) {
    m_points.reserve(points.size());
    for (const Vector3& p : points) m_points.emplace_back(p.x, p.y);
}

float PZ_Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float a = 0;
    // Shoelace sum, with p trailing q by one and starting at the last point so that the closing
    // edge is included. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2, which halves to 1;
    // the same points in reverse order give -1.
    for (int p = n - 1, q = 0; q < n; p = q++) a += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    return a * 0.5f;
}

// Expects A, B, C counter-clockwise: P is then inside when it lies to the left of all three edges.
// Because 0 passes, a point on an edge or on a corner counts as inside and keeps Snip from cutting
// that ear.
bool PZ_Triangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    const float cCrossBp = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
    const float aCrossCp = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
    const float bCrossAp = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
    return cCrossBp >= 0 && aCrossCp >= 0 && bCrossAp >= 0;
}

// Tells whether corner v can be cut off between its neighbours u and w. All three are positions in
// V, the list of corners still left, and V in turn holds indices into m_points. The corner must
// turn left, and no other remaining point may touch the triangle.
bool PZ_Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const Vector2 A = m_points[V[u]], B = m_points[V[v]], C = m_points[V[w]];
    // A reflex or flat corner is no ear.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < FLT_MIN) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, m_points[V[p]])) return false;
    }
    return true;
}

std::vector<int> PZ_Triangulator::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;
    std::vector<int> V(n);
    // V must run counter-clockwise, because Snip takes a right turn for a reflex corner. An
    // outline with a negative or zero area is therefore walked backwards.
    if (Area() > 0) {
        for (int i = 0; i < n; ++i) V[i] = i;
    } else {
        for (int i = 0; i < n; ++i) V[i] = n - 1 - i;
    }
    int nv = n;
    // Two rounds over the remaining corners are allowed for finding an ear, and each ear found
    // renews the budget. Without it an outline with no ear left would loop for ever.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        // Levels are tuned to a failed outline giving its triangles unreversed.
        if (count-- <= 0) return indices;
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.insert(indices.end(), {V[u], V[v], V[w]});
            // Removing v shifts the later corners down, so the next pass takes u from the same
            // position, wrapped to 0 at the end. The unit square gives 3,0,1 and then 1,2,3.
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    // The ears were collected counter-clockwise; reversing the whole list turns each triangle
    // clockwise. The square's list becomes 3,2,1,1,0,3.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

// ---- mesh boundary to collider paths ----

size_t PZ_MeshToColloderPaths::Edge2D::Hash() const { return HashOf(A) ^ HashOf(B); }

void PZ_MeshToColloderPaths::EdgeCounts::Count(const Edge2D& edge) {
    auto it = where.find(edge);
    if (it != where.end()) {
        ++entries[it->second].second;
        return;
    }
    where.emplace(edge, entries.size());
    // The index stored in the map was the size before this append, so it is the position of this
    // entry. Entries must not be removed or reordered, or the map would point at the wrong ones.
    entries.emplace_back(edge, 1);
}

std::optional<PZ_MeshToColloderPaths::EdgeCounts> PZ_MeshToColloderPaths::BuildEdgesFromMesh(const Mesh* mesh) {
    if (!mesh) return std::nullopt;
    EdgeCounts edges;
    const auto& vertices = mesh->vertices();
    const std::vector<uint32_t> triangles = mesh->triangles();
    auto at = [&](uint32_t i) {
        const Vector3& p = vertices.at(i);
        return Vector2(p.x, p.y);
    };
    // A side shared by two triangles is counted twice, whichever way each one runs along it. A
    // square of two triangles gives five distinct edges: the diagonal with 2 and four sides with
    // 1. An index outside the vertices makes at() throw.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 p = at(triangles[i]), q = at(triangles[i + 1]), r = at(triangles[i + 2]);
        edges.Count({p, q});
        edges.Count({q, r});
        edges.Count({r, p});
    }
    return edges;
}

std::optional<std::vector<std::vector<Vector2>>> PZ_MeshToColloderPaths::BuildColliderPaths(
    const std::optional<EdgeCounts>& allEdges) {
    if (!allEdges) return std::nullopt;
    std::vector<Edge2D> remaining;
    for (const auto& [edge, count] : allEdges->entries) {
        if (count == 1) remaining.push_back(edge);
    }
    std::vector<std::vector<Edge2D>> paths;
    std::vector<Edge2D>* open = nullptr;
    // Grows one path at both ends, sweeping the leftover edges until a sweep adds nothing, then
    // starts the next path; separate pieces and holes so get paths of their own. Edges join head
    // to tail in their stored direction and are not turned round. The open pointer stays valid
    // because paths grows only while no path is open.
    while (!remaining.empty()) {
        if (!open) {
            paths.push_back({remaining.front()});
            remaining.erase(remaining.begin());
            open = &paths.back();
        }
        bool placed = false;
        for (size_t i = 0; i < remaining.size();) {
            const Edge2D edge = remaining[i];
            if (Edge2D::Same(edge.B, open->front().A)) {
                open->insert(open->begin(), edge);
            } else if (Edge2D::Same(edge.A, open->back().B)) {
                open->push_back(edge);
            } else {
                ++i;
                continue;
            }
            // The next edge slides into position i, so i is not advanced here.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            placed = true;
        }
        if (!placed) open = nullptr;
    }
    std::vector<std::vector<Vector2>> result;
    for (const auto& path : paths) {
        std::vector<Vector2> points;
        // The start points are enough: on a closed path each end point is the start of the
        // following edge, and the last one is the first start.
        for (const Edge2D& edge : path) points.push_back(edge.A);
        result.push_back(RemoveUnusedCoords(points));
    }
    return result;
}

std::optional<std::vector<std::vector<Vector2>>> PZ_MeshToColloderPaths::CreatePolygon2DColliderPoints(const Mesh* mesh) {
    return BuildColliderPaths(BuildEdgesFromMesh(mesh));
}

bool PZ_MeshToColloderPaths::PointPosionOfLine(Vector2 A, Vector2 B, Vector2 M) {
    // This is the cross product of the vectors from M to A and to B, which is 0 when the three are
    // in line. M may also lie beyond A or B. For A (0,0), B (2,2), M (1,1) it is -1 + 1 = 0.
    const float value = (B.y - M.y) * (A.x - M.x) - (A.y - M.y) * (B.x - M.x);
    return Approximately(value, 0);
}

std::vector<Vector2> PZ_MeshToColloderPaths::RemoveUnusedCoords(const std::vector<Vector2>& oldCoordsList) {
    std::vector<Vector2> kept;
    if (oldCoordsList.empty()) return kept;
    kept.push_back(oldCoordsList.front());
    const size_t n = oldCoordsList.size();
    for (size_t i = 1; i < n; ++i) {
        const Vector2 next = oldCoordsList[(i + 1) % n];
        // The test uses the last point kept, not the previous input point, so a run of collinear
        // points collapses to its ends, and a repeat of the last kept point goes too. From (0,0),
        // (1,0), (2,0), (2,2) only (1,0) is dropped. The modulo compares the last point with the
        // first, which itself is kept untested.
        if (!PointPosionOfLine(kept.back(), next, oldCoordsList[i])) kept.push_back(oldCoordsList[i]);
    }
    return kept;
}

// ---- the component ----

std::vector<Vector3> PZ_AdjustColliderOrMesh::ConvertVertex(const std::vector<Vector2>& vertices) {
    std::vector<Vector3> points;
    points.reserve(vertices.size());
    for (const Vector2& v : vertices) points.emplace_back(v.x, v.y, 0);
    return points;
}

void PZ_AdjustColliderOrMesh::ApplyColliderToMesh() {
    auto* filter = GetComponent<MeshFilter>();
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!filter || !collider) return;
    const std::vector<Vector2> outline = collider->points();
    auto mesh = Make<Mesh>();
    mesh->SetName(sceneObject().name());
    mesh->SetVertices(ConvertVertex(outline));
    mesh->SetUVs(outline);
    // The indices refer to the outline's own order, which is also the vertex order set above, so
    // they fit the mesh without remapping.
    const std::vector<int> triangles = PZ_Triangulator(outline).Triangulate();
    mesh->SetTriangles(std::vector<uint32_t>(triangles.begin(), triangles.end()));
    filter->SetMesh(mesh);
    RecaculateMass();
}

// Takes the vertices in storage order as one outline and ignores the triangles. That suits a mesh
// whose vertices run round its edge, as ApplyColliderToMesh builds them; for other meshes
// ApplyPathToCollider works out the boundary.
void PZ_AdjustColliderOrMesh::ApplyMeshToCollider() {
    auto* filter = GetComponent<MeshFilter>();
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!filter || !collider || !filter->sharedMesh()) return;
    std::vector<Vector2> points;
    for (const Vector3& v : filter->sharedMesh()->vertices()) points.emplace_back(v.x, v.y);
    collider->SetPoints(std::move(points));
    RecaculateMass();
}

void PZ_AdjustColliderOrMesh::ApplyPathToCollider() {
    auto* filter = GetComponent<MeshFilter>();
    auto* collider = GetComponent<PolygonCollider2D>();
    if (!filter || !collider) return;
    auto paths = PZ_MeshToColloderPaths::BuildColliderPaths(PZ_MeshToColloderPaths::BuildEdgesFromMesh(filter->sharedMesh()));
    if (!paths) return;
    // A mesh without boundary edges gives an empty list, not a null one, so the collider then ends
    // up with no paths.
    collider->SetPathCount(static_cast<int>(paths->size()));
    for (size_t i = 0; i < paths->size(); ++i) collider->SetPath(static_cast<int>(i), (*paths)[i]);
    RecaculateMass();
}

void PZ_AdjustColliderOrMesh::RecaculateMass() {
    if (!useMass) return;
    auto* body = GetComponent<Rigidbody2D>();
    auto* filter = GetComponent<MeshFilter>();
    if (body && filter) RecaculateMass(*body, *filter);
}

void PZ_AdjustColliderOrMesh::RecaculateMass(Rigidbody2D& body, MeshFilter& filter) {
    // The area comes from unscaled mesh vertices: a 2 by 3 rectangle with a coefficient of 1.5
    // weighs 9. This overload does not look at useMass.
    body.SetMass(CalculateArea(filter) * massCoefficient);
}

float PZ_AdjustColliderOrMesh::CalculateArea(MeshFilter& filter) const {
    const Mesh* mesh = filter.sharedMesh();
    if (!mesh) return 0;
    const auto& v = mesh->vertices();
    const auto& t = mesh->GetTriangles(0);
    float sum = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 &a = v.at(t[i]), &b = v.at(t[i + 1]), &c = v.at(t[i + 2]);
        // The absolute value is taken for each triangle, so mixed windings cannot cancel each
        // other out.
        sum += std::fabs((a.x * b.y - b.x * a.y) + (b.x * c.y - c.x * b.y) + (c.x * a.y - a.x * c.y)) * 0.5f;
    }
    return sum;
}

float PZ_AdjustColliderOrMesh::CalculateTriangleArea(Vector3 p0, Vector3 p1, Vector3 p2) {
    return std::fabs((p0.x * p1.y - p0.y * p1.x) + (p1.x * p2.y - p1.y * p2.x) + (p2.x * p0.y - p2.y * p0.x)) * 0.5f;
}

float PZ_AdjustColliderOrMesh::CalculateTriangleArea02(Vector3 p0, Vector3 p1, Vector3 p2) {
    // The result is twice the area and carries the winding as its sign: (0,0), (1,0), (0,1) gives
    // 1, and the reverse order gives -1.
    return p0.x * (p1.y - p2.y) + p1.x * (p2.y - p0.y) + p2.x * (p0.y - p1.y);
}

float PZ_AdjustColliderOrMesh::CalculateTriangleArea03(Vector3 p0, Vector3 p1, Vector3 p2) {
    const float a = Vector3::Distance(p0, p1), b = Vector3::Distance(p1, p2), c = Vector3::Distance(p2, p0);
    const float s = (a + b + c) * 0.5f;
    // Heron's formula: sides 3, 4 and 5 give s = 6 and the root of 36, which is 6. For a flat
    // triangle rounding can push the product just below 0, and the clamp keeps the root from
    // returning NaN.
    return std::sqrt(std::max(0.0f, s * (s - a) * (s - b) * (s - c)));
}

bool PZ_AdjustColliderOrMesh::IsZero(float n) { return Approximately(n, 0); }

}  // namespace mavo
