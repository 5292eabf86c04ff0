// The sample game's battle demo: two teams cast every skill of the sample's table, at the
// normal speed and at double speed across a pause.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle_world.h"

namespace mavo::testing {
namespace {

class BattleDemo : public BattleWorld {
protected:
    BattleDemo() : BattleWorld(1.0 / 30, {"sample/base", "sample/game"}) {}
    void SetUp() override {
        BattleWorld::SetUp();
        std::ifstream file(SourceRoot() / "sample/game/Lua/demos/battle.lua");
        std::stringstream text;
        text << file.rdbuf();
        game_->Lua("__demo = [==[" + text.str() + "]==] package.preload['demos.battle'] = loadstring(__demo, 'demos.battle')");
    }
    // Frames until the demo is done, at most `limit`; how many it took.
    int FramesUntilDone(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (LuaText("tostring(Demo.done)") == "true") return frame;
        }
        return -1;
    }
};

TEST_F(BattleDemo, BothTeamsCastEverySkillOfTheTableInTwoRounds) {
    Lua("Demo = require 'demos.battle' Demo.Start()");
    ASSERT_GT(FramesUntilDone(3000), 0) << LuaText("table.concat(Demo.log, ' ')");
    Lua(R"lua(
        local skills = Demo.Skills()
        expectEq(true, #skills >= 4, "the sample's own skills at least")
        -- Ends of the teams' own casts: a temporary fighter a skill makes ends its own cast too.
        local team = {}
        for _, side in ipairs(Demo.teams) do for _, id in ipairs(side) do team[id] = true end end
        local casts, ends, hits, stops = {}, 0, 0, 0
        for _, line in ipairs(Demo.log) do
            local kind, a, b = line:match("^(%a+):?(%d*):?(%-?%d*)")
            if kind == "cast" then casts[tonumber(b)] = (casts[tonumber(b)] or 0) + 1 end
            if kind == "end" and team[tonumber(a)] then ends = ends + 1 end
            if kind == "hit" then hits = hits + 1 end
            if kind == "stop" then stops = stops + 1 end
        end
        for _, skill in ipairs(skills) do expectEq(2, casts[skill], "skill " .. skill .. " cast once a round") end
        expectEq(2 * #skills, ends, "every cast ends")
        expectEq(0, stops, "none is cut off")
        expectEq(true, hits > 0, "hits are reported")
        expectEq("done", Demo.log[#Demo.log], "the fight ends")
        expectEq(1, GameSceneMgr.FightSpeed, "the speed is back")
    )lua");
}

TEST_F(BattleDemo, TheFastRoundIsQuickerButHeldByItsPause) {
    Lua(R"(
        Demo = require 'demos.battle'
        Demo.rounds = { 1 }
        Demo.Start()
    )");
    int slow = FramesUntilDone(3000);
    ASSERT_GT(slow, 0);
    Lua("Demo.rounds = { 2 } Demo.Start()");
    int fast = FramesUntilDone(3000);
    ASSERT_GT(fast, 0);
    // Half the time at double speed, plus the half second (15 frames) of the pause.
    EXPECT_LT(fast, slow);
    EXPECT_GE(fast, slow / 2 + 10) << slow << " " << fast;
}

}  // namespace
}  // namespace mavo::testing
