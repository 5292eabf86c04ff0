// The main camera through the sample's cut-scene, on the running sample: where the camera
// clip leaves it while the lines are spoken, and where the end of the plot puts it back.

#include <string>
#include <vector>

#include "core/game_vars.h"
#include "live_sample.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "story/story_city_module.h"
#include "story/story_shake_camera.h"

namespace mavo::testing {
namespace {

class CutSceneCamera : public LiveSample {
protected:
    struct Pose {
        float at;  // unscaled seconds since the plot started
        Vector3 position;
        Quaternion rotation;
        Vector3 world;  // the lens's world position
    };
    static void ExpectPose(const Pose& pose, const Pose& expected, const char* when) {
        EXPECT_LT((pose.position - expected.position).Magnitude(), 1e-3f)
            << when << ": " << pose.position.x << ", " << pose.position.y << ", " << pose.position.z
            << " instead of " << expected.position.x << ", " << expected.position.y << ", " << expected.position.z;
        EXPECT_LT(Quaternion::Angle(pose.rotation, expected.rotation), 0.01f) << when;
    }
    bool Playing() { return game->LuaText("tostring(CsInfoToLuaUtil.IsStoryRunning)") == "true"; }
    static Pose Now(float since) {
        const Transform& camera = GameVars::mainCamera->transform();
        return {Time::unscaledTime() - since, camera.localPosition(), camera.localRotation(), camera.position()};
    }
};

TEST_F(CutSceneCamera, TheSweepHoldsItsLastPoseThroughTheLinesAndThePlotEndRestoresThePoseBefore) {
    game->Lua("Story = require('demos.story'); Story.Start()");
    Pose before{};
    ASSERT_TRUE(FramesUntil([&] {
        if (Playing()) return true;
        before = Now(0);
        return false;
    })) << errors;
    const float started = Time::unscaledTime();
    std::vector<Pose> during;
    ASSERT_TRUE(FramesUntil([&] {
        during.push_back(Now(started));
        return !Playing();
    })) << errors << during.size() << " frames, last at " << during.back().at << " s";
    const Pose after = Now(started);

    // The sweep ends at 1.5 s at (0, 6, -10), pitched down 25 degrees; the plot's last camera
    // node moves nowhere else until 9 s. Between them the lines are spoken and the ground
    // shakes (by a tenth of a unit, 3 s to 3.4 s). The plot places the lens about the camera
    // rig, which stands at the stage's origin while it plays: the lens is there in the world too.
    const Vector3 sweepEnd(0, 6, -10);
    const Quaternion sweepPitch = Quaternion::Euler(Vector3(25, 0, 0));
    int looked = 0;
    for (const Pose& pose : during) {
        if (pose.at < 1.6f || pose.at > 8.9f) continue;
        ++looked;
        EXPECT_LT((pose.position - sweepEnd).Magnitude(), 0.2f)
            << "at " << pose.at << " s: " << pose.position.x << ", " << pose.position.y << ", " << pose.position.z;
        EXPECT_LT(Quaternion::Angle(pose.rotation, sweepPitch), 1.0f) << "at " << pose.at << " s";
        EXPECT_LT((pose.world - sweepEnd).Magnitude(), 0.2f)
            << "at " << pose.at << " s, in the world: " << pose.world.x << ", " << pose.world.y << ", " << pose.world.z;
    }
    EXPECT_GT(looked, 30);

    ExpectPose(after, before, "after the plot played to its end");

    // The demo's second play is skipped at 2 s, after the sweep; a third is skipped while the
    // ground shakes. Each leaves the camera where it stood before.
    ASSERT_TRUE(FramesUntil([&] { return game->LuaText("tostring(#Story.runs)") == "2"; })) << errors;
    ExpectPose(Now(0), before, "after the play skipped after the sweep");
    game->Lua("AppFacade.instance:SendNotification('STORY_START_STIRY_PLOT_GM', Story.plotId)");
    ASSERT_TRUE(FramesUntil([&] {
        StoryCityModule* stage = StoryCityModule::ins.Get();
        return stage && stage->shakeCamera && stage->shakeCamera->isShaking && stage->shakeCamera->shakeUp;
    })) << errors;
    game->Lua("AppFacade.instance:SendNotification('STORY_SKIP_CURR_STORY_TO_CS')");
    ASSERT_TRUE(FramesUntil([&] { return !Playing(); })) << errors;
    ExpectPose(Now(0), before, "after the play skipped during the shake");
    EXPECT_TRUE(errors.empty()) << errors;
}

}  // namespace
}  // namespace mavo::testing
