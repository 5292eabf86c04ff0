#pragma once
// Solid shapes of a level: a mesh drawn from a 2D polygon collider's outline by ear clipping
// (`PZ_Triangulator`), a collider rebuilt from a mesh's boundary (`PZ_MeshToColloderPaths`),
// and `PZ_AdjustColliderOrMesh`, which keeps the two in step and can weigh the body by area.

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Mesh;
class MeshFilter;
class Rigidbody2D;

class PZ_Triangulator {
public:
    explicit PZ_Triangulator(const std::vector<Vector3>& points);
    explicit PZ_Triangulator(std::vector<Vector2> points) : m_points(std::move(points)) {}

    /// Vertex indices, three per triangle. A polygon that is not simple stops once the try
    /// budget runs out and gives the triangles found so far, in the order they were found.
    std::vector<int> Triangulate() const;
    /// Signed area, positive for counter-clockwise outlines.
    float Area() const;
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    static bool InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P);

    std::vector<Vector2> m_points;
};

class PZ_MeshToColloderPaths {
public:
    /// An undirected edge; equal to another that joins the same two points either way round.
    class Edge2D {
    public:
        Edge2D(Vector2 pointA, Vector2 pointB) : A(pointA), B(pointB) {}
        Vector2 A, B;
        /// Points closer than 1e-5 are the same point.
        static bool Same(Vector2 a, Vector2 b) {
            const Vector2 d = a - b;
            return d.x * d.x + d.y * d.y < 1e-10f;
        }
        friend bool operator==(const Edge2D& a, const Edge2D& b) {
            return (Same(a.A, b.A) && Same(a.B, b.B)) || (Same(a.A, b.B) && Same(a.B, b.A));
        }
        size_t Hash() const;
    };
    struct EdgeHash {
        size_t operator()(const Edge2D& e) const { return e.Hash(); }
    };
    /// Edge counts, in the order the edges were first met.
    struct EdgeCounts {
        std::vector<std::pair<Edge2D, int>> entries;
        std::unordered_map<Edge2D, size_t, EdgeHash> where;
        void Count(const Edge2D& edge);
    };

    static std::optional<std::vector<std::vector<Vector2>>> CreatePolygon2DColliderPoints(const Mesh* mesh);
    /// Null for no mesh.
    static std::optional<EdgeCounts> BuildEdgesFromMesh(const Mesh* mesh);
    /// The boundary (edges counted once) as closed point paths; null for no edges map.
    static std::optional<std::vector<std::vector<Vector2>>> BuildColliderPaths(const std::optional<EdgeCounts>& allEdges);
    /// Drops the points that lie exactly on the line between their neighbours.
    static std::vector<Vector2> RemoveUnusedCoords(const std::vector<Vector2>& oldCoordsList);
    static bool PointPosionOfLine(Vector2 A, Vector2 B, Vector2 M);
};

class PZ_AdjustColliderOrMesh : public Behaviour {
public:
    bool useMass = false;
    float massCoefficient = 1;

    void ApplyColliderToMesh();
    void ApplyMeshToCollider();
    void ApplyPathToCollider();
    void RecaculateMass();
    void RecaculateMass(Rigidbody2D& body, MeshFilter& filter);
    float CalculateArea(MeshFilter& filter) const;
    static std::vector<Vector3> ConvertVertex(const std::vector<Vector2>& vertices);
    void SaveInEditor() {}
    static float CalculateTriangleArea(Vector3 p0, Vector3 p1, Vector3 p2);
    static float CalculateTriangleArea02(Vector3 p0, Vector3 p1, Vector3 p2);
    static float CalculateTriangleArea03(Vector3 p0, Vector3 p1, Vector3 p2);
    static bool IsZero(float n);
    void OnStart() override { ApplyColliderToMesh(); }
};

}  // namespace mavo
