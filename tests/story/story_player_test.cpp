// The story player through the facade: starts, node timing, skips, the end from every road,
// story mode around a play, and the nodes' call-backs into the player.

#include "core/notice_const.h"
#include "platform/engine/engine.h"
#include "platform/engine/preferences.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "story/plot_records.h"
#include "story/single_story_logic.h"
#include "story_stage.h"

namespace mavo::testing {
namespace {

// Plot 1: five waits of one second. Plot 2: three nodes of no time. Plot 3: nodes that
// notify the scripts (type 11) between waits. Plot 4: no nodes.
constexpr const char* kPlots = R"(
  storys { storyID: 1
    nodeList { nodeID: 1 nodeType: 3 executeTime: 1000 }
    nodeList { nodeID: 2 nodeType: 11 executeTime: 1000 operateNoticeConst {} }
    nodeList { nodeID: 3 nodeType: 11 executeTime: 1000 operateNoticeConst {} }
    nodeList { nodeID: 4 nodeType: 3 executeTime: 1000 }
    nodeList { nodeID: 5 nodeType: 11 executeTime: 1000 operateNoticeConst {} } }
  storys { storyID: 2
    nodeList { nodeID: 1 nodeType: 11 executeTime: 0 operateNoticeConst {} }
    nodeList { nodeID: 2 nodeType: 12 executeTime: -5 }
    nodeList { nodeID: 3 nodeType: 11 executeTime: 0 operateNoticeConst {} } }
  storys { storyID: 3
    nodeList { nodeID: 1 nodeType: 11 executeTime: 500 operateNoticeConst {} }
    nodeList { nodeID: 2 nodeType: 3 executeTime: 500 }
    nodeList { nodeID: 3 nodeType: 11 executeTime: 500 operateNoticeConst {} } }
  storys { storyID: 4 }
)";

// Heard compares whole recorded lines, and the recorder adds a body after the name when there is
// one. This line therefore counts just the notices sent with a null body.
constexpr const char* kNotice = "STORY_OPERATE_NOTICECONST_LUA";

class StoryPlayer : public StoryStage {
protected:
    // The stage must stand before the plots go in: Plots opens the story module, which reads the
    // blob on entering its scene. It then clears toScripts, so a test of this fixture starts
    // counting from zero.
    void SetUp() override {
        StoryStage::SetUp();
        Plots(kPlots);
    }
    // Takes a position in storyList, not a story ID: plot 1 is at 0 and plot 3 at 2. at() throws
    // when the position is out of range.
    SingleStoryLogic& Plot(int index) { return *StoryModuleLogic::ins().storyList.at(static_cast<size_t>(index)); }
    int Notices() const { return Heard(kNotice); }
};

TEST_F(StoryPlayer, APlotWalksItsNodesOnTimersAndEndsOnce) {
    Start(1);
    EXPECT_EQ(Heard("STORY_PLAY_START_WITH_STORYID 1"), 1);
    EXPECT_TRUE(StoryModuleLogic::ins().isRuning());
    EXPECT_EQ(StoryModuleLogic::ins().GetOldStoryId(), 1);
    EXPECT_EQ(Notices(), 0) << "node 2 waits for node 1's second";
    // Seconds turns 1.1 into 33 frames of 1/30 s. The extra tenth carries through the test, so the
    // checks fall at 1.1, 2.1, 4.1 and 5.1 s, clear of the node changes on the whole seconds.
    Seconds(1.1);
    EXPECT_EQ(Notices(), 1);
    Seconds(1);
    EXPECT_EQ(Notices(), 2);
    Seconds(2);
    EXPECT_EQ(Notices(), 3);
    EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 1"), 0) << "the last node still waits its time";
    Seconds(1);
    EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 1"), 1);
    EXPECT_FALSE(StoryModuleLogic::ins().isRuning());
    EXPECT_EQ(Preferences::GetInt("_finishStoryId"), 1);
    // The desk records a request before it looks for the module, so this close is counted although
    // the test made no such screen.
    EXPECT_EQ(desk->Count("StoryMuBuDialogUI close"), 1);
    Seconds(3);
    EXPECT_EQ(Notices(), 3);
    EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 1"), 1);
}

TEST_F(StoryPlayer, NodesOfNoTimeRunAndEndWithinTheStartCall) {
    Start(2);
    EXPECT_EQ(Notices(), 2) << "an unknown node kind only waits, here no time at all";
    // Four lines are the start, the notices of nodes 1 and 3, and the end; node 2 adds none. It is
    // an ASSERT because front() and back() need a filled vector.
    ASSERT_EQ(toScripts.size(), 4u);
    EXPECT_EQ(toScripts.front(), "STORY_PLAY_START_WITH_STORYID 2");
    EXPECT_EQ(toScripts.back(), "STORY_PLAY_END_WITH_STORYID 2");
    EXPECT_EQ(Preferences::GetInt("_finishStoryId"), 2);
    // A second play starts again from the first node.
    Start(2);
    EXPECT_EQ(Notices(), 4);
}

using StoryChain = StoryStage;

TEST_F(StoryChain, ALongChainOfNodesWithoutTimeDoesNotGrowTheStack) {
    std::string plot = "storys { storyID: 9 ";
    // If each node started the next by a nested call, 200000 nodes would need at least as many
    // stack frames.
    for (int i = 1; i <= 200000; ++i) plot += "nodeList { nodeID: " + std::to_string(i) + " nodeType: 3 executeTime: 0 } ";
    Plots(plot + "}");
    Start(9);
    EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 9"), 1);
}

TEST_F(StoryPlayer, StartRequestsThatAreRefusedOrIgnored) {
    Start(1);
    Start(3);
    EXPECT_EQ(popTips, std::vector<std::string>{"当前有剧情在运行，无法执行新剧情"});
    EXPECT_EQ(Heard("STORY_PLAY_START_WITH_STORYID 3"), 0);
    Seconds(1.1);
    EXPECT_EQ(Notices(), 1) << "plot 1 goes on";
    Send("STORY_SKIP_CURR_STORY_TO_CS");  // no command group here: nothing happens
    Send("STORY_MODULE_CLOSE_TO_CS");
    EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 1"), 1);

    Start(4);    // no nodes
    Start(404);  // no such plot
    // The flag is global and outlives this start, so it is set for the one call and put back
    // straight after.
    GameVars::isShieldStory = true;
    Start(3);
    GameVars::isShieldStory = false;
    EXPECT_EQ(Heard("STORY_PLAY_START_WITH_STORYID 4") + Heard("STORY_PLAY_START_WITH_STORYID 3"), 0);
    EXPECT_FALSE(StoryModuleLogic::ins().isRuning());
    EXPECT_EQ(StoryModuleLogic::ins().GetOldStoryId(), 1);
}

TEST_F(StoryPlayer, SkippingToANodeNumberGoesOnFromThereOrEnds) {
    Start(1);
    // The body may be text as well as a number. Node numbers count from 1 and nodeIndex from 0, so
    // node 3 is index 2.
    Send("STORY_SKIP_SINGLE_STORY", Value("3"));
    EXPECT_EQ(Plot(0).nodeIndex, 2);
    EXPECT_EQ(Notices(), 1) << "only node 3 ran; node 2 was passed over";
    Seconds(0.9);
    EXPECT_EQ(Notices(), 1) << "node 1's timer was cancelled";
    // At 1.1 s node 3's own second is over and the plot stands on node 4, index 3.
    Seconds(0.2);
    EXPECT_EQ(Plot(0).nodeIndex, 3) << "timing goes on from node 3";

    for (const Value& bad : {Value(), Value("two"), Value(0), Value(-1)}) Send("STORY_SKIP_SINGLE_STORY", bad);
    EXPECT_EQ(Plot(0).nodeIndex, 3);
    EXPECT_TRUE(Plot(0).isRunning);

    // The plot has five nodes, so 6 points past the last one and ends it.
    Send("STORY_SKIP_SINGLE_STORY", Value(6));
    EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 1"), 1);
    EXPECT_FALSE(Plot(0).isRunning);
}

// A script that answers a node by skipping or closing the plot does so from inside the
// node's start; the walk that started the node must not go on as well.
TEST_F(StoryPlayer, AScriptThatSkipsOrClosesFromANodeGetsOneChainAndOneEnd) {
    struct Case {
        const char* request;
        Value body;
        int noticesAfter;  // node-3 notices heard at the end
    };
    // Plot 3 notifies from nodes 1 and 3. A skip to 3 from node 1's notice leaves both, so 2; a
    // close, or a skip to 9 in a plot of three nodes, ends it after the first, so 1.
    for (const Case& c : {Case{"STORY_SKIP_SINGLE_STORY", Value(3), 2}, Case{"STORY_MODULE_CLOSE_TO_CS", Value(), 1},
                          Case{"STORY_SKIP_SINGLE_STORY", Value(9), 1}}) {
        SCOPED_TRACE(std::string(c.request) + " " + c.body.ToString());
        toScripts.clear();
        bool answered = false;
        // This takes the place of the stage's recorder and must write lines in the same form, or
        // Heard would not match them. It refers to locals of the loop, so it must not be called
        // after the loop.
        HostHooks::sendToScripts = [&](std::string_view name, const Value& body) {
            toScripts.push_back(std::string(name) + (body.IsNull() ? "" : " " + body.ToString()));
            if (name == kNotice && !answered) {
                // Set before the request goes out: a skip to node 3 sends that node's notice from
                // inside Send, and the answer would otherwise repeat without end.
                answered = true;
                Send(c.request, c.body);
            }
        };
        Start(3);
        Seconds(3);
        EXPECT_EQ(Notices(), c.noticesAfter);
        EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 3"), 1);
        EXPECT_EQ(Plot(2).tickId, 0u);
    }
}

TEST_F(StoryPlayer, StoryModeSwitchesCamerasAndRestoresThem) {
    Camera& main = *GameVars::mainCamera;
    const int story = LayerMask::NameToLayer("StoryPlot");
    const int name = LayerMask::NameToLayer("PlayerName");
    const int character = LayerMask::NameToLayer("Character");
    ASSERT_GE(story, 0);
    main.cullingMask = 1 << character;
    MainCamera().SetLocalPosition(Vector3(1, 2, 3));
    std::vector<std::string> facade;
    struct Listener : mvc::SimpleMediator {
        explicit Listener(std::vector<std::string>& seen) : mvc::SimpleMediator("StoryModeListener"), seen(seen) {}
        std::vector<std::string> ListNotificationInterests() const override { return {"MAP_SCENE_ENTER_STORY_MODULE"}; }
        void HandleNotification(const mvc::Notification& n) override { seen.push_back(n.Body().ToString()); }
        std::vector<std::string>& seen;
    };
    AppFacade::instance()->RegisterMediator(Make<Listener>(facade));
    // A light of the scene's characters, switched off: it lights plot characters too, for good.
    Ref<SceneObject> sceneRoot = SceneObject::Create("SceneRoot");
    Ref<SceneObject> lamp = SceneObject::Create("Lamp");
    lamp->transform().SetParent(&sceneRoot->transform(), false);
    Light& light = lamp->AddComponent<Light>();
    light.cullingMask = 1 << character;
    lamp->SetActive(false);

    Start(1);
    EXPECT_EQ(light.cullingMask, (1 << character) | (1 << story));
    EXPECT_EQ(facade, std::vector<std::string>{"True"});
    EXPECT_TRUE(main.cullingMask & (1 << story));
    EXPECT_FALSE(GameVars::uiCamera->cullingMask & (1 << name));
    EXPECT_FALSE(GameVars::fightCamera->cullingMask & (1 << character));
    EXPECT_TRUE(main.renderPostProcessing);
    // Moved during the plot, so that the check of the old position can only pass through a
    // restore.
    MainCamera().SetLocalPosition(Vector3(9, 9, 9));

    // Entering the story module's scene ends any plot.
    module->TriggerEnterScene(10, 0);
    EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 1"), 1);
    EXPECT_EQ(facade, (std::vector<std::string>{"True", "False"}));
    EXPECT_EQ(main.cullingMask, 1 << character);
    EXPECT_TRUE(GameVars::uiCamera->cullingMask & (1 << name));
    EXPECT_FALSE(main.renderPostProcessing);
    EXPECT_EQ(MainCamera().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(light.cullingMask, (1 << character) | (1 << story)) << "lights are not restored";
}

TEST_F(StoryPlayer, DisposingTheModuleClosesThePlot) {
    Start(1);
    module->Dispose();
    EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 1"), 1);
    EXPECT_FALSE(StoryModuleLogic::ins().isRuning());
    // Plot 2 would send its start within this call, so no frames are needed to see that it did not
    // run.
    Send("STORY_START_STIRY_PLOT_GM", Value(2));
    EXPECT_EQ(Heard("STORY_PLAY_START_WITH_STORYID 2"), 0) << "the story notices need the module";
}

}  // namespace
}  // namespace mavo::testing
