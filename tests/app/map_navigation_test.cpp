// A map's navigation mesh is baked from its ground when the package is made, and comes with
// the map's scene when the game loads it.

#include <gtest/gtest.h>

#include <cmath>

#include "harness.h"
#include "platform/physics/nav_mesh.h"

namespace mavo::testing {
namespace {

void EnterField(Harness& game) {
    NavMesh::RemoveAllNavMeshData();
    game.Lua("Engine.AssetBundle.LoadFromFile([[" +
             (game.Package() / "Map" / "scenes_field.mavo3d").string() + "]])");
    // A single load replaces the boot scene, whose object holds the scripts' own state: the
    // state outlives the call that asked for it.
    game.Lua("Engine.SceneManager.LoadScene('scenes_field')");
    game.Frames(2);
}

TEST(MapNavigation, TheFieldBringsItsBakedMeshAndAWalkGoesRoundTheHedge) {
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    EnterField(game);
    ASSERT_TRUE(NavMesh::HasData()) << "the field brought its navigation mesh";

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(2, 0, 3), Vector3(10, 0, 3), NavMesh::AllAreas, path));
    ASSERT_GE(path.corners().size(), 3u) << "straight through the hedge";
    bool roundAnEnd = false;
    for (const Vector3& corner : path.corners()) {
        EXPECT_LT(std::abs(corner.y), 0.5f) << "on the meadow, not over the hedge";
        roundAnEnd = roundAnEnd || std::abs(corner.z - 3) >= 5;
    }
    EXPECT_TRUE(roundAnEnd) << "the way leads round an end of the hedge";

    // The town has no ground colliders, so it bakes nothing, and loading it leaves the mesh.
    EXPECT_FALSE(std::filesystem::exists(game.Package() / "Map" / "scenes_town.navmesh"));
}

// The fixed ray takes its target in and hands it back, stopped at the hedge when it is in the
// way: a script writes `local ok, target = NavPathUtils.SampleNavRaycastFix(from, target)`.
TEST(MapNavigation, TheFixedRayTakesItsTargetInAndGivesItBack) {
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    EnterField(game);
    ASSERT_TRUE(NavMesh::HasData());
    game.Lua(R"(
        local V = Engine.Vector3
        local ok, target = NavPathUtils.SampleNavRaycastFix(V(2, 0, 3), V(10, 0, 3))
        assert(ok == true and target.x > 2 and target.x < 10, "stopped at the hedge: " .. tostring(target))
        ok, target = NavPathUtils.SampleNavRaycastFix(V(2, 0, 3), V(3, 5, 4), -1)
        assert(ok and target.x == 3 and target.y == 5 and target.z == 4, "a clear way leaves it: " .. tostring(target))
        ok, target = NavPathUtils.SampleNavRaycastFix(V(500, 0, 500), V(1, 0, 1))
        assert(ok == false and target.x == 1 and target.z == 1, "no mesh near the source: unchanged")
        assert(not pcall(NavPathUtils.SampleNavRaycastFix, V(2, 0, 3)), "the target is not optional")
    )");
}

}  // namespace
}  // namespace mavo::testing
