// Fighters in a booted host: straight flights (also when the fighter goes mid-way or has no
// speed), the pause countdown, the slowed bit before a model exists, animation speeds and
// the visibility flags, driven from scripts as the game's scripts do.

#include <gtest/gtest.h>

#include "character/fighter_kinds.h"
#include "character/state_control.h"
#include "harness.h"
#include "lua_checks.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"

namespace mavo::testing {
namespace {

// Drives fighters in a host that is booted afresh for each test. SetUp routes the log into logs
// and defines MakeFighter in the script world; the tests then act through Lua, let time pass with
// game.Frames and read results back as text with LuaText. MakeFighter sets the record before Init,
// so moveSpeed is known from the start.
class FighterWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
        game.Lua(kLuaChecks);
        game.Lua(R"(
            things = Engine.SceneObject("Things")
            function MakeFighter(name, speed)
                local body = Engine.SceneObject(name)
                body.transform:SetParent(things.transform, false)   -- a flight needs a parent
                local fighter = body:AddComponent(TypeOf(DummyCharacter))
                local info = CCharacterInfo_Fight()
                info.moveSpeed = speed
                fighter.info = info
                fighter:Init()
                return fighter
            end
        )");
    }
    // The sink holds a pointer to this fixture. logs is declared after game and so destroyed
    // before it, and a line logged while the host shuts down would otherwise land in a destroyed
    // list.
    void TearDown() override { Log::SetSink(nullptr); }
    void Lua(const std::string& code) { game.Lua(code); }
    std::string LuaText(const std::string& expression) { return game.LuaText(expression); }

    Harness game;
    LogLines logs;
};

TEST_F(FighterWorld, AFlightMovesInAStraightLineOverDistanceOverSpeedAndEndsOnce) {
    Lua(R"(
        fighter = MakeFighter("flyer", 6)
        ends = 0
        fighter:FlyGotoPosition(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 3), function() ends = ends + 1 end)
    )");
    game.Frames(7);  // 0.23 s of 0.5
    EXPECT_EQ(LuaText("ends"), "0");
    EXPECT_EQ(LuaText("fighter.transform.localPosition.x"), "0");
    // 7 frames of 1/30 s at 6 units a second make about 1.4 of the 3 units.
    EXPECT_EQ(LuaText("fighter.transform.localPosition.z > 1 and fighter.transform.localPosition.z < 2"), "true");
    game.Frames(10);
    EXPECT_EQ(LuaText("ends"), "1");
    // 17 frames are about 0.57 s, past the flight's 0.5 s. The text must be exactly 3, so the
    // flight has to land on its target and not merely near it.
    EXPECT_EQ(LuaText("fighter.transform.localPosition.z"), "3");
    // Further frames would show a callback that runs again after the arrival.
    game.Frames(10);
    EXPECT_EQ(LuaText("ends"), "1");
}

// Distance over speed has no finite value at speed 0. Both checks stand in the same script as the
// call, with no frame between, so the move and the callback must be done before FlyGotoPosition
// returns.
TEST_F(FighterWorld, AFlightWithoutSpeedArrivesAtOnce) {
    Lua(R"(
        fighter = MakeFighter("still", 0)
        ends = 0
        fighter:FlyGotoPosition(Engine.Vector3(4, 0, 1), function() ends = ends + 1 end)
        expectEq(1, ends, "ended inside the call")
        expectEq(4, fighter.transform.localPosition.x, "at the target")
    )");
}

TEST_F(FighterWorld, AFighterGoneMidFlightStillRunsTheFlightsEnd) {
    Lua(R"(
        fighter = MakeFighter("doomed", 2)
        ends = 0
        fighter:FlyGotoPosition(Engine.Vector3(0, 0, 10), function() ends = ends + 1 end)
    )");
    // The flight needs 10 / 2 = 5 s, so after 3 frames it is still far from its end.
    game.Frames(3);
    EXPECT_EQ(LuaText("ends"), "0");
    Lua("Engine.Destroy(fighter.sceneObject)");
    game.Frames(3);
    EXPECT_EQ(LuaText("ends"), "1");
    EXPECT_EQ(LuaText("IsNull(fighter)"), "true");
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, ""), 0) << "the stand is skipped, nothing fails";
}

TEST_F(FighterWorld, APauseTimeCountsDownInScaledTime) {
    Lua(R"(
        fighter = MakeFighter("paused", 1)
        fighter:SetPauseTime(0.5)
        assert(fighter.isPause)
        fighter.isPause = true
    )");
    // 0.5 s is 15 frames: after 14 the pause still holds, after 16 it is over. Setting isPause
    // again in the script does not disturb the time left.
    game.Frames(14);
    EXPECT_EQ(LuaText("fighter.isPause"), "true");
    game.Frames(2);
    EXPECT_EQ(LuaText("fighter.isPause"), "false");
    Lua("fighter.isPause = true");
    game.Frames(1);
    EXPECT_EQ(LuaText("fighter.isPause"), "false") << "a pause without time ends at the next step";
}

// In Lua 1 / 0 gives infinity and 0 / 0 gives NaN; each is reported with one error line of its
// own.
TEST_F(FighterWorld, StateBitsSpeedsAndVisibilityBeforeAndWithoutAModel) {
    Lua(R"(
        fighter = MakeFighter("plain", 1)
        fighter.stateControl:SetState(0x10000000, true)   -- slowed, no "Run" clip yet
        fighter.stateControl:SetState(4, true)            -- dizzy stops and stands
        fighter.animationSpeed = 1 / 0
        fighter.animationSpeed = 0 / 0
        local hide = Engine.LayerMask.NameToLayer("Character")
        fighter.isAvatarShow_Fight = false
        assert(not fighter.isAvatarShow, "either flag hides")
        fighter.isAvatarShow_Fight = true
        assert(fighter.isAvatarShow, "both flags show")
        fighter.isShow = false
        assert(not fighter.sceneObject.transform:Find("container").sceneObject.activeSelf, "isShow hides the container")
    )");
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "animationSpeed Set Infinity!!"), 1);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "animationSpeed Set NaN!!"), 1);
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

// The mesh spans -10 to 10, so every target lies on it. The last target, 6.2, is 0.2 from the
// path's end at 6, and the destination stays 6.
TEST_F(FighterWorld, ServerMovesStopNearTheTargetWalkFartherAndIgnoreRepeats) {
    Lua(R"(
        local V = Engine.Vector3
        Engine.NavMesh.Bake({V(-10, 0, -10), V(10, 0, -10), V(10, 0, 10), V(-10, 0, 10)}, {0, 1, 2, 0, 2, 3})
        fighter = MakeFighter("walker", 2)
        fighter:NetGotoPosition(V(0, 0, 0), V(0.4, 0, 0))
        assert(not fighter.isMoving, "0.4 away: stops instead of walking")
        fighter:NetGotoPosition(V(0, 0, 0), V(0.6, 0, 0))
        assert(fighter.isMoving, "0.6 away: walks")
        fighter:NetGotoPosition(V(0, 0, 0), V(6, 0, 0))
        fighter:NetGotoPosition(V(0, 0, 0), V(6.2, 0, 0))
        assert(fighter.moveControl:GetDestination().x == 6, "a target within 0.3 of the path's end is ignored")
    )");
}

}  // namespace
}  // namespace mavo::testing
