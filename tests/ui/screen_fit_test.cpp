// The safe rectangle on phones of several shapes, the notch factor kept across starts,
// panel depth moves, backdrop covering, root fitting and the centres' ids.

#include <gtest/gtest.h>

#include "core/ui_top_window.h"
#include "core/ui_window.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_types.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/script/types.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_toolkit.h"
#include "ui/pop_up_center.h"
#include "ui/top_up_center.h"
#include "ui/ui_safe_area.h"
#include "ui/ui_screen_fit.h"
#include "ui/ui_tools.h"

namespace mavo::testing {
namespace {

// Checks how the interface adapts to the screen, in C++ alone and without loading a game. SetUp
// clears the state shared across the process, and a test then sets a screen size, platform or
// stored preference, builds the few objects it needs and compares sizes and positions. Root makes
// the UI root that the fitting tests hang their objects on. SafeRect runs one test body over a
// table of phones, while the remaining tests cover panel depths, backdrops, anchors, screen points
// and the window centres.
class ScreenFit : public ::testing::Test {
protected:
    // Preferences are wiped as well because the notch factor is stored there, and a value left by
    // another test would turn a first run into a later start.
    void SetUp() override {
        SceneManager::Reset();
        FrameLoop::Instance().Reset();
        UIToolkit::Reset();
        Preferences::DeleteAll();
        Application::SetPlatform(RuntimePlatform::Android);
    }
    // Fills rootObject as well as returning the component, so tests that parent to rootObject have
    // to call this first.
    UIRoot& Root() {
        rootObject = SceneObject::Create("UI Root");
        return rootObject->AddComponent<UIRoot>();
    }
    Ref<SceneObject> rootObject;
};

struct Phone {
    const char* name;
    int width, height;
    RuntimePlatform platform;
    const char* model;
    float safeY, safeHeight;
    // The factor stored beforehand; negative for a first run.
    float stored;
    float factor, y, height_;  // expected, in pixels before the root's adjustment
};

// Joins the fixture with the table, so SetUp runs anew for each phone.
class SafeRect : public ScreenFit, public ::testing::WithParamInterface<Phone> {};

TEST_P(SafeRect, FitsTheScreenShape) {
    const Phone& phone = GetParam();
    // Each case runs in a process of its own, so the reference height is this screen's.
    Screen::SetSize(phone.width, phone.height);
    // Screen, platform, model and stored factor are all in place before the root is made and the
    // rectangle is asked for, since the result is worked out from them.
    Screen::SetSafeArea(Rect(0, phone.safeY, static_cast<float>(phone.width), phone.safeHeight));
    Application::SetPlatform(phone.platform);
    SystemInfo::Override(0, 0, "", phone.model);
    // Zero is a real stored factor and differs from having none, so only a negative value skips
    // the write and leaves the key missing.
    if (phone.stored >= 0) Preferences::SetFloat("GameScreen_Special_Shaped", phone.stored);
    UIRoot& root = Root();
    const float p = root.pixelSizeAdjustment();
    Rect rect = UITools::GetSafeRect(root, true);
    // The rectangle is 720 wide and centred: a width of 1080 gives x = 180. The vertical values
    // are scaled by the root's pixel adjustment, unlike the horizontal ones.
    EXPECT_FLOAT_EQ(rect.x, (phone.width - 720) / 2);
    EXPECT_FLOAT_EQ(rect.width, 720);
    EXPECT_NEAR(rect.y, p * phone.y, 1e-3);
    EXPECT_NEAR(rect.height, p * phone.height_, 1e-3);
    EXPECT_FLOAT_EQ(UITools::safeYParam(), phone.factor);
    // The default of -1 tells a missing key from a stored factor of 0.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("GameScreen_Special_Shaped", -1), phone.factor)
        << "kept for later starts";

    // A safe area widget takes the rectangle, its top edge `y` below the top of the screen.
    auto widgetObject = SceneObject::Create("safe");
    // The widget is parented and exists before UISafeArea is added, because the component fits it
    // right away; no frame runs before the checks.
    widgetObject->transform().SetParent(&rootObject->transform(), false);
    auto& widget = widgetObject->AddComponent<UIWidget>();
    widgetObject->AddComponent<UISafeArea>();
    EXPECT_EQ(widget.width(), 720);
    EXPECT_EQ(widget.height(), static_cast<int>(rect.height));
    // The widget is centred, so it shifts by half the difference between the margins above and
    // below. A margin of 80 at the top and 0 at the bottom moves it 40 down, before scaling. The
    // ordinary screen has 30 above and 40 below, so it moves up by 5.
    const float below = p * phone.height - (rect.y + rect.height);
    EXPECT_FLOAT_EQ(widgetObject->transform().localPosition().y, std::floor(-0.5f * (rect.y - below)));
}

// The last argument names each case after its phone, so the names must be unique and hold only
// characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Phones, SafeRect,
    ::testing::Values(
        // A tall Android phone on its first run: factor 1, 80 pixels off the top.
        Phone{"TallAndroid", 1080, 2400, RuntimePlatform::Android, "", 0, 2400, -1, 1, 80, 2320},
        // An ordinary screen: factor 0 and the engine's safe area as it is.
        Phone{"Ordinary", 1080, 1920, RuntimePlatform::Android, "", 30, 1850, -1, 0, 30, 1850},
        // A notched phone of the larger kind: 100 · 0.8 · 1.75.
        Phone{"NotchedPhone", 1170, 2532, RuntimePlatform::IPhonePlayer, "iPhone15,2", 100, 2400, -1, 1.75f,
              140, 2532 - 140 - 50},
        // A stored factor of 0 keeps a tall screen's rectangle at the top.
        Phone{"StoredZero", 1080, 2400, RuntimePlatform::Android, "", 0, 2400, 0, 0, 0, 2400}),
    [](const ::testing::TestParamInfo<Phone>& info) { return std::string(info.param.name); });

TEST_F(ScreenFit, ChangeDepthMovesEveryPanelKeepingItsOffset) {
    auto window = SceneObject::Create("window");
    window->AddComponent<UIPanel>().SetDepth(10);
    auto inner = SceneObject::Create("inner");
    inner->transform().SetParent(&window->transform(), false);
    inner->AddComponent<UIPanel>().SetDepth(12);
    // An inactive panel has to move too, or it would open at its old depth below its window.
    auto hidden = SceneObject::Create("hidden");
    hidden->transform().SetParent(&inner->transform(), false);
    hidden->AddComponent<UIPanel>().SetDepth(15);
    hidden->SetActive(false);

    // The window goes from 10 to 4001, a shift of 3991, and the others follow by the same amount:
    // 12 becomes 4003 and 15 becomes 4006.
    UITools::ChangeDepth(window->transform(), 4001);
    for (auto [object, depth] : {std::pair{window.Get(), 4001}, {inner.Get(), 4003}, {hidden.Get(), 4006}}) {
        auto* panel = object->GetComponent<UIPanel>();
        EXPECT_EQ(panel->depth(), depth) << object->name();
        EXPECT_EQ(panel->startingRenderQueue, depth);
        EXPECT_EQ(panel->renderQueue, UIPanel::RenderQueue::StartAt);
    }
    // The list is shared between calls, so panels left in it would be carried into the next one.
    EXPECT_TRUE(UITools::helpList.empty());
}

TEST_F(ScreenFit, ABackdropCoversTheScreenPlusItsPadding) {
    Screen::SetSize(720, 1560);
    UIRoot& root = Root();
    root.scalingStyle = UIRoot::Scaling::Constrained;
    root.manualWidth = 720;
    root.fitWidth = true;
    root.fitHeight = false;
    // The sizes below all rest on this height, so the test stops here if the root does not give
    // it.
    ASSERT_EQ(root.activeHeight(), 1560);
    auto backdrop = SceneObject::Create("backdrop");
    auto& widget = backdrop->AddComponent<UIWidget>();
    widget.SetDimensions(720, 1280);
    // It covers the screen as soon as it is added; with padding it covers a margin more.
    auto& cover = backdrop->AddComponent<UIAutoSetSceneSize>();
    EXPECT_EQ(widget.height(), 1560);
    // Back to the starting proportions, so that the padded result is worked out from 720 by 1280
    // and not from the size already fitted.
    widget.SetDimensions(720, 1280);
    cover.padding = 10;
    cover.Execute();
    // Padding counts on both sides: 1560 + 2 * 10 = 1580. The width keeps the proportions, 720 *
    // 1580 / 1280 = 888.75, cut to 888.
    EXPECT_EQ(widget.width(), 888);
    EXPECT_EQ(widget.height(), 1580);
    // Stretching gives up the proportions and takes exactly the screen's size, without the padding
    // that is still set to 10.
    cover.stretch = true;
    cover.Execute();
    EXPECT_EQ(widget.width(), 720);
    EXPECT_EQ(widget.height(), 1560);
}

TEST_F(ScreenFit, TheRootFitsTheWidthFromTwiceAsTallAndShowsSideBarsBelow) {
    Screen::SetSize(1000, 2000);
    UIRoot& root = Root();
    auto bar = SceneObject::Create("left");
    auto& left = bar->AddComponent<UITexture>();
    auto& match = rootObject->AddComponent<UIMatchUtil>();
    match.leftMask = Handle<UITexture>(&left);
    match.Apply();
    // 2000 / 1000 is exactly the limit, and the limit itself already counts as tall.
    EXPECT_TRUE(root.fitWidth);
    EXPECT_FALSE(root.fitHeight);
    EXPECT_EQ(root.manualHeight, 720);
    EXPECT_FALSE(bar->activeSelf());

    Screen::SetSize(2000, 1000);
    match.Apply();
    EXPECT_FALSE(root.fitWidth);
    EXPECT_TRUE(root.fitHeight);
    EXPECT_EQ(root.manualWidth, 1440);
    EXPECT_TRUE(bar->activeSelf());
    const float active = static_cast<float>(root.activeHeight());
    // The view's width in root units less the 720 of the content is split between two sides, and 5
    // more closes the seam. With an active height of 1280 that is 2560 - 720 = 1840, half of it
    // 920, so 925.
    EXPECT_EQ(left.width(), static_cast<int>(std::ceil((std::ceil(active / 1000 * 2000) - 720) * 0.5f + 5)));
    EXPECT_EQ(left.height(), static_cast<int>(active));
}

TEST_F(ScreenFit, AnchorCountersResetOncePerFrameAndAnswerEverySixthCall) {
    auto object = SceneObject::Create("anchors");
    auto& anchor = object->AddComponent<UIAnchorAutoUpdate>();
    UIAnchorAutoUpdate::UpdateAll();
    std::vector<bool> answers;
    for (int i = 0; i < 7; ++i) answers.push_back(anchor.CanUpdate());
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false, false, false, true}));
    // The seventh call above answered true, so the eighth must be false; had the counter been
    // reset, it would answer true again.
    UIAnchorAutoUpdate::UpdateAll();  // the same frame: no reset
    EXPECT_FALSE(anchor.CanUpdate());
}

TEST_F(ScreenFit, ScreenPointsLandInThePlaneOfATransform) {
    Screen::SetSize(720, 1280);
    auto eye = SceneObject::Create("eye");
    auto& camera = eye->AddComponent<Camera>();
    auto board = SceneObject::Create("board");
    board->transform().SetPosition(Vector3{0, 0, 10});
    board->transform().SetLocalScale(Vector3{2, 2, 2});
    // Starts away from zero, so a call that leaves it untouched cannot pass the checks for the
    // origin.
    Vector3 local{9, 9, 9};
    // The centre of the screen looks straight at the board's origin.
    ASSERT_TRUE(
        UITools::ScreenPointToLocalPointInTransform(board->transform(), Vector2{360, 640}, camera, local));
    EXPECT_NEAR(local.x, 0, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    EXPECT_NEAR(local.z, 0, 1e-4);
    Vector3 world;
    ASSERT_TRUE(
        UITools::ScreenPointToWorldPointInTransform(board->transform(), Vector2{720, 640}, camera, world));
    // The right edge of the screen meets the same plane to the right of its origin. World z stays
    // at the board's 10, as the board faces the camera squarely.
    EXPECT_GT(world.x, 0);
    EXPECT_NEAR(world.z, 10, 1e-3);
    // A plane behind the camera is never met.
    board->transform().SetPosition(Vector3{0, 0, -10});
    // A miss returns false and leaves the result at zero, so callers have to look at the return
    // value: zero is also a proper hit.
    EXPECT_FALSE(
        UITools::ScreenPointToLocalPointInTransform(board->transform(), Vector2{360, 640}, camera, local));
    EXPECT_EQ(local, Vector3{});
}

TEST_F(ScreenFit, CentresHandOutIdsFromTwo) {
    auto pop = SceneObject::Create("UIPopupView");
    auto top = SceneObject::Create("UITopView");
    PopUpCenter::Init(pop.Get());
    TopUpCenter::Init(top.Get());
    EXPECT_EQ(PopUpCenter::NewId(), "Win_2");
    EXPECT_EQ(PopUpCenter::NewId(), "Win_3");
    // The two centres count separately, so this one starts from 2 although the other has already
    // reached 3.
    EXPECT_EQ(TopUpCenter::NewId(), "TopWin_2");
    EXPECT_TRUE(TopUpCenter::dicIgnoreHide.contains("SystemTip") &&
                TopUpCenter::dicIgnoreHide.contains("SystemGotTip"));
    // Taking an id registers no window, and removing an unknown name must pass quietly.
    EXPECT_FALSE(PopUpCenter::ContainsWin("Win_2"));
    PopUpCenter::RemovePopUp("nobody");
}

TEST_F(ScreenFit, TheConfirmationAnswersFireOnce) {
    int ok = 0, cancel = 0;
    // The handler adds 10 for a false flag, so a total of 1 shows both that it ran once and that
    // the flag arrived as true.
    PopUpCenter::tipFnOk = [&](bool flag) { ok += flag ? 1 : 10; };
    PopUpCenter::tipFnCancel = [&] { ++cancel; };
    PopUpCenter::TipConfirmUIOkFunc(true);
    PopUpCenter::TipConfirmUIOkFunc(true);
    // Answering OK leaves the cancel handler in place; each is dropped only by its own call.
    PopUpCenter::TipConfirmUICancelFunc();
    PopUpCenter::TipConfirmUICancelFunc();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
}

}  // namespace
}  // namespace mavo::testing
