// Shapes: ear clipping of collider outlines, mesh boundaries back into collider paths, and the
// mass a shape takes from its area.

#include <gtest/gtest.h>

#include "minigame/pz_polygon.h"
#include "platform/graphics/mesh.h"

namespace mavo::testing {
namespace {

using Paths = PZ_MeshToColloderPaths;

TEST(PolygonTest, EarClippingSquaresFlatCornersAndBrokenOutlines) {
    const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Found as (3, 0, 1) then (1, 2, 3); handed out reversed, windings included.
    EXPECT_EQ(PZ_Triangulator(square).Triangulate(), (std::vector<int>{3, 2, 1, 1, 0, 3}));
    std::vector<Vector2> clockwise(square.rbegin(), square.rend());
    EXPECT_EQ(PZ_Triangulator(clockwise).Triangulate().size(), 6u);
    EXPECT_GT(PZ_Triangulator(square).Area(), 0);
    EXPECT_LT(PZ_Triangulator(clockwise).Area(), 0);

    // A point in the middle of the bottom edge is never the tip of an ear.
    const std::vector<Vector2> flat = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<int> t = PZ_Triangulator(flat).Triangulate();
    ASSERT_EQ(t.size(), 9u);
    for (size_t i = 0; i < t.size(); i += 3) EXPECT_NE(t[i + 1], 1) << "triangle " << i / 3;

    // A bow tie is not simple: the budget runs out and what was found so far comes back.
    const std::vector<Vector2> bowTie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_LT(PZ_Triangulator(bowTie).Triangulate().size(), 6u);
    EXPECT_TRUE(PZ_Triangulator(std::vector<Vector2>{{0, 0}, {1, 0}}).Triangulate().empty());
}

Ref<Mesh> MeshOf(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
    auto mesh = Make<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

TEST(PolygonTest, MeshBoundariesBecomeThinnedColliderPaths) {
    // Two triangles sharing a diagonal: one path of the four outer corners.
    auto quad = MeshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3});
    auto edges = Paths::BuildEdgesFromMesh(quad.Get());
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->entries.size(), 5u) << "the shared edge is counted once, twice over";
    auto paths = Paths::CreatePolygon2DColliderPoints(quad.Get());
    ASSERT_TRUE(paths);
    ASSERT_EQ(paths->size(), 1u);
    EXPECT_EQ((*paths)[0].size(), 4u);

    // A square ring (8 triangles around a hole) gives two paths; the midpoints of straight
    // sides are dropped.
    std::vector<Vector3> v = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0},
                              {1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}};
    auto ring = MeshOf(v, {0, 1, 5, 1, 6, 5, 1, 2, 6, 2, 3, 6, 6, 3, 7, 3, 4, 7, 7, 4, 8, 4, 0, 8, 8, 0, 5});
    auto ringPaths = Paths::CreatePolygon2DColliderPoints(ring.Get());
    ASSERT_TRUE(ringPaths);
    ASSERT_EQ(ringPaths->size(), 2u);
    size_t corners = (*ringPaths)[0].size() + (*ringPaths)[1].size();
    EXPECT_EQ(corners, 8u) << "(2, 0) lies on the straight bottom side";

    EXPECT_FALSE(Paths::BuildEdgesFromMesh(nullptr));
    EXPECT_FALSE(Paths::BuildColliderPaths(std::nullopt));
    EXPECT_TRUE(Paths::PointPosionOfLine({0, 0}, {2, 0}, {1, 0}));
    EXPECT_FALSE(Paths::PointPosionOfLine({0, 0}, {2, 0}, {1, 0.001f}));
    EXPECT_TRUE(Paths::Edge2D({0, 0}, {1, 0}) == Paths::Edge2D({1, 0}, {0, 0}));
    EXPECT_EQ(Paths::Edge2D({0, 0}, {1, 0}).Hash(), Paths::Edge2D({1, 0}, {0, 0}).Hash());
}

TEST(PolygonTest, TriangleAreasAsWritten) {
    EXPECT_FLOAT_EQ(PZ_AdjustColliderOrMesh::CalculateTriangleArea({0, 0, 0}, {2, 0, 0}, {0, 2, 0}), 2);
    EXPECT_FLOAT_EQ(PZ_AdjustColliderOrMesh::CalculateTriangleArea02({0, 0, 0}, {2, 0, 0}, {0, 2, 0}), 4)
        << "twice the signed area";
    EXPECT_NEAR(PZ_AdjustColliderOrMesh::CalculateTriangleArea03({0, 0, 0}, {2, 0, 0}, {0, 2, 0}), 2, 1e-5);
}

}  // namespace
}  // namespace mavo::testing
