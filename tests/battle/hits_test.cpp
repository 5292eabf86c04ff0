// The hit event from scripts: how a cast's hit list is split into timed hits, what each
// hit tells the scripts, and how a hit is presented.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_links.h"
#include "battle_world.h"
#include "config/config_row_utils.h"
#include "core/u_event_dispatcher.h"
#include "effects/effect_manager.h"
#include "effects/effect_thing.h"
#include "scene/base_scene_logic.h"

namespace mavo::testing {
namespace {

class Hits : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        BattleLinks::showHurtNumber = [this](bool isSelf, const std::string& text, Vector3, int32_t hurtType, float,
                                             uint32_t ownerId, int32_t direction) {
            numbers.push_back(std::to_string(ownerId) + ":" + text + ":" + std::to_string(hurtType) +
                              (isSelf ? ":self" : "") + ":" + std::to_string(direction));
        };
        onSkillHit.Add(this, &Hits::CountSceneHit);
        BaseSceneLogic::sceneEventDispatcher().AddEventListener(BaseSceneLogic::Event_SkillHit, onSkillHit);
        Lua(R"(
            Fighter(1, 1, 0, 0) Fighter(7, 2, 3, 0) Fighter(8, 2, 3, 3)
            function HitCast(playID, hits, speed)
                return Cast(1, playID, function(d)
                    for _, h in ipairs(hits) do
                        d:AddTarget(h[1], false)
                        d:AddHitInfoList(h[1], h[2], h[3] or 1, 0, false)
                    end
                    d.actOutSpeed = speed or 1
                end)
            end
        )");
    }
    void TearDown() override {
        // No map entry ends this fixture's fight, so nothing else takes its listener away.
        BaseSceneLogic::sceneEventDispatcher().RemoveEventListener(BaseSceneLogic::Event_SkillHit, onSkillHit);
        BattleLinks::showHurtNumber = nullptr;
        BattleWorld::TearDown();
    }
    /// The notices of each frame, "frame:notices" for frames that have any.
    std::string NoticesByFrame(int frames) {
        std::string out;
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1);
            std::string n = Notices();
            if (!n.empty()) out += " " + std::to_string(frame) + ":" + n;
        }
        return out;
    }

    void CountSceneHit(const UEventData&) { ++sceneHits; }

    std::vector<std::string> numbers;
    int sceneHits = 0;
    UEventDispatcher::EventCallBack onSkillHit;
};

TEST_F(Hits, EachTargetsChangeIsSplitSpacedAndTheLastHitOfTheCastMarked) {
    Lua("HitCast(22001, {{7, -1000}, {8, -500}})");
    EXPECT_EQ(Notices(), "HITSTART:5 HIT:7:-333") << "the first target's first hit comes in the creating step";
    // One step a frame; 0.2 s between hits is 7 steps, and the second target is due in the
    // first step past 0.1 s (0.132 s). Its final hit is past the threshold: the cast's last.
    EXPECT_EQ(NoticesByFrame(20), " 4:HIT:8:-166 7:HIT:7:-333 11:HIT:8:-166 14:HIT:7:-333 18:HIT:8:-166L END:1");
    EXPECT_EQ(numbers.size(), 6u);
    EXPECT_EQ(numbers.front(), "7:-333:1:1") << "an enemy's number, pushed right";
    EXPECT_EQ(sceneHits, 6);
}

TEST_F(Hits, SectionsSharesAndSpeedsChangeTheSplit) {
    struct Case {
        int playID;
        int change;
        float speed;
        const char* first;  // notices of the cast's start
    };
    const Case cases[] = {
        {22002, -999, 1, "HITSTART:9 HIT:7:-499L END:1"},  // half of it; the later record of the id holds
        {22004, -5, 1, "HITSTART:0 HIT:7:-2"},        // two hits, truncated toward zero
        {22004, 16777217, 1, "HITSTART:0 HIT:7:8388608"},
    };
    for (const Case& c : cases) {
        Lua("HitCast(" + std::to_string(c.playID) + ", {{7, " + std::to_string(c.change) + "}}, " +
            std::to_string(c.speed) + ")");
        std::string n = Notices();
        EXPECT_EQ(n.substr(n.find("HITSTART")), c.first) << c.playID;
    }
    Lua("HitCast(22002, {{7, 33554434}})");
    EXPECT_EQ(numbers.back(), "7:16777217:1:1") << "a number is printed from the integer, not through a float";
}

TEST_F(Hits, TargetsAreSpacedByTheirDelayOverThePlaybackSpeed) {
    Lua("HitCast(22004, {{7, -10}, {8, -10}}, 2)");
    EXPECT_EQ(Notices(), "HITSTART:0 HIT:7:-5");
    // 0.05 s apart at speed 2 is 0.025 s of section time: the very next step.
    EXPECT_EQ(Notices(), "");
    Frames(1);
    EXPECT_EQ(Notices(), "HIT:8:-5");

    // One hit each, 0.2 s apart: between two targets the event waits on the later ones,
    // hitting nobody, until the first step at or past each one's delay.
    Lua("HitCast(22005, {{7, -10}, {8, -10}, {55, -10}})");
    EXPECT_EQ(Notices(), "STOP:1 HITSTART:0 HIT:7:-10") << "the cast before is cut off";
    EXPECT_EQ(NoticesByFrame(15), " 7:HIT:8:-10 13:HIT:55:-10L END:1");
}

TEST_F(Hits, ACastWhoseTargetsTheScriptsTakeAwayEndsItsWaitingHitsInTheNextStep) {
    // Waiting on the third target (due at 0.4 s) the event still looks at the cast in every
    // step: once both of its target lists are empty it ends, hitting no one.
    Lua("HitCast(22005, {{7, -10}, {8, -10}, {55, -10}})");
    EXPECT_EQ(Notices(), "HITSTART:0 HIT:7:-10");
    EXPECT_EQ(NoticesByFrame(8), " 7:HIT:8:-10");
    Lua(R"(
        local cast = SceneCharacterInfoToLua.GetFightCharacter(1).skillControl.helpFightData
        cast.targetList:Clear()
        cast.ownTargetList:Clear()
    )");
    EXPECT_EQ(NoticesByFrame(10), " 1:END:1");
}

TEST_F(Hits, WithoutTargetsOrFightersTheHitsAreReportedOrNotAsTheyStand) {
    Lua("Cast(1, 22001, function(d) d:AddHitInfoList(7, -10, 1, 0, false) end)");
    EXPECT_EQ(Notices(), "HITSTART:5 END:1") << "no target ids: the event ends, presenting nothing";
    Frames(30);
    EXPECT_EQ(Notices().find("HIT:"), std::string::npos);

    Lua("HitCast(22002, {{55, -10}})");
    EXPECT_EQ(Notices(), "HITSTART:9 HIT:55:-5L END:1") << "a missing target is still reported";
    EXPECT_EQ(sceneHits, 0);
    EXPECT_TRUE(numbers.empty());

    Lua("HitCast(22002, {{7, 40}})");
    EXPECT_EQ(numbers.back(), "7:20:1:1") << "a heal shows its number";
    EXPECT_EQ(sceneHits, 1);
}

TEST_F(Hits, AHitShowsTheHitEffectsOfItsSkillsGroupOnTheTarget) {
    // The row of the scripts' skill table, as read once: hit group 1 shows effects 501 and 502.
    auto skill = Make<SkillItemData>();
    skill->id = 77;
    skill->table_hit_effect_cfg[1] = {501, 502};
    SkillUtil::cache[77] = skill;
    Lua(R"(
        Cast(1, 22002, function(d)
            d.skillId = 77
            d.showHitEffect = true
            d:AddTarget(7, false)
            d:AddHitInfoList(7, -10, 1, 1, false)
        end)
    )");
    int sparks = 0;
    for (const Handle<EffectThing>& effect : EffectManager::ins().activeEffectList) {
        if (effect && effect->GetCacheKey() == "hit/fx_spark") ++sparks;
    }
    EXPECT_EQ(sparks, 1) << "row 501 on the target";
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Error, "特效未找到_effectId:502"), 1) << "a missing row is logged";
    Lua("Cast(1, 22002, function(d) d.skillId = 77 d:AddTarget(7, false) d:AddHitInfoList(7, -10, 1, 1, false) end)");
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Error, "特效未找到_effectId:502"), 1) << "no effects unless the cast shows them";
}

TEST_F(Hits, HitsCarryNoTipWordsUntilTheScriptsGiveSome) {
    Lua(R"(
        expectEq("nil", type(FightData().tipWords), "a new cast has no words")
        expectEq("nil", type(HitPacketData().tipWords), "nor a new hit")
        seen = {}
        Handlers = { HIT = function(hit) seen[#seen + 1] = tostring(hit.tipWords) end }
        HitCast(22002, {{7, -10}})
        local player = SceneCharacterInfoToLua.GetFightCharacter(1).skillControl
        player.helpFightData.tipWords = "暴击"
        HitCast(22002, {{7, -10}})
        player.helpFightData.tipWords = nil
        HitCast(22002, {{7, -10}})
        Handlers = nil
    )");
    EXPECT_EQ(LuaText("table.concat(seen, ' ')"), "nil 暴击 nil");
}

TEST_F(Hits, OnlyTheHitsOfTheLastHitEventCountAsTheCastsLast) {
    Lua("HitCast(22003, {{7, -10}})");
    std::string n = NoticesByFrame(30);
    EXPECT_NE(n.find("HIT:7:-10 "), std::string::npos) << n;
    EXPECT_NE(n.find("HIT:7:-10L"), std::string::npos) << n;
    EXPECT_LT(n.find("HIT:7:-10 "), n.find("HIT:7:-10L")) << n;
}

}  // namespace
}  // namespace mavo::testing
