// Navigation through its front door: a mesh baked from triangles, loaded from its bytes
// (and from a ".navmesh" file), then sampled, ray-cast and searched.

#include <gtest/gtest.h>

#include "platform/content/asset.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_bake.h"

namespace mavo {
namespace {

// A 20 by 20 floor around the origin with a 4 by 4 block, 2 high, in its middle.
struct FloorWithBlock {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint8_t> areas;

    FloorWithBlock() {
        AddQuad({-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10});
        Vector3 lo{-2, 0, -2}, hi{2, 2, 2};
        Vector3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                        {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        AddQuad(c[4], c[5], c[6], c[7]);  // top
        AddQuad(c[0], c[1], c[5], c[4]);
        AddQuad(c[1], c[2], c[6], c[5]);
        AddQuad(c[2], c[3], c[7], c[6]);
        AddQuad(c[3], c[0], c[4], c[7]);
    }
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        areas.insert(areas.end(), {0, 0});
    }
};

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        FloorWithBlock scene;
        bytes_ = BakeNavMesh(scene.vertices, scene.indices);
        ASSERT_FALSE(bytes_.empty());
        NavMesh::Load(bytes_);
    }
    std::vector<uint8_t> bytes_;
};

TEST_F(NavMeshTest, SamplesTheNearestPointWithItsArea) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({6, 1.5f, 6}, hit, 3, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 6, 0.01f);
    EXPECT_NEAR(hit.position.z, 6, 0.01f);
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.15f);
    EXPECT_EQ(hit.mask, 1);
    EXPECT_TRUE(hit.hit);

    // Far from the mesh: false and a zero position, not the input.
    EXPECT_FALSE(NavMesh::SamplePosition({60, 0, 60}, hit, 5, NavMesh::AllAreas));
    EXPECT_EQ(hit.position, Vector3());
    EXPECT_FALSE(hit.hit);
    // Inside the block's footprint the floor is out of reach: the agent keeps its radius away.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    // Farther out the nearest point is on the block's top, 2 up, nearer than the floor around it.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 3, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 2, 0.15f);
    EXPECT_NEAR(hit.distance, 2, 0.15f);
    // An area mask without the mesh's area finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({6, 0, 6}, hit, 3, 1 << 2));
}

TEST_F(NavMeshTest, RaysStopAtTheBlockAndPassBesideIt) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({-6, 0, 0}, {6, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -2.5f, 0.25f);
    EXPECT_NEAR(hit.position.z, 0, 0.01f);
    EXPECT_NEAR(hit.normal.x, -1, 0.05f);
    EXPECT_TRUE(hit.hit);

    EXPECT_FALSE(NavMesh::Raycast({-6, 0, -6}, {6, 0, -6}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 6, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    // The edge of the floor blocks too.
    EXPECT_TRUE(NavMesh::Raycast({6, 0, 6}, {30, 0, 6}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 9.4f, 0.3f);  // the edge less the agent's radius
}

TEST_F(NavMeshTest, PathsGoAroundTheBlock) {
    auto path = Make<NavMeshPath>();
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0.5f}, {6, 0, 0.5f}, NavMesh::AllAreas, *path));
    EXPECT_EQ(path->status(), NavMeshPathStatus::PathComplete);
    const auto& corners = path->corners();
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, -6, 0.01f);
    EXPECT_NEAR(corners.back().x, 6, 0.01f);
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += Vector3::Distance(corners[i - 1], corners[i]);
        // Every leg keeps clear of the block: its midpoint is outside the footprint.
        Vector3 mid = (corners[i - 1] + corners[i]) * 0.5f;
        EXPECT_GE(std::max(std::fabs(mid.x), std::fabs(mid.z)), 2.0f) << i;
    }
    EXPECT_GT(length, 12.5f);
    EXPECT_LT(length, 18.0f);

    Vector3 buffer[2];
    EXPECT_EQ(path->GetCornersNonAlloc(buffer), 2);
    EXPECT_EQ(buffer[0], corners[0]);

    // An end off the mesh: no path.
    EXPECT_FALSE(NavMesh::CalculatePath({-6, 0, 0}, {40, 0, 0}, NavMesh::AllAreas, *path));
    EXPECT_EQ(path->status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path->corners().empty());
}

TEST(NavMeshAreas, AreasAreReportedAndMasksRespected) {
    // Two floors side by side: x < 0 is area 0, x > 0 area 3, joined along x = 0.
    std::vector<Vector3> v{{-10, 0, -5}, {0, 0, -5}, {0, 0, 5}, {-10, 0, 5}, {0, 0, -5}, {10, 0, -5}, {10, 0, 5}, {0, 0, 5}};
    std::vector<uint32_t> i{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::vector<uint8_t> areas{0, 0, 3, 3};
    NavMesh::Load(BakeNavMesh(v, i, {}, areas));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 3);
    ASSERT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1);
    // Without area 3 the nearest point lies on the other floor.
    ASSERT_TRUE(NavMesh::SamplePosition({2, 0, 0}, hit, 5, 1));
    EXPECT_LE(hit.position.x, 0.01f);
    auto path = Make<NavMeshPath>();
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, *path));
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, 1, *path));
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, 1));
    EXPECT_NEAR(hit.position.x, 0, 0.3f);
}

TEST(NavMeshData, BadInputIsRefusedAndFilesLoadThroughTheirReader) {
    std::vector<Vector3> v{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    EXPECT_THROW(BakeNavMesh(v, std::vector<uint32_t>{0, 1}), ArgumentError);
    EXPECT_THROW(BakeNavMesh(v, std::vector<uint32_t>{0, 1, 7}), ArgumentError);
    EXPECT_THROW(BakeNavMesh(v, std::vector<uint32_t>{0, 1, 2}, {}, std::vector<uint8_t>{16}), ArgumentError);
    // A sliver too small for the agent bakes to nothing rather than failing.
    EXPECT_TRUE(BakeNavMesh(v, std::vector<uint32_t>{0, 1, 2}).empty());

    FloorWithBlock scene;
    std::vector<uint8_t> bytes = BakeNavMesh(scene.vertices, scene.indices);
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    EXPECT_THROW(NavMesh::Load(cut), ContentError);
    EXPECT_FALSE(NavMesh::HasData());

    NavMesh::RegisterAssetReader();
    const AssetReader* reader = AssetReaders::Find("maps/town.navmesh");
    ASSERT_NE(reader, nullptr);
    struct Context final : AssetContext {
        std::string path = "maps/town.navmesh";
        const std::string& CurrentPath() const override { return path; }
        Ref<Asset> Resolve(std::string_view) override { return nullptr; }
    } context;
    try {
        (*reader)(cut, context);
        ADD_FAILURE() << "a cut file was read";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("maps/town.navmesh"), std::string::npos);
    }
    auto data = (*reader)(bytes, context);
    NavMesh::AddNavMeshData(Ref<NavMeshData>(dynamic_cast<NavMeshData*>(data.Get())));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({6, 0, 6}, hit, 1, NavMesh::AllAreas));
}

}  // namespace
}  // namespace mavo
