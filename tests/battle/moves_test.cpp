// Movement events through a cast from the scripts: where a fighter ends up after a straight
// move, a move toward a target, a speed move and a jump, and in which frame the cast ends.

#include <cmath>

#include "moves_fixture.h"

namespace mavo::testing {
namespace {

TEST_F(MovesTest, AStraightMoveCoversItsWayAtItsSpeedAndLandsExactlyOnTheMovePoint) {
    struct Case {
        int playId;
        const char* movePoint;
        double halfwayX, halfwayY;  // after 0.5 s
        double seconds;             // of movement before the end notice
        double endX, endY;
    };
    // 5 units per second; then a one-second move up a slope that covers only the
    // horizontal share of the way (3 of 5 units) before it is placed on the end.
    const Case cases[] = {{9301, "V(10, Y0, 0)", 2.5, 0, 2, 10, 0},
                          {9302, "V(3, Y0 + 4, 0)", 0.9, 1.2, 1, 3, 4}};
    int id = 1;
    for (const Case& c : cases) {
        Lua("Notices = {} AddFighter(" + std::to_string(id) + ", 1, 0, 0)");
        Lua("Cast(" + std::to_string(id) + ", " + std::to_string(c.playId) + ", " + c.movePoint + ")");
        Frames(15);
        const std::string pos = "Pos(" + std::to_string(id) + ")";
        EXPECT_NEAR(Number(pos + ".x"), c.halfwayX, 0.1) << c.playId;
        EXPECT_NEAR(Number(pos + ".y - Y0"), c.halfwayY, 0.1) << c.playId;
        const int frames = FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1");
        EXPECT_NEAR(15 + frames, c.seconds * 30, 2) << c.playId;
        EXPECT_EQ(Number(pos + ".x"), c.endX) << c.playId;
        EXPECT_NEAR(Number(pos + ".y - Y0"), c.endY, 1e-6) << c.playId;
        EXPECT_EQ(Number(pos + ".z"), 0) << c.playId;
        ++id;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MovesTest, AMoveTooShortToDivideByNeverStepsByANonNumberAndLandsOnItsEnd) {
    Lua("AddFighter(1, 1, 0, 0) Cast(1, 9311, V(10, Y0, 0))");
    EXPECT_EQ(Number("Pos(1).x"), 0);  // the first update's step of no time is not taken
    ASSERT_GT(FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1", 5), 0);
    EXPECT_EQ(Number("Pos(1).x"), 10);
    EXPECT_NEAR(Number("Pos(1).y - Y0"), 0, 1e-6);
}

TEST_F(MovesTest, AMoveTowardATargetStopsNearItAndTheCastRunsThroughTheTimeItDidNotNeed) {
    Lua("AddFighter(1, 1, 0, 0) AddFighter(2, 2, 5, 0)");
    Lua("Cast(1, 9303, Pos(2), Pos(2), {2})");
    // 5 units at 10 per second take 0.5 s of the section's 2 s; the rest passes at once.
    const int frames = FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1");
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 18);
    EXPECT_GT(Number("Pos(1).x"), 4.85);
    EXPECT_LE(Number("Pos(1).x"), 5.0);
    EXPECT_EQ(Number("Pos(1).z"), 0);
    // It faces the target: yaw 90 looks along +x.
    EXPECT_NEAR(Number("SceneCharacterInfoToLua.GetCharacter(1).transform.eulerAngles.y"), 90, 0.5);
}

TEST_F(MovesTest, ASpeedMoveSplitsStepsExactlyBetweenItsPhasesInTheOwnersFrame) {
    // 0.1 s at 10 forward is 1 unit, then 0.2 s braking from rest at 25 is 0.5 back; steps of
    // 0.033 s cross both phase ends, so only an exact split lands on 0.5.
    struct Case {
        const char* facing;  // a point the fighter at (0, 10 id) faces
        const char* along;
        const char* across;
    };
    const Case cases[] = {{"V(0, Y0, 30)", "z", "x"}, {"V(10, Y0, 20)", "x", "z"}};
    int id = 1;
    for (const Case& c : cases) {
        const std::string fighter = std::to_string(id);
        Lua("Notices = {} AddFighter(" + fighter + ", 1, 0, " + std::to_string(10 * id) + ") Start = Pos(" +
            fighter + ") Cast(" + fighter + ", 9304, " + c.facing + ")");
        ASSERT_GT(FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1"), 0);
        EXPECT_NEAR(Number("Pos(" + fighter + ")." + c.along + " - Start." + c.along), 0.5, 1e-3) << c.facing;
        EXPECT_NEAR(Number("Pos(" + fighter + ")." + c.across + " - Start." + c.across), 0, 1e-3) << c.facing;
        ++id;
    }
}

TEST_F(MovesTest, AJumpRisesAndFallsUnderGravityAndLandsBackOnTheGround) {
    struct Case {
        int playId;
        double seconds;  // in the air
    };
    // Up at 5 under 9.8: 0.51 s rising, as long falling; falling at twice the rate halves the fall.
    const Case cases[] = {{9305, 1.02}, {9306, 0.77}};
    int id = 1;
    for (const Case& c : cases) {
        const std::string fighter = std::to_string(id);
        Lua("Notices = {} Top = 0 AddFighter(" + fighter + ", 1, " + std::to_string(id * 5) + ", 0)");
        Lua("Cast(" + fighter + ", " + std::to_string(c.playId) + ")");
        const int frames = FramesUntil("(function() Top = math.max(Top, Pos(" + fighter +
                                       ").y) return Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1 end)()");
        EXPECT_NEAR(frames, c.seconds * 30, 2.5) << c.playId;
        EXPECT_NEAR(Number("Top - Y0"), 25 / 19.6, 0.1) << c.playId;
        EXPECT_NEAR(Number("Pos(" + fighter + ").y - Y0"), 0, 0.1) << c.playId;
        ++id;
    }
}

TEST_F(MovesTest, AJumpToTheMovePointLandsOnItAndNeverPassesIt) {
    // The target stands aside: the jump lands on the move point, not on the target.
    Lua("AddFighter(1, 1, 0, 0) AddFighter(2, 2, 8, 8) Furthest = 0");
    Lua("Cast(1, 9307, Pos(2), V(4, Y0, 0), {2})");
    ASSERT_GT(FramesUntil("(function() Furthest = math.max(Furthest, Pos(1).x) "
                          "return Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1 end)()"),
              0);
    EXPECT_NEAR(Number("Pos(1).x"), 4, 0.05);
    EXPECT_LE(Number("Furthest"), 4.0 + 1e-4);
    // Without a target the same record jumps straight up.
    Lua("AddFighter(3, 1, -10, 0) Notices = {} Cast(3, 9307, V(-10, Y0, 5), V(-6, Y0, 0))");
    ASSERT_GT(FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1"), 0);
    EXPECT_EQ(Number("Pos(3).x"), -10);
    EXPECT_EQ(Number("Pos(3).z"), 0);
}

TEST_F(MovesTest, AnArcToTheMovePointPeaksHalfItsHeightAboveTheMiddleAndLandsOnTheMesh) {
    // The floor as a walkable mesh, 30 units each way.
    Lua(R"(expectEq(true, Engine.NavMesh.Bake({V(-30, 0, -30), V(30, 0, -30), V(30, 0, 30), V(-30, 0, 30)},
                                              {0, 1, 2, 0, 2, 3}), "baked"))");
    Lua("AddFighter(1, 1, 0, 0) Top = 0 Cast(1, 9312, V(6, Y0, 0), V(6, Y0, 0))");
    ASSERT_GT(FramesUntil("(function() Top = math.max(Top, Pos(1).y) "
                          "return Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1 end)()",
                          45),
              0);
    EXPECT_NEAR(Number("Top - Y0"), 1, 0.05);
    // Placed on the mesh's point at the move point.
    EXPECT_NEAR(Number("Pos(1).x"), 6, 1e-3);
    EXPECT_NEAR(Number("Pos(1).y - Y0"), 0, 0.11);
    // A move point with no mesh within 20 units: the fighter does not fly.
    Lua("Notices = {} AddFighter(2, 1, 5, 5) Cast(2, 9312, V(80, Y0, 5), V(80, Y0, 5))");
    ASSERT_GT(FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1", 3), 0);
    EXPECT_EQ(Number("Pos(2).x"), 5);
}

TEST_F(MovesTest, TheStepBackOfAnEnemyLauncherMirrorsItsOffsetAndFacesTheWay) {
    Lua("AddFighter(1, 2, 0, 0) Cast(1, 9308, V(0, Y0, 5))");
    Frames(30);
    // sPosition (0, Y0, 0) + (-1, 0, -2), reached by the library's tween over 0.5 s.
    EXPECT_NEAR(Number("Pos(1).x"), -1, 1e-3);
    EXPECT_NEAR(Number("Pos(1).y - Y0"), 0, 1e-3);
    EXPECT_NEAR(Number("Pos(1).z"), -2, 1e-3);
    EXPECT_EQ(Text("Count('FIGHT_SKILL_PLAY_END_NOTIFY')"), "1");
}

TEST_F(MovesTest, AFacingWithoutTimeTurnsOnceAndEventsWithoutPayloadEndAtOnce) {
    Lua("AddFighter(1, 1, 0, 0) AddFighter(2, 2, -3, 0)");
    // The cast faces +z; the event turns the fighter to its target at -x.
    Lua("Cast(1, 9309, V(0, Y0, 5), nil, {2})");
    EXPECT_NEAR(Number("SceneCharacterInfoToLua.GetCharacter(1).transform.eulerAngles.y"), 270, 0.5);
    // An empty record of events without payload plays through without moving anyone.
    Lua("Notices = {} Cast(2, 9310, V(-3, Y0, 9))");
    ASSERT_GT(FramesUntil("Count('FIGHT_SKILL_PLAY_END_NOTIFY') == 1", 15), 0);
    EXPECT_EQ(Number("Pos(2).x"), -3);
    EXPECT_EQ(Number("Pos(2).z"), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace mavo::testing
