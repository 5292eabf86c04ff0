// Scripts that act in the middle of a step: a hit or probe notice whose handler stops,
// restarts or kills the fighter that is playing. The step is abandoned, every event gets
// its `Done` exactly once, and the event that was running goes back to its pool only after
// its call returned. The seeded script at the end does all of it at random.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "battle/skill_manager.h"
#include "battle_world.h"

namespace mavo::testing {
namespace {

// Every use of an event object runs from one start to one end: no object starts while it
// is live, and none ends twice. Returns what broke the rule, or "".
std::string UsesEndOnce(bool allEnded) {
    std::map<const ProbeEvent*, bool> live;
    for (const ProbeEvent::Entry& e : ProbeEvent::log) {
        bool& on = live[e.self];
        if (e.what == 'S') {
            if (on) return "started while live: " + std::to_string(e.label);
            on = true;
        } else if (e.what == 'D') {
            if (!on) return "ended twice: " + std::to_string(e.label);
            on = false;
        } else if (!on) {
            return "updated after its end: " + std::to_string(e.label);
        }
    }
    if (allEnded) {
        for (const auto& [self, on] : live) {
            if (on) return "never ended";
        }
    }
    return "";
}

class Reentry : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        // The probe labelled 1 of record 5 tells the scripts at every update; the third
        // notice comes in the middle of the second frame's step, before probe 2 ticks.
        Lua(R"(
            fighter = Fighter(1)
            Fighter(7, 2, 3, 0) Fighter(8, 2, 3, 3)
            probes = 0
            Handlers = { PROBE = function() probes = probes + 1 if probes == 3 and Act then Act() end end }
        )");
    }
    const ProbeEvent* RunningAtThirdNotice() {
        int hooks = 0;
        for (const ProbeEvent::Entry& e : ProbeEvent::log) {
            if (e.what == 'U' && e.label == 1 && ++hooks == 3) return e.self;
        }
        return nullptr;
    }
};

TEST_F(Reentry, AStopFromAHandlerAbandonsTheStep) {
    Lua("Act = function() fighter.skillControl:TryInterruptSkill() end Cast(1, 5)");
    EXPECT_EQ(ProbeLog(), "S1 U1 S2 U2");
    Frames(2);
    EXPECT_EQ(ProbeLog(), "S1 U1 S2 U2 U1 U2 U1 D1 D2") << "probe 2 does not tick after the stop";
    Frames(10);
    EXPECT_EQ(Notices(), "STOP:1");
    EXPECT_EQ(UsesEndOnce(true), "");
    const ProbeEvent* running = RunningAtThirdNotice();
    const ActionEventClass* probe = SkillManager::InstalledClass(static_cast<int>(ActionEventKind::AnimationSpeed));
    EXPECT_EQ(SkillManager::ins().IdleCount(probe), 2) << "both back in the pool, once";
    Lua("Act = nil Cast(1, 5)");
    // The running probe was pooled after its call returned, so after probe 2.
    EXPECT_EQ(ProbeEvent::log[ProbeEvent::log.size() - 2].self, running);
}

TEST_F(Reentry, ARestartFromAHandlerNeverTakesTheRunningEvent) {
    Lua("Act = function() Cast(1, 5) end Cast(1, 5)");
    Frames(2);
    const ProbeEvent* running = RunningAtThirdNotice();
    ASSERT_NE(running, nullptr);
    // After the third notice: the old cast ends, the new one starts inside the handler.
    std::string log = ProbeLog();
    EXPECT_EQ(log.substr(log.find("U1 U2 U1 D1 D2")), "U1 U2 U1 D1 D2 S1 U1 S2 U2") << log;
    for (size_t i = ProbeEvent::log.size() - 4; i < ProbeEvent::log.size(); ++i) {
        EXPECT_NE(ProbeEvent::log[i].self, running) << "the running event is still in its call";
    }
    EXPECT_EQ(Notices(), "STOP:1");
    Frames(40);
    EXPECT_EQ(Notices(), "END:1") << "the new cast plays to its end";
    EXPECT_EQ(UsesEndOnce(true), "");
}

TEST_F(Reentry, KillingTheFighterFromAHandlerEndsEverythingOnce) {
    struct Case {
        const char* act;
        const char* notices;
    };
    const Case cases[] = {
        {"fighter:DeadImmediately()", "STOP:1"},
        {"AppFacade.instance:SendNotification('SC_REMOVE_PLAYER_TO_SCENE', 1)", "STOP:1"},
        {"SceneCharacterInfoToLua.ClearAllCharacter()", "STOP:1"},
    };
    for (const Case& c : cases) {
        ProbeEvent::log.clear();
        Lua(std::string("probes = 0 fighter = Fighter(1) Act = function() ") + c.act + " end Cast(1, 5)");
        Frames(6);
        std::string n = Notices();
        EXPECT_EQ(n.find("END"), std::string::npos) << c.act;
        EXPECT_NE(n.find(c.notices), std::string::npos) << c.act << ": " << n;
        EXPECT_EQ(UsesEndOnce(true), "") << c.act << ": " << ProbeLog();
    }
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Error, "action event"), 0);
}

TEST_F(Reentry, AHitHandlerThatStopsTheCastSeesNoFurtherHit) {
    Lua(R"(
        Handlers.HIT = function() fighter.skillControl:TryInterruptSkill() end
        Cast(1, 22001, function(d)
            d:AddTarget(7, false) d:AddHitInfoList(7, -30, 1, 0, false)
            d:AddTarget(8, false) d:AddHitInfoList(8, -30, 1, 0, false)
        end)
    )");
    Frames(30);
    EXPECT_EQ(Notices(), "HITSTART:5 HIT:7:-10 STOP:1");
}

// The same from the first update of a hit event, inside the step that creates it: every
// target is due at once, hit last to first, and the first hit's handler ends the cast.
TEST_F(Reentry, AHitHandlerInTheCreatingStepCutsTheNewEventOff) {
    struct Case {
        const char* act;
        const char* notices;  // "" when only the absence of later hits is checked
    };
    const Case cases[] = {
        {"fighter.skillControl:TryInterruptSkill()", "HITSTART:9 HIT:9:-5L STOP:1"},
        {"Cast(1, 22002, function(d) d:AddTarget(55, false) d:AddHitInfoList(55, -2, 1, 0, false) end)",
         "HITSTART:9 HIT:9:-5L STOP:1 HITSTART:9 HIT:55:-1L END:1"},
        {"fighter:DeadImmediately()", ""},
    };
    Lua("Fighter(9, 2, 6, 0)");
    for (const Case& c : cases) {
        Notices();
        Lua(std::string("Handlers.HIT = function() Handlers.HIT = nil ") +
            c.act + R"( end
            Cast(1, 22002, function(d)
                for _, id in ipairs({ 7, 8, 9 }) do d:AddTarget(id, false) d:AddHitInfoList(id, -10, 1, 0, false) end
            end)
        )");
        Frames(10);
        std::string n = Notices();
        if (*c.notices) {
            EXPECT_EQ(n, c.notices) << c.act;
        }
        EXPECT_EQ(n.find("HIT:8"), std::string::npos) << c.act << ": " << n;
        EXPECT_EQ(n.find("HIT:7"), std::string::npos) << c.act << ": " << n;
    }
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Error, "action event"), 0);
}

// Casts, stops, pauses, kills and map clears at random, between frames and from inside the
// handlers of every notice, on a fixed seed: nothing fails, and every event ends once.
TEST_F(Reentry, ASeededScriptOfCastsStopsPausesKillsAndClearsRunsClean) {
    for (int seed : {1, 7, 23}) {
        ProbeEvent::log.clear();
        Lua("math.randomseed(" + std::to_string(seed) + ")" + R"(
            local ids = { 1, 2, 3, 4 }
            local records = { 1, 2, 3, 4, 5, 6, 7, 9, 200, 22001, 22002, 22003, 22004, 4242 }
            local function Alive(id)
                local f = SceneCharacterInfoToLua.GetFightCharacter(id)
                if f ~= nil and not IsNull(f) and not f.isDead then return f end
            end
            local function Ensure(id)
                return Alive(id) or Fighter(id, id % 2 + 1, id * 2, 0)
            end
            function RandomAct(depth)
                local roll = math.random(100)
                local id = ids[math.random(#ids)]
                if roll <= 40 then
                    Ensure(id)
                    Cast(id, records[math.random(#records)], function(d)
                        for _, t in ipairs(ids) do
                            d:AddTarget(t, false) d:AddHitInfoList(t, -math.random(1000), 1, 0, false)
                        end
                        d.actOutSpeed = math.random(0, 3)
                    end)
                elseif roll <= 55 then
                    local f = Alive(id) if f then f.skillControl:TryInterruptSkill() end
                elseif roll <= 65 then
                    GameSceneMgr.SetSkillPause(math.random(2) == 1, { ids[math.random(#ids)] })
                elseif roll <= 72 then
                    local f = Alive(id) if f then f:DeadImmediately() end
                elseif roll <= 78 then
                    AppFacade.instance:SendNotification("SC_REMOVE_PLAYER_TO_SCENE", id)
                elseif roll <= 81 then
                    SceneCharacterInfoToLua.ClearAllCharacter()
                elseif roll <= 86 then
                    GameSceneMgr.SetInterruptSkill({})
                elseif roll <= 90 then
                    local f = Alive(id) if f then f.skillControl:NowFinish() end
                end
            end
            local function FromHandler() if math.random(100) <= 30 then RandomAct() end end
            Handlers = { HIT = FromHandler, HITSTART = FromHandler, END = FromHandler, STOP = FromHandler,
                         PROBE = FromHandler }
            for _, id in ipairs(ids) do Ensure(id) end
        )");
        for (int frame = 0; frame < 150; ++frame) {
            Lua("for i = 1, math.random(0, 3) do RandomAct() end");
            Frames(1);
        }
        Lua("Handlers = nil SceneCharacterInfoToLua.ClearAllCharacter()");
        Frames(3);
        EXPECT_EQ(UsesEndOnce(true), "") << "seed " << seed;
    }
    // No event failed, no handler's script failed, nothing touched a destroyed object (the
    // start-up's own complaints about the content this package lacks aside).
    for (const char* failure : {"action event", "harness:", "stack traceback", "destroyed", "null"}) {
        EXPECT_EQ(CountLogLines(logs_, LogLevel::Error, failure), 0) << failure;
    }
}

}  // namespace
}  // namespace mavo::testing
