// The sample's battle moves demo on the sample game's package: two teams trade dashes, a
// leap, volleys of bullets, an arced shot, a charge and the camera's sweep, at speed 1 and
// then at 2 with a pause while the bullets fly; and a curve bullet's effect, which needs the
// sample's effect bundles.

#include "moves_fixture.h"
#include "platform/runtime/files.h"

namespace mavo::testing {
namespace {

class MovesDemoTest : public MovesTest {
protected:
    std::vector<std::string> Sources() const override { return {"sample/base", "sample/game"}; }
    bool WithLoader() const override { return true; }
};

TEST_F(MovesDemoTest, TwoTeamsTradeTheirMovesAtSpeedOneAndTwoAcrossAPauseAndEveryBulletArrives) {
    auto source = files::ReadText(SourceRoot() / "sample/game/Lua/demos/battle_moves.lua");
    ASSERT_TRUE(source);
    // The field of the demo replaces the fixture's floor.
    floor->SetActive(false);
    Lua("Demo = (function() " + *source + " end)() Demo.Start()");
    EXPECT_EQ(Text("SceneCharacterInfoToLua.GetCharacter(302) ~= nil"), "true");

    // The dash: 3 units at 8 per second, placed on its move point.
    Frames(24);
    EXPECT_EQ(Number("Pos(201).x"), -1);
    EXPECT_EQ(Number("Pos(201).z"), -2);
    // The leap lands on its move point.
    ASSERT_GT(FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 2", 60), 0);
    EXPECT_NEAR(Number("Pos(201).x"), 2, 0.1);
    EXPECT_NEAR(Number("Pos(201).z"), -2, 0.1);
    // The arced shot flies its effect over the field once the volley is over.
    ASSERT_GT(FramesUntil("Engine.SceneObject.Find('arc ') ~= nil", 120), 0);
    // The volley: two bullets at each of the two heroes, each reported once by its shooter.
    Lua(R"(
        local byTarget = {}
        for _, n in ipairs(Notices) do
            if n.name == "FIGHT_HIT_EFFECT_START_DO_TO_LUA" then
                expectEq(301, n.launchId, "the shooter")
                byTarget[n.targetId] = (byTarget[n.targetId] or 0) + 1
            end
        end
        expectEq(2, byTarget[201], "bullets at 201")
        expectEq(2, byTarget[202], "bullets at 202")
    )");

    ASSERT_GT(FramesUntil("Demo.rounds == 1", 400), 0);
    ASSERT_GT(FramesUntil("Demo.rounds == 2", 400), 0);
    Frames(30);
    // Seven casts per round ended or were cut off, and the second round shot its bullets too.
    EXPECT_EQ(Text("Count('FIGHT_HIT_EFFECT_START_DO_TO_LUA')"), "8");
    EXPECT_EQ(Text("Count('FIGHT_SKILL_PLAY_END_NOTIFY') + Count('FIGHT_SKILL_PLAY_STOP_NOTIFY')"), "14");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The sweep flies the camera over the field and its return brings it back to the pose the
// fight began from, which the demo records as it starts.
TEST_F(MovesDemoTest, TheSweepReturnsTheCameraToThePoseTheFightBeganFrom) {
    auto source = files::ReadText(SourceRoot() / "sample/game/Lua/demos/battle_moves.lua");
    ASSERT_TRUE(source);
    floor->SetActive(false);
    Lua(R"(
        local eye = CameraController.ins.transform
        eye.position = Engine.Vector3(-13, 6, 0)
        eye.eulerAngles = Engine.Vector3(22, 90, 0)
        Eye = eye
    )");
    Lua("Demo = (function() " + *source + " end)() Demo.Start()");
    // The sweep moves the camera away while it plays.
    ASSERT_GT(FramesUntil("Eye.position.x > -12", 400), 0);
    ASSERT_GT(FramesUntil("Demo.rounds == 1", 400), 0);
    EXPECT_NEAR(Number("Eye.position.x"), -13, 1e-3);
    EXPECT_NEAR(Number("Eye.position.y"), 6, 1e-3);
    EXPECT_NEAR(Number("Eye.position.z"), 0, 1e-3);
    EXPECT_NEAR(Number("Eye.eulerAngles.x"), 22, 0.1);
    EXPECT_NEAR(Number("Eye.eulerAngles.y"), 90, 0.1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

class CurveBulletTest : public MovesTest {
protected:
    std::vector<std::string> Sources() const override {
        return {"sample/base", "sample/game", "tests/battle/moves_content"};
    }
    bool WithLoader() const override { return true; }
};

TEST_F(CurveBulletTest, TheEndFrameSitsAtTheTargetPointAndMirrorsTheOffsetUnlessBothCampsDo) {
    struct Case {
        int casterCamp;
        float offsetX;  // of the end point from the target point, a camp-1 target
    };
    // A camp-1 target mirrors the offset; a camp-2 caster mirrors it back.
    const Case cases[] = {{1, -1}, {2, 1}};
    int id = 1;
    for (const Case& c : cases) {
        const std::string caster = std::to_string(id), target = std::to_string(id + 1);
        Lua("Notices = {} AddFighter(" + caster + ", " + std::to_string(c.casterCamp) + ", " +
            std::to_string(5 * id) + ", 0) AddFighter(" + target + ", 1, " + std::to_string(5 * id) + ", 6)");
        Lua("Cast(" + caster + ", 9340, Pos(" + target + "), nil, {" + target + "})");
        Frames(1);
        ASSERT_EQ(Text("Engine.SceneObject.Find('curve ') ~= nil"), "true") << c.casterCamp;
        EXPECT_NEAR(Number("Engine.SceneObject.Find('curve ').transform.position.x - Pos(" + target + ").x"),
                    c.offsetX, 1e-4)
            << c.casterCamp;
        EXPECT_NEAR(Number("Engine.SceneObject.Find('curve ').transform.position.z - Pos(" + target + ").z"),
                    0, 1e-4)
            << c.casterCamp;
        // The flight ends after its time and its effect goes with it.
        ASSERT_GT(FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1", 30), 0);
        Frames(1);
        EXPECT_EQ(Text("Engine.SceneObject.Find('curve ') == nil"), "true") << c.casterCamp;
        id += 2;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace mavo::testing
