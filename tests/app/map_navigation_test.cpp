// A map's navigation mesh is baked from its ground when the package is made, and comes with
// the map's scene when the game loads it.

#include <gtest/gtest.h>

#include <cmath>

#include "harness.h"
#include "platform/physics/nav_mesh.h"

namespace mavo::testing {
namespace {

TEST(MapNavigation, TheFieldBringsItsBakedMeshAndAWalkGoesRoundTheHedge) {
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    NavMesh::RemoveAllNavMeshData();
    game.Lua("Engine.AssetBundle.LoadFromFile([[" +
             (game.Package() / "Map" / "scenes_field.mavo3d").string() + "]])");
    // A single load replaces the boot scene, whose object holds the scripts' own state: the
    // state outlives the call that asked for it.
    game.Lua("Engine.SceneManager.LoadScene('scenes_field')");
    game.Frames(2);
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

}  // namespace
}  // namespace mavo::testing
