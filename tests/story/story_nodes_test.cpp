// The story node actions and the story stage, each through a plot that the facade starts:
// plot characters and effects, dialogs and their screens, the camera, the shake, the UI
// layers, and what disposal closes.

#include "character/base_character.h"
#include "character/character_info.h"
#include "character/fighter_kinds.h"
#include "platform/engine/engine.h"
#include "platform/graphics/camera.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_tweener.h"
#include "render/camera_field_view.h"
#include "story/plot_records.h"
#include "story/single_story_logic.h"
#include "story/story_node_actions.h"
#include "story/story_screens.h"
#include "story/story_shake_camera.h"
#include "story/story_things_container.h"
#include "story_stage.h"

namespace mavo::testing {
namespace {

// Each test writes a small plot as text, starts it and steps time to look at the stage between
// nodes. A node's executeTime is how long, in milliseconds, the plot stays on it before the next
// one runs. Nodes with 0 therefore run within Start together with the first node that waits, and
// the plot ends when the last node's time is over.
class StoryNodes : public StoryStage {
protected:
    void SetUp() override {
        StoryStage::SetUp();
        // Template 501 is the one the plots here make their characters from. The base SetUp runs
        // first, since it prepares the stage this builds on.
        HeroTemplates(R"(dataList { id: 501 name: "guard" headY: 2 modelId: "guard" aniId: "guard" })");
    }
    // Gives null when the stage has no character under the id, which is how the tests see a
    // removal.
    BaseCharacter* Actor(int id) const { return module->GetObject(id); }
    // Flattens the data sent with one desk request into text, so that a whole argument list can be
    // compared at once. Items are joined with "|" and a nested list is written in brackets: a list
    // of 1.5, "Hi" and the list 1, 2 gives "1.5|Hi|[1,2]". Data that is no list gives "null". The
    // index is the request's place in desk->requests, and at() throws when it is out of range.
    std::string DataText(size_t request) const {
        auto* list = desk->data.at(request).As<ListBase>();
        if (!list) return "null";
        std::string out;
        for (int i = 0; i < list->Count(); ++i) {
            const Value item = list->GetValue(i);
            std::string text = item.ToString();
            // One level of nesting is unfolded; a list inside a nested list would be written by
            // its own ToString.
            if (auto* nested = item.As<ListBase>()) {
                text = "[";
                for (int j = 0; j < nested->Count(); ++j) text += (j ? "," : "") + nested->GetValue(j).ToString();
                text += "]";
            }
            out += (i ? "|" : "") + text;
        }
        return out;
    }
};

TEST_F(StoryNodes, PlotCharactersAreBornOnTheStageAndLeaveWithStoryMode) {
    // Nodes 1 to 5 run within Start, as the first four take no time. Node 5 holds the plot until 1
    // s, node 6 then removes character 12, and the plot ends at 2 s. Node 6 says object type 12
    // while the character was made as type 5, so the removal does not depend on the same type
    // being given.
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 11 objectType: 11 tempID: 501 objectName: "Aria" bornPos: [1, 0, 2] bornDirY: 90 } }
      nodeList { nodeID: 2 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 12 objectType: 5 tempID: 501 bornPos: [4, 5] baseScale: 2 } }
      nodeList { nodeID: 3 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 13 objectType: 3 tempID: 501 } }
      nodeList { nodeID: 4 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 14 objectType: 12 tempID: 999 } }
      nodeList { nodeID: 5 nodeType: 3 executeTime: 1000 }
      nodeList { nodeID: 6 nodeType: 2 executeTime: 1000 operateObject { operateType: 2 objectID: 12 objectType: 12 } } })");
    Start(1);
    BaseCharacter* aria = Actor(11);
    ASSERT_NE(aria, nullptr);
    EXPECT_NE(dynamic_cast<DummyCharacter*>(aria), nullptr);
    EXPECT_EQ(aria->info->name, "Aria");
    EXPECT_EQ(aria->transform().localPosition(), Vector3(1, 0, 2));
    EXPECT_NEAR(aria->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(aria->sceneObject().layer(), LayerMask::NameToLayer("StoryPlot"));
    EXPECT_EQ(aria->transform().parent(), module->ThingsContainer()->thingContainer.Get());
    EXPECT_EQ(aria->info->baseScale, 1) << "no scale given: 1";

    BaseCharacter* two = Actor(12);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->transform().localPosition(), Vector3()) << "two numbers are no position";
    EXPECT_EQ(two->info->baseScale, 2);
    EXPECT_EQ(Actor(13), nullptr) << "object type 3 is no plot character";
    EXPECT_EQ(Actor(14), nullptr) << "no hero template 999";

    // Just past node 6 at 1 s; the next step reaches 2.2 s, past the plot's end.
    Seconds(1.1);
    EXPECT_EQ(Actor(12), nullptr) << "removed by the remove node";
    EXPECT_NE(Actor(11), nullptr);
    Seconds(1.1);
    EXPECT_EQ(Actor(11), nullptr) << "story mode left: the stage is cleared";
    // A second play starts from an empty stage and makes its characters again.
    Start(1);
    EXPECT_NE(Actor(11), nullptr);
}

// A plot that makes a character under an id it already used replaces it on the stage: the
// earlier one must not stay behind, unreachable, into the plots that follow.
TEST_F(StoryNodes, ACharacterMadeAgainUnderItsIdReplacesTheEarlierOne) {
    // The first character stands from 0 to 0.5 s, the second from 0.5 s to the end at 1 s. The
    // steps of 0.6 s land inside the second node and then after the end.
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 2 executeTime: 500 operateObject {
        operateType: 1 objectID: 11 objectType: 11 tempID: 501 objectName: "first" bornPos: [1, 0, 2] } }
      nodeList { nodeID: 2 nodeType: 2 executeTime: 500 operateObject {
        operateType: 1 objectID: 11 objectType: 11 tempID: 501 objectName: "second" bornPos: [3, 0, 2] } } })");
    Start(1);
    // The children of the container are counted as well, because GetObject finds just the
    // character now filed under the id and would not show an earlier one left on the stage.
    Transform& stage = *module->ThingsContainer()->thingContainer.Get();
    ASSERT_NE(Actor(11), nullptr);
    EXPECT_EQ(Actor(11)->info->name, "first");
    Seconds(0.6);
    ASSERT_NE(Actor(11), nullptr);
    EXPECT_EQ(Actor(11)->info->name, "second");
    EXPECT_EQ(stage.childCount(), 1) << "one character on the stage for the id";
    Seconds(0.6);
    EXPECT_EQ(Actor(11), nullptr);
    EXPECT_EQ(stage.childCount(), 0) << "story mode left: nobody stays on the stage";
}

TEST_F(StoryNodes, PlotEffectsArePooledByIdUntilRemovedOrStoryModeEnds) {
    // Nodes 1 and 2 give object id 0 and so get ids of their own, 2147483647 and then 2147483646.
    // Nodes 3 and 4 both ask for id 7. Node 5 turns effect 7 and holds the plot until 1 s, when
    // node 6 removes it; the plot ends at 2 s.
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 0 objectType: 101 objectName: "fx_glow" bornPos: [1, 2, 3] baseScale: 3 } }
      nodeList { nodeID: 2 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 0 objectType: 101 objectName: "fx_glow" } }
      nodeList { nodeID: 3 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 7 objectType: 101 objectName: "fx_glow" } }
      nodeList { nodeID: 4 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 7 objectType: 101 objectName: "fx_glow" lifeTime: 1500 } }
      nodeList { nodeID: 5 nodeType: 1 executeTime: 1000 executeAct {
        executorID: 7 executorType: 101 actionName: "" faceDirY: 45 } }
      nodeList { nodeID: 6 nodeType: 2 executeTime: 1000 operateObject { operateType: 2 objectID: 7 objectType: 101 } } })");
    Start(1);
    EffectThing* first = OperateObjectNode::GetEffect(2147483647);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(OperateObjectNode::GetEffect(2147483646), nullptr);
    EXPECT_EQ(first->transform().localPosition(), Vector3(1, 2, 3));
    // The single baseScale number is applied to all three axes.
    EXPECT_EQ(first->transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(first->sceneObject().layer(), LayerMask::NameToLayer("StoryPlot"));
    EXPECT_EQ(first->transform().parent(), module->ThingsContainer()->thingContainer.Get());
    EffectThing* seven = OperateObjectNode::GetEffect(7);
    ASSERT_NE(seven, nullptr);
    // Node 3 gave no lifetime and node 4 gave 1500, so a 0 here shows that the pool still holds
    // the effect of node 3.
    EXPECT_EQ(seven->maxLifeTime, 0) << "the second effect of id 7 plays untracked";
    EXPECT_NEAR(seven->transform().localEulerAngles().y, 45, 1e-3) << "the act node turns the pooled one";

    Seconds(1.1);
    EXPECT_EQ(OperateObjectNode::GetEffect(7), nullptr) << "removed by the remove node";
    EXPECT_NE(OperateObjectNode::GetEffect(2147483647), nullptr) << "effects outlive their node";
    Seconds(1.1);
    EXPECT_EQ(OperateObjectNode::GetEffect(2147483647), nullptr) << "story mode left: every effect stops";
}

TEST_F(StoryNodes, ActionsMoveTurnAndAnimatePlotCharacters) {
    // Node 5 names an executor that is not on the stage, and the plot has to go on past it. Node 6
    // keeps the plot open for five seconds; without it story mode would end at once and clear the
    // characters before they could be checked.
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 11 objectType: 11 tempID: 501 bornPos: [0, 0, 0] } }
      nodeList { nodeID: 2 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 12 objectType: 11 tempID: 501 bornPos: [5, 0, 5] } }
      nodeList { nodeID: 3 nodeType: 1 executeTime: 0 executeAct {
        executorID: 11 executorType: 1 actionName: "Run" move: true movePos: [6, 0, 0] moveTime: 2000 } }
      nodeList { nodeID: 4 nodeType: 1 executeTime: 0 executeAct {
        executorID: 12 executorType: 1 actionName: "" move: true movePos: [1, 1] moveTime: 500 faceDirY: 180 } }
      nodeList { nodeID: 5 nodeType: 1 executeTime: 0 executeAct {
        executorID: 404 executorType: 1 actionName: "Run" move: true movePos: [1, 1, 1] moveTime: 500 } }
      nodeList { nodeID: 6 nodeType: 3 executeTime: 5000 } })");
    Start(1);
    BaseCharacter* walker = Actor(11);
    BaseCharacter* turner = Actor(12);
    ASSERT_TRUE(walker && turner);
    Seconds(1);
    // From x = 0 to 6 in 2 s gives 3 after one second; the tolerance allows for movement in whole
    // frames.
    EXPECT_NEAR(walker->transform().localPosition().x, 3, 0.2) << "half of a two-second straight move";
    // 2.2 s in total, past the end of the move, so the walker must stand exactly on its target.
    Seconds(1.2);
    EXPECT_EQ(walker->transform().localPosition(), Vector3(6, 0, 0));
    EXPECT_EQ(turner->transform().localPosition(), Vector3(5, 0, 5)) << "a target of two numbers: no move";
    EXPECT_NEAR(turner->transform().localEulerAngles().y, 180, 1e-3) << "but the turn happens";
}

TEST_F(StoryNodes, DialogsOpenTheirScreensWithTheirData) {
    // Nodes 1 to 6 take no time, so they and the animator node 7 have all run when Start returns.
    // Node 7 holds the plot until 1.5 s and node 8 until 2.5 s. Node 5, a dialog of type 3, adds
    // no request to the desk, which is why six dialog and animator nodes give five opened screens.
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 2 executeTime: 0 operateObject {
        operateType: 1 objectID: 11 objectType: 11 tempID: 501 objectName: "Aria" bornPos: [0, 0, 0] } }
      nodeList { nodeID: 2 nodeType: 4 executeTime: 0 jumpAllPlot: true dialog {
        dialogType: 2 content: "#SpeakName#Hello" speakerID: 11 speakeTime: 1500 jumpNodeId: 4 resPath: "" } }
      nodeList { nodeID: 3 nodeType: 4 executeTime: 0 dialog {
        dialogType: 1 content: "#SpeakName#?" speakerID: 99 speakeTime: 2000 dialogTitle: "T" iconPos: [1, 2]
        resPath: "half/aria" actionType: 3 } }
      nodeList { nodeID: 4 nodeType: 4 executeTime: 0 dialog {
        dialogType: 8 content: "" showID: 77 speakeTime: 500 resPath: "" } }
      nodeList { nodeID: 5 nodeType: 4 executeTime: 0 dialog { dialogType: 3 content: "bubble" resPath: "" } }
      nodeList { nodeID: 6 nodeType: 4 executeTime: 0 dialog { dialogType: 7 content: "" resPath: "" } }
      nodeList { nodeID: 7 nodeType: 10 executeTime: 1500 operateAnimator { actionName: "Open" jumpNodeId: 2 isCountdown: true } }
      nodeList { nodeID: 8 nodeType: 3 executeTime: 1000 disposeIds: [2] } })");
    Start(1);
    const std::vector<std::string> opened{"StoryMuBuDialogUI open", "StoryHalfBodyDialogUI open",
                                          "StoryDialogEffectUI open", "StoryEyesBlinkUI open",
                                          "StoryOperateAnimatorUI open"};
    ASSERT_EQ(desk->requests, opened);
    // The times go out in seconds, 1500 ms as 1.5, and the speaker marker becomes the character's
    // name and " : ". The 4 is the node to jump to, and True is the node's jumpAllPlot.
    EXPECT_EQ(DataText(0), "1.5|Aria : Hello|4|True");
    // Speaker 99 was never made. The position goes out as a nested list, and the 0 after it stands
    // for the jump node this dialog does not give.
    EXPECT_EQ(DataText(1), "half/aria|T|#SpeakName#?|2|[1,2]|0|99|3|False") << "a missing speaker keeps the marker";
    EXPECT_EQ(DataText(2), "77|0.5|0|False");
    EXPECT_EQ(DataText(3), "null");
    // The animator dialog carries no time of its own, so the 1.5 comes from the node's
    // executeTime.
    EXPECT_EQ(DataText(4), "2|1.5|True|False");
    // NodeAt counts from 0, so index 1 is the node with nodeID 2.
    EXPECT_EQ(StoryModuleLogic::ins().storyList[0]->storyProto->NodeAt(1)->dialog->content, "Aria : Hello")
        << "the resolved name is kept in the record";

    // Past node 7's end at 1.5 s but well before the plot's end at 2.5 s, so the closings seen
    // here come from the nodes and not from leaving story mode.
    Seconds(1.6);
    // The animator node's own timer, then node 8 disposing the dialog of node 2.
    const std::vector<std::string> closed(desk->requests.begin() + 5, desk->requests.end());
    // The first five requests are the openings checked above. Disposing one dialog node closes the
    // whole set of dialog screens in a fixed order, including the black screen and the alert box
    // that this plot never opened. The blink screen is not among them.
    EXPECT_EQ(closed, (std::vector<std::string>{"StoryOperateAnimatorUI close", "StoryDialogEffectUI close",
                                                "StoryHalfBodyDialogUI close", "StoryBlackScreenUI close",
                                                "StoryMuBuDialogUI close", "StoryAlertBoxUI close"}));
}

TEST_F(StoryNodes, TheCameraNodeMovesTurnsAndZoomsTheMainCamera) {
    // Node 1 has no moveTime and takes effect at once. Node 2 runs at 1 s, node 3 at 3 s, and the
    // plot ends at 5 s.
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 5 executeTime: 1000 camareOperate {
        cameraPos: [0, 5, -10] cameraEula: [20, 0, 0] filedView: 45 } }
      nodeList { nodeID: 2 nodeType: 5 executeTime: 2000 camareOperate {
        cameraPos: [7, 8] cameraEula: [30, 10, 0] moveTime: 1000 } }
      nodeList { nodeID: 3 nodeType: 5 executeTime: 2000 camareOperate { cameraPos: [10, 5, -10] moveTime: 1000 } } })");
    // Set before Start, because this is the pose that the end of the plot has to bring back.
    MainCamera().SetLocalPosition(Vector3(1, 1, 1));
    Start(1);
    EXPECT_EQ(MainCamera().localPosition(), Vector3(0, 5, -10));
    EXPECT_NEAR(MainCamera().localEulerAngles().x, 20, 1e-3);
    EXPECT_EQ(GameVars::mainCamera->fieldOfView(), 45);
    Seconds(1.1);
    EXPECT_EQ(MainCamera().localPosition(), Vector3(0, 5, -10)) << "two numbers: the position stays";
    // Only 0.1 s into node 2 the full 30 degrees are there: moveTime spreads the change of
    // position, not the turn.
    EXPECT_NEAR(MainCamera().localEulerAngles().x, 30, 1e-3);
    // This reaches 3.5 s, half a second into node 3's one-second move from x = 0 to 10, hence 5.
    Seconds(2.4);
    EXPECT_NEAR(MainCamera().localPosition().x, 5, 0.4) << "halfway through the straight move";
    Seconds(2);
    EXPECT_EQ(MainCamera().localPosition(), Vector3(1, 1, 1)) << "story mode left: the camera is back";
}

TEST_F(StoryNodes, TheShakeSwingsTheMainCameraAndTakesItsOffsetsBack) {
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 7 executeTime: 2000 shakeCamare { shakeLevel: 100 shakeTime: 500 } } })");
    MainCamera().SetLocalPosition(Vector3(2, 2, 2));
    Start(1);
    // One height is taken per frame, because the shake changes the pose from frame to frame.
    std::vector<float> ys;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        ys.push_back(MainCamera().localPosition().y);
    }
    // The camera rests at 2, so the shake lowers it by 1 for two frames and takes that back for
    // the next two. Each offset is undone before the next one, so the swings do not add up to a
    // drift.
    EXPECT_EQ(ys, (std::vector<float>{1, 1, 2, 2, 1, 1, 2, 2}));
    EXPECT_EQ(MainCamera().localPosition().x, MainCamera().localPosition().z);
    // With the eight frames above this is past the 500 ms of the shake, while the node itself
    // still holds the plot until 2 s.
    Seconds(0.5);
    EXPECT_FALSE(module->shakeCamera->isShaking);
    EXPECT_EQ(MainCamera().localPosition(), Vector3(2, 2, 2)) << "where the shake found it";
    // Moved by hand while the plot still runs, so the last check can tell the saved pose (2, 2, 2)
    // from wherever the camera happens to be at the end.
    MainCamera().SetLocalPosition(Vector3(3, 3, 3));
    Seconds(2);
    EXPECT_EQ(MainCamera().localPosition(), Vector3(2, 2, 2)) << "the plot's end puts back the pose from before it";
}

TEST_F(StoryNodes, TheUiNodeHidesTheLayersUntilStoryModeEnds) {
    // Node 1 hides the layers at once. Node 2 runs at 1 s and has no operateUI, and the plot ends
    // at 2 s.
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 8 executeTime: 1000 operateUI { openUI: false } }
      nodeList { nodeID: 2 nodeType: 8 executeTime: 1000 } } )");
    Start(1);
    for (const char* name : {"UIBaseView", "UIBaseView2", "UIPopupView", "UITopView"})
        EXPECT_FALSE(Container(name).activeSelf()) << name;
    // The story's own layer has to stay on while the others are hidden.
    EXPECT_TRUE(Container("UIStoryTopView").activeSelf());
    Seconds(1.1);
    EXPECT_FALSE(Container("UITopView").activeSelf()) << "a node without its payload is skipped";
    // 2.1 s in total, just past the end, where leaving story mode shows the layers again though no
    // node asked for it.
    Seconds(1);
    for (const char* name : {"UIBaseView", "UIBaseView2", "UIPopupView", "UITopView"})
        EXPECT_TRUE(Container(name).activeSelf()) << name;
}

}  // namespace
}  // namespace mavo::testing
