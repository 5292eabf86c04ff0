// Camera events of a cast: moves placed in the caster's frame (mirrored for the enemy camp),
// the push-in toward a gaze point, the return to the recorded pose, shakes that start
// nothing and shakes cut before their time.

#include "moves_fixture.h"
#include "render/camera_rotate.h"
#include "render/camera_shake.h"

namespace mavo::testing {
namespace {

class CameraEventsTest : public MovesTest {
protected:
    void SetUp() override {
        MovesTest::SetUp();
        Camera().SetPosition(kStart);
        Camera().SetEulerAngles({0, 0, 0});
    }
    static Transform& Camera() { return CameraController::ins->transform(); }
    static constexpr Vector3 kStart{0, 5, -10};
};

TEST_F(CameraEventsTest, AMoveInTheCastersFrameRunsStraightAndStopsOneStepShortMirroredForTheEnemy) {
    struct Case {
        int camp;
        Vector3 destination;  // caster at (0, 0.1, 0), on the ground
    };
    // (3, 2, -5) in a frame turned to +x; the enemy's frame is turned to -x and the x negated.
    const Case cases[] = {{1, {-5, 2.1f, -3}}, {2, {5, 2.1f, -3}}};
    int id = 1;
    for (const Case& c : cases) {
        Camera().SetPosition(kStart);
        const std::string fighter = std::to_string(id);
        Lua("Notices = {} AddFighter(" + fighter + ", " + std::to_string(c.camp) + ", 0, 0)");
        Lua("Cast(" + fighter + ", 9330)");
        Frames(15);
        // Half way along the straight line.
        const Vector3 halfway = kStart + (c.destination - kStart) * (15 * 0.033f);
        EXPECT_NEAR(Camera().position().x, halfway.x, 0.05) << c.camp;
        EXPECT_NEAR(Camera().position().z, halfway.z, 0.05) << c.camp;
        ASSERT_GT(FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1", 30), 0);
        const Vector3 last = kStart + (c.destination - kStart) * (30 * 0.033f);
        EXPECT_NEAR(Camera().position().x, last.x, 1e-3) << c.camp;
        EXPECT_NEAR(Camera().position().y, last.y, 1e-3) << c.camp;
        EXPECT_NEAR(Camera().position().z, last.z, 1e-3) << c.camp;
        EXPECT_FALSE(CameraController::ins->isUpdateCameraInBindTrans);
        Lua("SceneCharacterInfoToLua.GetCharacter(" + fighter + ").sceneObject:SetActive(false)");
        ++id;
    }
}

TEST_F(CameraEventsTest, APushInEndsHalfWayToTheGazePointLookingAtIt) {
    Lua("AddFighter(1, 1, 0, 0) Cast(1, 9331, V(0, Y0, 10))");
    ASSERT_GT(FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1", 30), 0);
    // Half of the way from (0, 5, -10) to (0, 0.1, 10), less the last step; `moveToPos` is ignored.
    const Vector3 gaze{0, 0.1f, 10};
    const Vector3 expected = kStart + (gaze - kStart) * (0.5f * 15 * 0.033f / 0.5f);
    EXPECT_NEAR(Camera().position().x, expected.x, 1e-3);
    EXPECT_NEAR(Camera().position().y, expected.y, 1e-3);
    EXPECT_NEAR(Camera().position().z, expected.z, 1e-3);
    const Vector3 toGaze = (gaze - Camera().position()).Normalized();
    EXPECT_GT(Vector3::Dot(Camera().forward(), toGaze), 0.9999f);
}

TEST_F(CameraEventsTest, TheReturnEndsExactlyOnTheRecordedPosePlusTheScriptsOffsetAtAnySpeedOrAtOnce) {
    CameraRotate* rotate = CameraController::ins->cameraRotate();
    ASSERT_NE(rotate, nullptr);
    rotate->lastCameraPos = {1, 2, 3};
    rotate->lastCameraAngles = {10, 20, 0};
    Lua("function LuaPort_GetFightOffCameraPos() return {y = 1} end");
    Lua("AddFighter(1, 1, 0, 0) Cast(1, 9332, nil, nil, nil, 2)");
    // 0.6 s at speed 2: 0.3 s of timeline, which runs at twice the frame time.
    const int frames = FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1", 30);
    EXPECT_NEAR(frames, 5, 1);
    EXPECT_EQ(Camera().position(), Vector3(1, 3, 3));
    // The turn runs 0.3 s on the tween clock.
    Frames(12);
    EXPECT_NEAR(Camera().eulerAngles().x, 10, 0.01);
    EXPECT_NEAR(Camera().eulerAngles().y, 20, 0.01);

    // A return of no time puts the camera there in its first update and does not turn it.
    Camera().SetPosition(kStart);
    Camera().SetEulerAngles({0, 45, 0});
    Lua("Notices = {} Cast(1, 9335)");
    EXPECT_EQ(Text("Count('FIGHT_SKILL_PLAY_END_NOTIFY')"), "1");
    EXPECT_EQ(Camera().position(), Vector3(1, 3, 3));
    Frames(12);
    EXPECT_NEAR(Camera().eulerAngles().y, 45, 0.01);
}

TEST_F(CameraEventsTest, MovesThatCannotBePlacedAndShakesOfNoStrengthEndAtOnceLeavingTheCamera) {
    Lua("AddFighter(1, 1, 0, 0)");
    // A shake of level 0, and a move in the frame of a target that is not there.
    for (const char* playId : {"9333", "9334"}) {
        Lua(std::string("Notices = {} Cast(1, ") + playId + ", V(0, Y0, 5), nil, {77})");
        EXPECT_EQ(Text("Count('FIGHT_SKILL_PLAY_END_NOTIFY')"), "1") << playId;
        Frames(2);
        EXPECT_EQ(Camera().position(), kStart) << playId;
        EXPECT_EQ(Camera().GetChild(0).localPosition(), Vector3()) << playId;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CameraEventsTest, AShakeCutBeforeItsTimeStopsAndPutsTheLensBackUnlessALaterShakeRuns) {
    CameraShake* shake = CameraController::ins->cameraShake();
    ASSERT_NE(shake, nullptr);
    ASSERT_TRUE(GameVars::mainCamera);
    Transform& lens = GameVars::mainCamera->transform();
    const auto shaking = [&] { return shake->isShaking && lens.localPosition() != Vector3(); };
    Lua("AddFighter(1, 1, 0, 0) AddFighter(2, 1, 3, 0)");

    // A section of 0.3 s cuts a shake of 2 s; so does stopping the cast mid-way.
    struct Case {
        const char* name;
        const char* cast;
        const char* cut;  // nothing: the section ends by itself
    };
    const Case cases[] = {
        {"section end", "Cast(1, 9336)", nullptr},
        {"interrupt", "Cast(1, 9337)", "SceneCharacterInfoToLua.GetCharacter(1).skillControl:TryInterruptSkill()"},
    };
    for (const Case& c : cases) {
        Lua(std::string("Notices = {} ") + c.cast);
        Frames(3);
        ASSERT_TRUE(shaking()) << c.name;
        if (c.cut) Lua(c.cut);
        ASSERT_GT(FramesUntil("#Notices == 1", 30), 0) << c.name;
        Frames(2);
        EXPECT_FALSE(shake->isShaking) << c.name;
        EXPECT_EQ(lens.localPosition(), Vector3()) << c.name;
    }

    // A cast cut after another cast started its own shake leaves that shake running.
    Lua("Notices = {} Cast(1, 9337)");
    Frames(3);
    Lua("Cast(2, 9337)");
    Frames(3);
    Lua("SceneCharacterInfoToLua.GetCharacter(1).skillControl:TryInterruptSkill()");
    Frames(1);
    EXPECT_TRUE(shake->isShaking);
    Frames(2);
    EXPECT_TRUE(shaking()) << "the later shake still moves the lens";
}

}  // namespace
}  // namespace mavo::testing
