// The story's host screens on views the test builds, opened by plot nodes: the black and
// white text screen, the eye blink and the story video with the sample's generated movie.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/application.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_tweener.h"
#include "story/story_screens.h"
#include "story_stage.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

class StoryScreens : public StoryStage {
protected:
    void TearDown() override {
        // The views hold engine objects and must go while the game still stands; the stage's
        // TearDown ends it.
        views.clear();
        StoryStage::TearDown();
    }

    // The desk finds a screen by this name when a plot node asks for it, so it must be the module
    // name the player sends. The desk wakes the module at its first opening, so the parts have to
    // be added before the plot starts.
    template <class T>
    T& Open(const std::string& name) {
        views.push_back(SceneObject::Create(name));
        T& screen = views.back()->AddComponent<T>();
        desk->modules[name] = &screen;
        return screen;
    }
    // The local reference ends with this call, so the child lives on through its parent.
    static SceneObject& Part(SceneObject& parent, const std::string& name) {
        Ref<SceneObject> child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return *child;
    }

    std::vector<Ref<SceneObject>> views;
};

TEST_F(StoryScreens, TheTextScreenShowsBlackOrWhiteAndClosesAfterItsTime) {
    auto& screen = Open<StoryBlackScreenUI>("StoryBlackScreenUI");
    SceneObject& bg = Part(screen.sceneObject(), "Sprite_BgUp");
    UISprite& sprite = bg.AddComponent<UISprite>();
    TweenAlpha& fade = bg.AddComponent<TweenAlpha>();
    UILabel& label = Part(screen.sceneObject(), "Label_Content").AddComponent<UILabel>();
    // Times are in milliseconds. The first text leaves at 2 s while its node lasts until 3 s; the
    // second starts then and leaves at 4 s.
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 4 executeTime: 3000 dialog { dialogType: 5 content: "Dawn" speakeTime: 2000 resPath: "" } }
      nodeList { nodeID: 2 nodeType: 4 executeTime: 3000 dialog { dialogType: 6 content: "Dusk" speakeTime: 1000 resPath: "" } } })");
    Start(1);
    EXPECT_EQ(sprite.spriteName(), "white");
    EXPECT_EQ(label.color(), Color(0, 0, 0, 1));
    EXPECT_EQ(label.text(), "Dawn");
    EXPECT_FLOAT_EQ(fade.duration, 1.0f) << "the fade takes half the time";
    Seconds(1.9);
    EXPECT_EQ(desk->Count("StoryBlackScreenUI close"), 0);
    Seconds(0.2);
    EXPECT_EQ(desk->Count("StoryBlackScreenUI close"), 1);

    // At 3.1 s the second node has opened the same screen again, so the text, colour and sprite
    // must all have been set anew.
    Seconds(1);
    EXPECT_EQ(sprite.spriteName(), "yingmuzhezhao");
    EXPECT_EQ(label.color(), Color(1, 1, 1, 1));
    EXPECT_EQ(label.text(), "Dusk");
    Seconds(1.1);
    EXPECT_EQ(desk->Count("StoryBlackScreenUI close"), 2);
}

TEST_F(StoryScreens, TheBlinkCoversTheScreenAndClosesAfterItsOwnTime) {
    auto& screen = Open<StoryEyesBlinkUI>("StoryEyesBlinkUI");
    Transform& upper = Part(screen.sceneObject(), "Sprite_BgUp").transform();
    Transform& lower = Part(screen.sceneObject(), "Sprite_BgDown").transform();
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 4 executeTime: 6000 dialog { dialogType: 4 content: "" speakeTime: 500 resPath: "" } } })");
    Start(1);
    const float h = static_cast<float>(GameVars::uiRoot->activeHeight());
    // The larger ratio is taken, so the lids cover the screen both ways, with 0.05 to spare. With
    // a 1280 by 720 screen and an active height of 720 both ratios are 1 and d is 1.05.
    const float d = std::max(static_cast<float>(mavo::Screen::width()) / mavo::Screen::height() * h / 1280, h / 720) + 0.05f;
    EXPECT_NEAR(upper.localScale().x, d, 1e-4f);
    EXPECT_NEAR(upper.localScale().y, d, 1e-4f);
    EXPECT_NEAR(lower.localScale().y, -d, 1e-4f) << "the lower lid is the upper one mirrored";
    // The screen closes between 4.8 and 5 s, neither at the 0.5 s of speakeTime nor at the node's
    // 6 s.
    Seconds(4.8);
    EXPECT_EQ(desk->Count("StoryEyesBlinkUI close"), 0);
    Seconds(0.2);
    EXPECT_EQ(desk->Count("StoryEyesBlinkUI close"), 1);
}

using StoryVideo = StoryScreens;

TEST_F(StoryVideo, TheVideoClosesAtItsEndOnItsButtonOrAtTheNodesTime) {
    auto& screen = Open<StoryVideoPlayerUI>("StoryVideoPlayerUI");
    Part(screen.sceneObject(), "UIVideoPlayer");
    UISprite& bg = Part(screen.sceneObject(), "Bg").AddComponent<UISprite>();
    SceneObject& button = Part(screen.sceneObject(), "Button_Close");
    button.AddComponent<UIBoxCollider>();
    // The movie lasts two seconds; the first node gives it eight, the second one.
    Plots(R"(storys { storyID: 1
      nodeList { nodeID: 1 nodeType: 6 executeTime: 8000 playVideo { videoUrl: "story_intro" } }
      nodeList { nodeID: 2 nodeType: 6 executeTime: 1000 playVideo { videoUrl: "story_intro" } }
      nodeList { nodeID: 3 nodeType: 6 executeTime: 5000 playVideo { videoUrl: "story_intro" } } })");
    // The interface's units are not the screen's pixels: the root is twice the screen high.
    UIRoot& root = *GameVars::uiRoot;
    root.fitWidth = false;
    root.fitHeight = true;
    // The view is twice as high in units as the screen in pixels, so a backdrop sized in pixels
    // would cover half of it.
    root.manualHeight = 2 * mavo::Screen::height();
    Start(1);
    const Vector2 view = UIRoot::ViewSize(&root);
    EXPECT_GE(static_cast<float>(bg.width()), view.x) << "the backdrop covers the screen's width";
    EXPECT_GE(static_cast<float>(bg.height()), view.y) << "and its height";
    EXPECT_EQ(desk->Count("StoryVideoPlayerUI open"), 1);
    Seconds(3);
    // The end of the movie closes the screen; ending its playback announces the end again,
    // and that second close finds the screen gone.
    EXPECT_EQ(desk->Count("StoryVideoPlayerUI close"), 2);
    EXPECT_TRUE(StoryModuleLogic::ins().isRuning()) << "a skip without a node number leaves the plot alone";

    Seconds(5.2);
    EXPECT_EQ(desk->Count("StoryVideoPlayerUI open"), 2);
    // This reaches 9.3 s. The second node ended at 9 s, while its movie would have run until 10 s.
    // Count counts requests, so a close that finds the screen gone still adds one.
    Seconds(1.1);
    EXPECT_EQ(desk->Count("StoryVideoPlayerUI close"), 4) << "the node's time is up before the movie's";

    Seconds(0.1);
    EXPECT_EQ(desk->Count("StoryVideoPlayerUI open"), 3);
    UIEventListener::Get(button).OnClick();  // as the input camera hands it a click
    EXPECT_EQ(desk->Count("StoryVideoPlayerUI close"), 6);
    // By 15.4 s the movie's end at 11 s and the node's end at 14 s have both passed. The first
    // must add no close, and the second ends the plot.
    Seconds(6);
    EXPECT_EQ(desk->Count("StoryVideoPlayerUI close"), 6) << "a closed screen's timer is gone";
    EXPECT_FALSE(StoryModuleLogic::ins().isRuning());
}

}  // namespace
}  // namespace mavo::testing
