// Casts played on fighters of a booted host, from scripts: how the timeline steps, starts
// and ends events and sections, and how the skill player starts, stops and places a cast.

#include <gtest/gtest.h>

#include <string>

#include "battle_world.h"

namespace mavo::testing {
namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character on, not past the match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Frames of 0.05 s against steps of 0.033 s.
class SlowFrames : public BattleWorld {
protected:
    SlowFrames() : BattleWorld(0.05) {}
};

// The probe log names each call by letter and event: S for the start, U for an update with its
// time, D for the end.
TEST_F(SlowFrames, StepsRunOnceOrTwiceAFrameAndDueEventsStartWithTheirCatchUp) {
    Lua("Fighter(1) Cast(1, 1)");
    EXPECT_EQ(ProbeLog(true), "S1 U1(0)") << "an event at 0 starts inside the cast's start";
    std::string perFrame;
    for (int frame = 0; frame < 5; ++frame) {
        // The cast's start has already run one update, so each frame is measured as a difference.
        int before = ProbeCount('U', 1);
        Frames(1);
        perFrame += std::to_string(ProbeCount('U', 1) - before);
    }
    // Time left after each frame, in units of 0.001 s: 50 gives one step and leaves 17, 67 gives
    // two and leaves 1, 51 leaves 18, 68 gives two and leaves 2, 52 gives one.
    EXPECT_EQ(perFrame, "12121") << "the remainder of each frame carries over";
    std::string log = ProbeLog(true);
    // The fourth step reaches 0.132 s: the event due at 0.1 starts with 0.032 s to catch up,
    // and one whose first update ends it is done at once.
    EXPECT_NE(log.find("S2 U2(0.032) D2"), std::string::npos) << log;
}

TEST_F(BattleWorld, AFrameRunsAtMostFiftyOneStepsAndKeepsTheRest) {
    // The engine caps its own frame time, so the long frame is handed over directly.
    Lua("fighter = Fighter(1) Cast(1, 9) fighter.skillControl.skTimeLine:Update(3)");
    // 3 s would hold 90 steps of 0.033 s, but the loop stops at 51. The extra one is the update
    // inside the cast's start. The 51 steps take 1.683 s, so 1.317 s stays in the buffer for later
    // frames.
    EXPECT_EQ(ProbeCount('U', 9), 1 + 51);
    EXPECT_NEAR(std::stof(LuaText("fighter.skillControl.skTimeLine.bufferDeltaTime")), 3.0f - 51 * 0.033f, 1e-4);
    EXPECT_NEAR(std::stof(LuaText("fighter.skillControl.skTimeLine.curTime")), 51 * 0.033f, 1e-4);
}

TEST_F(BattleWorld, ATimedSectionEndsInTheFirstStepPastItsLengthAndLaterEventsNeverStart) {
    Lua("Fighter(1) Cast(1, 2)");
    Frames(15);  // 0.495 s
    EXPECT_EQ(Notices(), "");
    EXPECT_EQ(ProbeCount('D', 1), 0);
    Frames(1);  // 0.528 s; the empty open section after it ends at once
    // Notices() hands out what came since the last call, so each check sees its own stretch of
    // play. ProbeCount, by contrast, adds up over the whole test.
    EXPECT_EQ(Notices(), "END:1");
    // The event still running is ended with its section, as the last entry in the log.
    EXPECT_EQ(ProbeLog().substr(ProbeLog().size() - 2), "D1");
    EXPECT_EQ(ProbeCount('S', 2), 0);
}

// No frames run in this test: all three casts have to end inside their own start.
TEST_F(BattleWorld, OpenSectionsWaitOnlyForEventsThatHoldThem) {
    Lua("Fighter(1) Cast(1, 3)");
    EXPECT_EQ(Notices(), "END:1") << "an event that does not hold the section is ended with it";
    EXPECT_EQ(ProbeLog(), "S1 U1 D1");
    Lua("Cast(1, 4)");
    EXPECT_EQ(Notices(), "END:1") << "a record without sections ends inside its start";
    Lua("Cast(1, 6)");
    EXPECT_EQ(Notices(), "END:1") << "an unknown kind is skipped, the rest plays";
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Warning, "Not Found Event 99"), 1);
    EXPECT_EQ(ProbeCount('S', 6), 1);
}

TEST_F(BattleWorld, AFailingEventIsLoggedOnceAndEndedWhileTheCastPlaysOn) {
    Lua("Fighter(1) Cast(1, 11)");
    // The failing event is ended before its neighbour starts, so one bad event cannot hold up the
    // others in the section.
    EXPECT_EQ(ProbeLog(), "S11 U11 D11 S12 U12");
    Frames(4);
    EXPECT_EQ(Notices(), "END:1");
    // Still one error after four more frames, which shows that the ended event is not called
    // again.
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Error, "probe 11 fails"), 1);
}

TEST_F(BattleWorld, ASectionNamingAClipTheFighterLacksKeepsItsLength) {
    Lua("Fighter(1) Cast(1, 10)");
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Warning, "Not Found Event -5"), 1) << "a negative kind reads whole";
    // With no clip to measure, the section's own length counts: it is still open at 0.099 s and
    // over by 0.132 s.
    Frames(3);  // 0.099 s
    EXPECT_EQ(Notices(), "");
    Frames(1);
    EXPECT_EQ(Notices(), "END:1");
}

// The refusals are kept apart: the paused case passes no target, so the dead one cannot be what
// refuses it, and role 99 was never created.
TEST_F(BattleWorld, ACastDecidedOnThisSideNeedsALiveFreeFighter) {
    Lua(R"(
        local zero = Engine.Vector3(0, 0, 0)
        fighter, other = Fighter(1), Fighter(2)
        expectEq(true, fighter.skillControl:UseSkill(7, other, false, zero, zero, 7), "a live fighter casts")
        expectEq(7, fighter.skillControl.CurRuningSkillId, "the running skill")
        expectEq(7, fighter.skillControl.lastSkillId, "the last skill")
        other:DeadImmediately()
        expectEq(false, fighter.skillControl:UseSkill(7, other, false, zero, zero, 7), "not at a dead target")
        fighter.isPause = true
        expectEq(false, fighter.skillControl:UseSkill(7, nil, false, zero, zero, 7), "not while paused")
        expectEq(false, SkillControl.CanUseSkillByRole(99, 7, nil, false), "not by a fighter who is not there")
    )");
}

TEST_F(BattleWorld, TheRecordIsThePlayIdTheSkillIdOrTheFallback) {
    Lua("Fighter(1) Cast(1, 7)");
    EXPECT_EQ(ProbeCount('S', 7), 1);
    // A play id of 0 names no record, so the skill id set by the callback decides.
    Lua("Cast(1, 0, function(d) d.skillId = 7 end)");
    EXPECT_EQ(ProbeCount('S', 7), 2) << "a skill without a row plays the record of its id";
    // No frame has run since the first cast, so it was still playing and the second one stops it.
    EXPECT_EQ(Notices(), "STOP:1");
    Lua("Cast(1, 12345)");
    // Nothing matches 12345, so a warning is logged and the fallback record plays, recognised by
    // its probe 200.
    EXPECT_EQ(ProbeCount('S', 200), 1);
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Warning, "技能不存在\tskillId:12345"), 1);
    EXPECT_EQ(Notices(), "STOP:1");
    Frames(4);
    EXPECT_EQ(Notices(), "END:1") << "the fallback still ends with the fighter's id";
}

TEST_F(BattleWorld, ANewCastStopsTheRunningOneWhichNeverEnds) {
    Lua("Fighter(1) Cast(1, 9)");
    Frames(3);
    Lua("Cast(1, 7)");
    EXPECT_EQ(Notices(), "STOP:1");
    std::string log = ProbeLog();
    // The old cast's events end before the new cast's start, so the two never overlap on one
    // fighter.
    EXPECT_LT(log.find("D9"), log.find("S7")) << log;
    Frames(5);
    EXPECT_EQ(Notices(), "END:1");
    // The stopped event is ended once; the frames after the switch do not end it again.
    EXPECT_EQ(ProbeCount('D', 9), 1);
}

TEST_F(BattleWorld, PlaybackSpeedScalesTheTimeAndAPauseHoldsIt) {
    Lua("fighter = Fighter(1) Cast(1, 9, function(d) d.actOutSpeed = 2 end)");
    Frames(3);
    // A frame of 0.033 s counts as 0.066 s at speed 2, which is two steps: three frames give six,
    // plus the update in the start.
    EXPECT_EQ(ProbeCount('U', 9), 1 + 6) << "two steps a frame at speed 2";
    Lua("GameSceneMgr.SetSkillPause(true, {})");
    Frames(30);
    EXPECT_EQ(ProbeCount('U', 9), 7) << "a paused fighter's timeline gets no time";
    EXPECT_EQ(LuaText("fighter.isPause"), "true");
    Lua("GameSceneMgr.SetSkillPause(false, nil)");
    Frames(1);
    // Two more steps for one frame, 7 to 9: the 30 paused frames left no backlog to catch up on.
    EXPECT_EQ(ProbeCount('U', 9), 9) << "it resumes where it was";
}

// The distance is taken across the ground, on x and z. In the first case the heights differ by
// 30000 and the fighter still stays.
TEST_F(BattleWorld, ACastPutsTheFighterOnItsStartPointOnlyWhenMoreThanOneUnitAway) {
    struct Case {
        const char* at;
        const char* start;
        const char* expected;
    };
    const Case cases[] = {
        {"10.5, 0, 5", "10, -30000, 5", "10.5,5"},  // 0.5 across: stays
        {"12, 0, 5", "10, -30000, 5", "10,5"},      // 2 across: put on the ground there
        {"0, 0, 0", "1, 0, 0", "0,0"},              // exactly 1: stays
        {"0, 0, 0", "1.01, 0, 0", "1.01,0"},        // beyond 1: exactly there
    };
    Lua("fighter = Fighter(1)");
    for (const Case& c : cases) {
        // The two statements need no separator: Lua ends the assignment at the closing bracket,
        // since a name cannot continue the expression.
        Lua(std::string("fighter.transform.position = Engine.Vector3(") + c.at + ")"
            "Cast(1, 7, function(d) d.sPosition = Engine.Vector3(" + c.start + ") end)");
        EXPECT_EQ(LuaText("string.format('%g,%g', fighter.transform.position.x, fighter.transform.position.z)"),
                  c.expected) << c.start;
    }
    // The height gets its own check with a tolerance, because a start point at -30000 is replaced
    // by the ground's height.
    Lua(R"(Cast(1, 7, function(d) d.sPosition = Engine.Vector3(3, -30000, 4) end)
           expectEq(true, math.abs(fighter.transform.position.y) < 0.2, "on the ground"))");
}

TEST_F(BattleWorld, AnActionWithItsOwnCallbackLeavesThePlayerRunning) {
    Lua(R"(
        fighter = Fighter(1)
        ended = 0
        fighter.skillControl:UseSkillAni(7, Engine.Vector3(0, 0, 0), function() ended = ended + 1 end)
    )");
    Frames(4);
    EXPECT_EQ(LuaText("ended"), "1");
    // The action is over and its callback has run once, yet the player counts as running and sends
    // no notice. That is why the next cast reports a stop.
    EXPECT_EQ(LuaText("fighter.skillControl.isRuning"), "true");
    EXPECT_EQ(Notices(), "");
    Lua("Cast(1, 7)");
    EXPECT_EQ(Notices(), "STOP:1");
    // The refused action also ends the cast that was running, so the player is idle afterwards.
    // The raw string passes the \t on for Lua to turn into a tab.
    Lua(R"(expectError("技能播放id不存在\t playID:4242", function() fighter.skillControl:UseSkillAni(4242, Engine.Vector3(0, 0, 0)) end))");
    EXPECT_EQ(LuaText("fighter.skillControl.isRuning"), "false");
    Lua(R"(expectError("技能不存在\tskillId:4243", function() fighter.skillControl:TestStartSkill(4243, nil, Engine.Vector3(0, 0, 0)) end))");
}

// FightSpeed belongs to GameSceneMgr and not to a record, so the script puts it back to 1 at the
// end. CopyTo gives b its own three targets, so a fourth added there leaves a at three, while a
// hit added through b shows up in a.
TEST_F(BattleWorld, FightRecordsCopyTheirListsButShareTheHitList) {
    Lua(R"(
        GameSceneMgr.FightSpeed = 1.5
        local a, b = FightData(), FightData()
        expectEq(1.5, a.actOutSpeed, "a new record takes the fight speed")
        a.tipWords = "a" b.tipWords = "b"
        a:AddTarget(1, false) a:AddTarget(2, false) a:AddTarget(3, false)
        a:AddHitInfoList(1, -5, 1, 0, true)
        a:CopyTo(b)
        expectEq("b", b.tipWords, "the copy keeps its own words")
        b:AddHitInfoList(2, -6, 1, 0, false)
        expectEq(2, a.hitInfoList.Count, "the hit list is shared")
        b:AddTarget(4, false)
        expectEq(3, a.targetList.Count, "the target list is copied")
        a:AddTarget(9, true)
        expectEq(1, a.targetList.Count, "cleared first")
        GameSceneMgr.FightSpeed = 2
        a:Clear()
        expectEq("a", a.tipWords, "Clear keeps the words")
        expectEq(2, a.actOutSpeed, "and takes the speed of the moment")
        expectEq(0, a.hitInfoList.Count + a.targetList.Count + a.skillId, "the rest is cleared")
        local hit = HitPacketData()
        hit.changeHp = -7 hit.isLastHit = true
        hit:FillData(a)
        expectEq(false, hit.isLastHit, "FillData clears the last-hit flag")
        expectEq(-7, hit.changeHp, "and keeps the per-hit change")
        hit.tPosition = Engine.Vector3(1, 2, 3)
        hit:LockTarget(777)
        expectEq(777, hit.targetId, "locked")
        expectEq(2, hit.tPosition.y, "no such fighter: the point stays")
        GameSceneMgr.FightSpeed = 1
    )");
    // Record 2 is the one whose timed section ended between 0.495 s and 0.528 s above.
    EXPECT_EQ(Count(LuaText("tostring(GameSceneMgr.GetSkillActTotalTime(2))"), "0.5"), 1);
}

}  // namespace
}  // namespace mavo::testing
