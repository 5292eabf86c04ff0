// The animation plot player through its notifications: waits, jumps and loops, starts at a
// node, delayed starts, replacing and stopping plots, the camera's depth and mode, and
// scripts that stop or restart a plot from inside a node's start.

#include <gtest/gtest.h>

#include "anim_stage.h"
#include "core/u_event_dispatcher.h"
#include "story/animation_module_event.h"
#include "story/animation_shake_camera.h"

namespace mavo::testing {
namespace {

// Starts, jumps and stops small plots by notification, moves time on with Seconds() and then
// checks which nodes ran, what the scripts were told and whether the mode was left. The plots come
// from the text that Plots() returns. Within one test the node list and the scripts' notes keep
// growing from plot to plot, so later expectations include earlier plays unless the log is
// cleared. Two kinds of stop are told apart: the event on the animation bus and the notification
// that reaches the Lua notes.
class AnimationPlot : public AnimStage {
protected:
    // Times are in milliseconds; a node with executeTime 0 is passed at once and one with -1 holds
    // the plot until a notification moves it. In plots 2 to 7 the node ids begin with the plot's
    // number, so a node list that spans several plots still shows which one ran.
    std::string Plots() const override {
        return R"(
# A wait, a loop of nodes 2 and 3 taken twice, a node that waits for the scripts, the end.
storys { storyID: 1 trigger { triggerType: 0 }
  nodeList { nodeID: 1 nodeType: 3 executeTime: 100 }
  nodeList { nodeID: 2 nodeType: 3 executeTime: 500 }
  nodeList { nodeID: 3 nodeType: 3 executeTime: 500 jumpNodeId: 2 loopTimes: 2 }
  nodeList { nodeID: 4 nodeType: 3 executeTime: -1 }
  nodeList { nodeID: 5 nodeType: 3 executeTime: 0 } }
# Zero-time nodes: a loop without a count or a time is refused and the plot goes on.
storys { storyID: 2 trigger { triggerType: 0 }
  nodeList { nodeID: 21 nodeType: 3 executeTime: 0 }
  nodeList { nodeID: 22 nodeType: 3 executeTime: 0 }
  nodeList { nodeID: 23 nodeType: 3 executeTime: 0 jumpNodeId: 22 }
  nodeList { nodeID: 24 nodeType: 3 executeTime: 0 } }
# The first node is never a jump target.
storys { storyID: 3 trigger { triggerType: 0 }
  nodeList { nodeID: 31 nodeType: 3 executeTime: 100 }
  nodeList { nodeID: 32 nodeType: 3 executeTime: 100 jumpNodeId: 31 loopTimes: 1 } }
# A long loop of zero-time nodes runs within the start call.
storys { storyID: 4 trigger { triggerType: 0 }
  nodeList { nodeID: 41 nodeType: 3 executeTime: 0 }
  nodeList { nodeID: 42 nodeType: 3 executeTime: 0 }
  nodeList { nodeID: 43 nodeType: 3 executeTime: 0 jumpNodeId: 42 loopTimes: 200000 } }
# A shake that starts a second after its node is reached.
storys { storyID: 5 trigger { triggerType: 0 }
  nodeList { nodeID: 51 nodeType: 3 executeTime: -1 }
  nodeList { nodeID: 52 nodeType: 7 executeTime: -1 delayTime: 1000 shakeCamare { shakeLevel: 100 shakeTime: 5000 } }
  nodeList { nodeID: 53 nodeType: 3 executeTime: 0 } }
# A node whose start reaches a listener that may stop or restart plots.
storys { storyID: 6 trigger { triggerType: 0 }
  nodeList { nodeID: 61 nodeType: 6 executeTime: 300 playVideo { videoUrl: "story_intro" } }
  nodeList { nodeID: 62 nodeType: 3 executeTime: 0 } }
# A node of a kind with an action but without its payload only keeps its time.
storys { storyID: 7 trigger { triggerType: 0 }
  nodeList { nodeID: 71 nodeType: 7 executeTime: 100 }
  nodeList { nodeID: 72 nodeType: 3 executeTime: -1 } }
storys { storyID: 67 trigger { triggerType: 0 } nodeList { nodeID: 1 nodeType: 3 executeTime: -1 } }
storys { storyID: 68 trigger { triggerType: 0 } nodeList { nodeID: 1 nodeType: 3 executeTime: -1 } }
)";
    }

    // Counts matching notes since the test began, so the result adds up over repeated plays of one
    // plot; stoi needs the Lua side to answer with a number.
    int StopsOf(int id) { return std::stoi(LuaText("__count_stops(" + std::to_string(id) + ")")); }
    void SetUp() override {
        AnimStage::SetUp();
        Lua(R"(function __count_stops(id)
            local n = 0
            for _, note in ipairs(notes) do
                if note == "ANIMATION_MODULE_STOP_ANIMATION_WITH_ID " .. id then n = n + 1 end
            end
            return n
        end)");
    }
};

TEST_F(AnimationPlot, WaitsJumpsAndLoopsThenWaitsForTheScripts) {
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(1));
    EXPECT_TRUE(AniCamera().enabled()) << "the mode is entered";
    EXPECT_TRUE(stage->uiAnimation->sceneObject().activeSelf());
    EXPECT_EQ(Executed(), std::vector<int>{1});
    // Nodes 1 to 3 need 100 + 3 * (500 + 500) = 3100 ms, since loopTimes 2 means two jumps back
    // after the first pass; five seconds leave the plot waiting at node 4.
    Seconds(5);
    // The section of nodes 2 and 3 plays three times, then the plot waits at node 4.
    EXPECT_EQ(Executed(), (std::vector<int>{1, 2, 3, 2, 3, 2, 3, 4}));
    ASSERT_NE(Running(), nullptr);
    EXPECT_TRUE(Running()->isRunning);

    std::vector<std::string> busStops;
    UEventDispatcher::EventCallBack listener([&](const UEventData& e) { busStops.push_back(e.data.ToString()); });
    AnimationModuleLogic::aniEventDispatcher().AddEventListener(AnimationModuleEvent::ANIMATION_PLOT_STOP_WITH_ID,
                                                                listener);
    // Node 5 is the last and takes no time, so the jump runs the plot to its end within this call
    // and no Seconds() is needed before the checks.
    SendFromLua("ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID", "{ 5 }");
    EXPECT_EQ(Executed().back(), 5);
    // The jump stops the current nodes first; the end leaves the mode once.
    EXPECT_EQ(busStops, (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Notes(), "ANIMATION_MODULE_STOP_ANIMATION_WITH_ID 1");
    EXPECT_FALSE(AniCamera().enabled());
    EXPECT_FALSE(stage->uiAnimation->sceneObject().activeSelf());
    EXPECT_EQ(Running(), nullptr);

    // Loops are taken afresh on the next play.
    logs.clear();
    // The id is given as text this time and is taken like the number.
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value("1"));
    Seconds(5);
    EXPECT_EQ(Executed(), (std::vector<int>{1, 2, 3, 2, 3, 2, 3, 4}));
}

TEST_F(AnimationPlot, ZeroTimeChainsRunInTheStartCall) {
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(2));
    // Node 23 asks to jump to 22 with neither a count nor a time, which would never end, so the
    // walk goes on to 24 instead.
    EXPECT_EQ(Executed(), (std::vector<int>{21, 22, 23, 24}));
    EXPECT_EQ(Logged(LogLevel::Error,
                     "【Animation Module Loop 】Can't over loop with 0 executeTime !! StoryID : 2 NodeId : 23"),
              1);
    EXPECT_EQ(StopsOf(2), 1);

    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(3));
    Seconds(1);
    EXPECT_EQ(Executed(), (std::vector<int>{21, 22, 23, 24, 31, 32})) << "no jump to the first node";
    EXPECT_EQ(StopsOf(3), 1);

    // 400 000 nodes in one call: a walk that recursed would run out of stack.
    LogEnableVars::enableAnimationModule = false;
    // Node 41 runs once and the pair 42, 43 runs 200001 times, 400003 nodes in all. The module's
    // logging is off for this play, so the result is read from the stop count, not from
    // Executed().
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(4));
    EXPECT_EQ(StopsOf(4), 1);
    EXPECT_EQ(Running(), nullptr);
}

TEST_F(AnimationPlot, StartsAtANodeAndStartsItsActionLate) {
    int busStops = 0;
    UEventDispatcher::EventCallBack listener([&](const UEventData&) { ++busStops; });
    AnimationModuleLogic::aniEventDispatcher().AddEventListener(AnimationModuleEvent::ANIMATION_PLOT_STOP_WITH_ID,
                                                                listener);
    SendFromLua("ANIMATION_MODULE_START_ANIMATION_WITH_ID_INDEX", "{ 5, 52 }");
    EXPECT_EQ(busStops, 1) << "a start from a later node stops what plays first";
    EXPECT_EQ(Executed(), std::vector<int>{52});
    // The looks at 0.9 s and 1.1 s lie on either side of the 1000 ms delay; the shake lasts 5000
    // ms and so is still on at the second one.
    Seconds(0.9);
    EXPECT_FALSE(stage->shakeCamera->isShaking);
    Seconds(0.2);
    EXPECT_TRUE(stage->shakeCamera->isShaking) << "the action starts a second after the node";

    // A start at a node the plot lacks is refused and leaves the mode.
    SendFromLua("ANIMATION_MODULE_START_ANIMATION_WITH_ID_INDEX", "{ 5, 42 }");
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(AniCamera().enabled());
    EXPECT_EQ(StopsOf(5), 1);
}

TEST_F(AnimationPlot, AJumpWithTheClearFlagCancelsTheTargetsDelayedStart) {
    SendFromLua("ANIMATION_MODULE_START_ANIMATION_WITH_ID_INDEX", "{ 5 }");
    EXPECT_EQ(Executed(), std::vector<int>{51}) << "no start node: the first";
    // The second entry is the clear flag: node 52 still runs and is listed, but its shake, due
    // after 1000 ms, is dropped, so nothing shakes two seconds later.
    SendFromLua("ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID", "{ 52, true }");
    Seconds(2);
    EXPECT_FALSE(stage->shakeCamera->isShaking);
    EXPECT_TRUE(Running()->delayIds.empty());

    SendFromLua("ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID", "{ 99 }");
    EXPECT_TRUE(Running()->isRunning) << "an unknown node id is ignored";
    EXPECT_EQ(Running()->nodeIndex, 1);
    SendFromLua("ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID", "{ 53 }");
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Executed(), (std::vector<int>{51, 52, 53}));
}

TEST_F(AnimationPlot, AStartReplacesThePlotAndAnUnknownIdLeavesTheMode) {
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(1));
    // The marker goes in after plot 1 has started, so the order of the notes proves that its stop
    // came from the second start.
    Lua("notes[#notes + 1] = 'marker'");
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(5));
    // The first plot's end reaches the scripts before the second one starts.
    EXPECT_EQ(Notes(), "marker; ANIMATION_MODULE_STOP_ANIMATION_WITH_ID 1");
    EXPECT_EQ(Executed(), (std::vector<int>{1, 51}));
    EXPECT_TRUE(AniCamera().enabled());
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->animationId(), 5);

    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(999));
    EXPECT_EQ(Logged(LogLevel::Warning, "[Animation Module] Play Animation Error : No Such Animation with id : 999"), 1);
    EXPECT_EQ(StopsOf(5), 1);
    EXPECT_FALSE(AniCamera().enabled());
    EXPECT_EQ(Running(), nullptr);

    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(1));
    Send("ANIMATION_MODULE_QUIT_ANIMATION");
    // The count for plot 1 runs through the whole test: one end from its replacement by plot 5,
    // one from this quit and, further down, one from the stop by id.
    EXPECT_EQ(StopsOf(1), 2);
    EXPECT_FALSE(AniCamera().enabled());
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(1));
    Send("ANIMATION_MODULE_STOP_ANIMATION_WITH_ID", Value(1));
    EXPECT_EQ(StopsOf(1), 3);
    EXPECT_EQ(Running(), nullptr);
    Seconds(3);
    EXPECT_EQ(StopsOf(1), 3) << "a stopped plot has no timer left";
}

TEST_F(AnimationPlot, PlotsSixtySevenAndSixtyEightDrawBelow) {
    // The order matters: plot 1 comes after 68, so its depth of 1 shows that the -1 of the plot
    // before does not stay on the camera.
    const std::pair<int, float> cases[] = {{67, -1}, {68, -1}, {1, 1}, {5, 1}};
    for (const auto& [plot, depth] : cases) {
        SendFromLua("ANIMATION_MODULE_START_ANIMATION_WITH_ID_INDEX", "{ " + std::to_string(plot) + " }");
        EXPECT_EQ(AniCamera().depth, depth) << "plot " << plot;
    }
}

TEST_F(AnimationPlot, AScriptThatStopsFromANodesStartGetsOneEnd) {
    // The hook is called while node 61 is starting, so this stop arrives in the middle of the
    // outer start call. When the node's start returns, the outer walk must notice that its plot
    // has gone and neither end it again nor run node 62.
    modules->onRequest = [this](const std::string& request) {
        if (request == "StoryVideoPlayerUI open") Send("ANIMATION_MODULE_STOP_ANIMATION_WITH_ID", Value(6));
    };
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(6));
    Seconds(1);
    EXPECT_EQ(StopsOf(6), 1);
    EXPECT_EQ(Executed(), std::vector<int>{}) << "the stopped walk goes no further";
    EXPECT_EQ(Running(), nullptr);
    EXPECT_FALSE(AniCamera().enabled());
}

TEST_F(AnimationPlot, AScriptThatRestartsFromANodesStartOwnsTheTiming) {
    modules->onRequest = [this](const std::string& request) {
        if (request == "StoryVideoPlayerUI open") {
            modules->onRequest = nullptr;
            Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(1));
        }
    };
    // Plot 1 is started from inside this call. Once control is back, the walk of plot 6 must
    // neither set its 300 ms wait nor move on, or plot 1 would be advanced by a timer that is not
    // its own.
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(6));
    Seconds(5);
    EXPECT_EQ(StopsOf(6), 1);
    EXPECT_EQ(Executed(), (std::vector<int>{1, 2, 3, 2, 3, 2, 3, 4})) << "node 62 never runs";
    EXPECT_EQ(Running()->animationId(), 1);
    EXPECT_TRUE(AniCamera().enabled());
}

TEST_F(AnimationPlot, ANodeThatFailsIsReportedAndThePlotGoesOn) {
    // The exception leaves the start of node 61. It is logged with plot id, node id and text, and
    // the node still counts as run, with node 62 following it.
    modules->onRequest = [](const std::string&) { throw std::runtime_error("no such module"); };
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(6));
    EXPECT_EQ(Logged(LogLevel::Exception, "[Animation Module] animation 6 node 61 failed: no such module"), 1);
    Seconds(1);
    EXPECT_EQ(Executed(), (std::vector<int>{61, 62}));
    EXPECT_EQ(StopsOf(6), 1);
}

TEST_F(AnimationPlot, ANodeWithoutItsPayloadOnlyKeepsItsTime) {
    // Node 71 has the type of the shake node 52 but no shakeCamare block, so no action starts;
    // after its 100 ms the plot moves to 72 and waits there.
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(7));
    Seconds(0.5);
    EXPECT_EQ(Executed(), (std::vector<int>{71, 72}));
    EXPECT_FALSE(stage->shakeCamera->isShaking);
    EXPECT_EQ(Logged(LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace mavo::testing
