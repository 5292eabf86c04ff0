// Hit numbers: which are shown and how, the burst count that shortens rapid repeats, the
// global pause the numbers put on the tweening library, the idle panel, and the follower
// that keeps a number over its point.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/game_loader.h"
#include "battle/damage_tips.h"
#include "battle/damage_tips_manager.h"
#include "battle/follow_3d_obj.h"
#include "core/game_vars.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_font.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_tweener.h"
#include "platform/tween/tween_manager.h"
#include "show_world.h"

namespace mavo::testing {
namespace {

// Shows hit numbers through the one shared DamageTipsManager, lets time run, and reads the
// manager's own lists, counts and pool to see what became of them. A number goes from activeList,
// where it is drawn and fades, to tipsPool, where its widget waits for the next one. The burst
// count goes by owner id, so a test that needs full-length fades gives its numbers owners of their
// own. Some of the state reaches beyond the numbers: a pause sets the time scale of the whole
// TweenManager, and storyRunning is a static hook.
constexpr const char* kNumbers = "UI/ModuleUI/SceneUI.bundle.mavo3d";

// The bundle is loaded before every test, so a Show finds its template at once. A failed load is
// fatal in SetUp, and the test body is then not run.
class DamageNumbers : public ShowWorld {
protected:
    void SetUp() override {
        ShowWorld::SetUp();
        ASSERT_TRUE(Preload(kNumbers));
    }
    static DamageTipsManager& Tips() { return DamageTipsManager::ins(); }
    // The owner is the key of the burst count: two calls with the default owner 1 count as repeats
    // of one fighter.
    static void Show(const std::string& text, HURT_TYPE type = HURT_TYPE::HURT_TYPE_NORMAL,
                     uint32_t owner = 1) {
        Tips().ShowHurtNumber(false, text, {0, 1, 0}, type, 0, owner, 1);
    }
    // Needs an accepted number: a refused Show leaves the list as it was, and this would then give
    // an older number.
    static DamageTips& Newest() { return *Tips().activeList.back(); }
};

TEST_F(DamageNumbers, EachKindHasItsTextRuleFontAndDepth) {
    struct Case {
        HURT_TYPE type;
        const char* text;
        const char* shown;
        const char* font;
        int depth;
    };
    // A normal number or a cure gets a plus sign when it has no minus; five kinds put a word in
    // front or show their text as it is. 16777217 is 2^24 + 1, the first whole number a 32-bit
    // float cannot hold, so text that went through a float would come out as -16777216.
    const Case cases[] = {
        {HURT_TYPE::HURT_TYPE_NORMAL, "-120", "-120", "damage_normal", 50},
        {HURT_TYPE::HURT_TYPE_NORMAL, "35", "+35", "damage_normal", 50},
        {HURT_TYPE::HURT_TYPE_NORMAL, "-16777217", "-16777217", "damage_normal", 50},
        {HURT_TYPE::HURT_TYPE_ZHI_LIAO, "35", "+35", "damage_cure", 30},
        {HURT_TYPE::HURT_TYPE_DOT, "-8", "-8", "damage_dot", 40},
        {HURT_TYPE::HURT_TYPE_BAO_JI, "120", "暴击120", "damage_baoji", 100},
        {HURT_TYPE::HURT_TYPE_GE_DANG, "7", "格挡7", "damage_block", 60},
        {HURT_TYPE::HURT_TYPE_NENG_LIANG, "5", "能量5", "damage_nengliang", 70},
        {HURT_TYPE::HURT_TYPE_SHEN_SHANG, "9", "神伤9", "damage_shenshang", 80},
        {HURT_TYPE::HURT_TYPE_ZENG_YI, "攻击提升", "攻击提升", "damage_zengyi", 90},
        {HURT_TYPE::HURT_TYPE_KONG_ZHI, "眩晕", "眩晕", "damage_kongzhi", 90},
    };
    // Raised before each use, so the eleven cases have owners 101 to 111 and none counts as a
    // repeat of another.
    uint32_t owner = 100;
    for (const Case& c : cases) {
        Show(c.text, c.type, ++owner);
        Step();  // the motion sets the depth as it starts
        UILabel& label = *Newest().label;
        EXPECT_EQ(label.text(), c.shown) << c.text;
        // Fatal, because the next check reads through the font.
        ASSERT_NE(label.font(), nullptr);
        EXPECT_EQ(label.font()->name(), c.font) << c.shown;
        EXPECT_EQ(label.depth(), c.depth) << c.shown;
    }
    EXPECT_EQ(Tips().activeCount, static_cast<int>(std::size(cases)));
}

// The casts make kinds that have no row in the table, one at each end of its range.
TEST_F(DamageNumbers, KindsOutsideTheTableAndNumbersDuringAStoryAreDroppedUncounted) {
    Tips().ShowHurtNumber(false, "1", {}, static_cast<HURT_TYPE>(11), 0, 1, 1);
    Tips().ShowHurtNumber(false, "1", {}, static_cast<HURT_TYPE>(0), 0, 1, 1);
    // The hook is static and stays set until it is replaced, so the same Show is refused here and
    // accepted once the hook answers false.
    DamageTipsManager::storyRunning = [] { return true; };
    Show("-5");
    EXPECT_EQ(Tips().activeCount, 0);
    // Owner 1 has no entry at all: the refusal comes before the burst count, so numbers dropped
    // during a story do not shorten the fade of the first one after it.
    EXPECT_EQ(Tips().fpsCount.normalCount.count(1), 0u) << "a refused number counts nothing";
    DamageTipsManager::storyRunning = [] { return false; };
    Show("-5");
    EXPECT_EQ(Tips().activeCount, 1);
}

TEST_F(DamageNumbers, RapidRepeatsOfOneOwnerFadeFasterUntilTheCountWraps) {
    for (int i = 0; i < 7; ++i) Show("-1");
    Show("-1", HURT_TYPE::HURT_TYPE_NORMAL, 2);  // another owner counts apart
    std::string fixes;
    // One digit a number, in the order shown. Adding 0.5 rounds to the nearest tenth; plain
    // truncation could turn a 0.3 held slightly low into a 2.
    for (const auto& tips : Tips().activeList)
        fixes += std::to_string(static_cast<int>(tips->fixTime * 10 + 0.5f));
    EXPECT_EQ(fixes, "00123400");
    // The fade starts at 0.3 s: a fade of no length ends there, the others 0.1 to 0.3 s later.
    Seconds(0.2);
    EXPECT_EQ(Tips().activeCount, 8);
    Seconds(0.2);
    EXPECT_EQ(Tips().activeCount, 6) << "the fourth and fifth repeats end with their fade's start";
    Seconds(0.4);
    EXPECT_EQ(Tips().activeCount, 0);
}

// Owner 51 finds 50 numbers active and is dropped, so 50 widgets are ever made and 50 come back.
TEST_F(DamageNumbers, AtMostFiftyOnScreenAndTheWidgetsAreReused) {
    for (uint32_t owner = 1; owner <= 51; ++owner) Show("-3", HURT_TYPE::HURT_TYPE_NORMAL, owner);
    EXPECT_EQ(Tips().activeCount, 50);
    Seconds(1);
    EXPECT_EQ(Tips().activeCount, 0);
    EXPECT_EQ(Tips().tipsPool.Count(), 50) << "every widget back in the pool";
    SceneObject* panel = Tips().uiHurtPanel.Get();
    ASSERT_NE(panel, nullptr);
    // Counted while all the widgets are pooled: they stay children of the panel, so a new widget
    // would raise this count.
    const int widgets = panel->transform().childCount();
    Show("-3");
    EXPECT_EQ(Tips().activeCount, 1);
    EXPECT_EQ(panel->transform().childCount(), widgets) << "a warm pool makes no new widget";
}

// The pause works on the tweening library as a whole, not on single numbers, so the manager has to
// remember that it made one even when its list has become empty.
TEST_F(DamageNumbers, AResumeLiftsThePauseEvenAfterThePausedNumbersFaded) {
    Show("-9", HURT_TYPE::HURT_TYPE_NORMAL, 4);
    // The filter lists the owners to spare. Owner 4 is the only one on screen, so nobody is left
    // to pause.
    List<uint32_t> everyone({4});
    Tips().SetActiveListPause(true, &everyone);
    EXPECT_EQ(TweenManager::timeScale(), 1) << "a filter holding every owner on screen changes nothing";

    Seconds(0.35);  // the fade (a toolkit tween) has begun
    Tips().SetActiveListPause(true);
    EXPECT_EQ(TweenManager::timeScale(), 0) << "one number pauses the whole library";
    Seconds(0.5);
    EXPECT_EQ(Tips().activeCount, 0) << "fades go on during the pause";
    // If the resume looked only at the active numbers, it would find none here and leave every
    // tween of the library standing still.
    Tips().SetActiveListPause(false);
    EXPECT_EQ(TweenManager::timeScale(), 1) << "no number left, yet the resume lifts the numbers' pause";

    // A pause the numbers did not make is not theirs to lift.
    TweenManager::SetTimeScale(0);
    Tips().SetActiveListPause(false);
    EXPECT_EQ(TweenManager::timeScale(), 0);
}

// The two calls read their list in opposite ways: the filter spares the owners it names, the hero
// list acts on them.
TEST_F(DamageNumbers, ShowingByFilterAndByOwnerList) {
    Show("-1", HURT_TYPE::HURT_TYPE_NORMAL, 1);
    Show("-2", HURT_TYPE::HURT_TYPE_NORMAL, 2);
    List<uint32_t> keepOne({1});
    Tips().SetActiveListShowByFilter(false, &keepOne);
    EXPECT_TRUE(Tips().activeList[0]->sceneObject().activeSelf());
    EXPECT_FALSE(Tips().activeList[1]->sceneObject().activeSelf());
    // The same list {1} that kept owner 1 visible a moment ago now hides it.
    Tips().SetActiveListShowByHeroIds(false, &keepOne);
    EXPECT_FALSE(Tips().activeList[0]->sceneObject().activeSelf());
    // An empty filter spares nobody, so the show reaches both numbers.
    List<uint32_t> none;
    Tips().SetActiveListShowByFilter(true, &none);
    EXPECT_TRUE(Tips().activeList[0]->sceneObject().activeSelf());
    EXPECT_EQ(Tips().activeList[1]->label->alpha(), 1) << "showing sets the label opaque";
}

TEST_F(DamageNumbers, ThePanelGoesAfterTenIdleSecondsAndComesBackWithTheNextNumber) {
    Show("-1");
    // The panel is switched off, not destroyed, so this reference holds through the idle time.
    SceneObject& panel = *Tips().uiHurtPanel;
    Seconds(9.6);
    EXPECT_TRUE(panel.activeSelf());
    // 10.5 s in all, just past the latest moment at which the panel may go.
    Seconds(0.9);
    EXPECT_FALSE(panel.activeSelf()) << "between 10.0 and 10.4 s after the last number";
    Show("-1");
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(DamageNumbers, AFollowedPointShowsOnScreenWithAMarginOnTheLeftAndBottomOnly) {
    // The follower sits on the parent and switches the child, so hiding the point leaves the
    // follower's own object active to bring it back.
    Ref<SceneObject> holder = SceneObject::Create("Follower");
    holder->transform().SetParent(&uiRoot_->transform(), false);
    Ref<SceneObject> shown = SceneObject::Create("Shown");
    shown->transform().SetParent(&holder->transform(), false);
    Follow3DObj& follow = holder->AddComponent<Follow3DObj>();
    follow.camera3D = mainCamera_;
    follow.camera2D = uiCamera_;
    follow.showObj = shown.Get();
    // Dividing by the pixel size adjustment turns the margin from interface units into screen
    // pixels: at an adjustment of 2 a margin of 100 units is 50 pixels.
    const float m = follow.margins / GameVars::uiRoot->pixelSizeAdjustment();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    struct Case {
        Vector3 screen;  // z: distance in front of the camera; negative is behind it
        bool visible;
    };
    // On the left and at the bottom 0.8 of the margin outside still shows and 1.2 does not; on the
    // right and at the top a single pixel outside hides.
    const Case cases[] = {
        {{w / 2, h / 2, 8}, true},  {{-0.8f * m, h / 2, 8}, true}, {{w / 2, -0.8f * m, 8}, true},
        {{w + 1, h / 2, 8}, false}, {{w / 2, h + 1, 8}, false},    {{-1.2f * m, h / 2, 8}, false},
    };
    for (const Case& c : cases) {
        follow.followPosition = mainCamera_->ScreenToWorldPoint(c.screen);
        Step();
        EXPECT_EQ(shown->activeSelf(), c.visible) << c.screen.x << "," << c.screen.y;
    }
    const Vector3 ahead = mainCamera_->ScreenToWorldPoint({w / 2, h / 2, 8});
    // The point ahead mirrored through the camera. It projects onto the same middle of the screen,
    // so only its depth can tell that it must be hidden.
    const Vector3 behind = camera_->transform().position() * 2.0f - ahead;
    follow.followPosition = behind;
    Step();
    EXPECT_FALSE(shown->activeSelf()) << "a point behind the camera";
}

// A hit on a fighter out of view still ends its number: otherwise every such number keeps its
// place among the 50 and, after enough of them, no number shows for anyone.
TEST_F(DamageNumbers, NumbersOutOfViewEndWithTheirFadeAndFreeTheirWidgets) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector3 ahead = mainCamera_->ScreenToWorldPoint({w / 2, h / 2, 8});
    const Vector3 beside = mainCamera_->ScreenToWorldPoint({w * 3, h / 2, 8});
    const Vector3 behind = camera_->transform().position() * 2.0f - ahead;
    // Three rounds with two owners take six widgets, half beside the view and half behind the
    // camera.
    for (int i = 0; i < 3; ++i) {
        Tips().ShowHurtNumber(false, "-5", beside, HURT_TYPE::HURT_TYPE_NORMAL, 0, 1, 1);
        Tips().ShowHurtNumber(false, "-5", behind, HURT_TYPE::HURT_TYPE_BAO_JI, 0, 2, 1);
    }
    Seconds(1);
    EXPECT_EQ(Tips().activeCount, 0) << "numbers out of view end when their fade would";
    EXPECT_EQ(Tips().tipsPool.Count(), 6);
    // A freed widget then plays a whole number in view: its stalled fade ends nothing.
    Tips().ShowHurtNumber(false, "-7", ahead, HURT_TYPE::HURT_TYPE_NORMAL, 0, 3, 1);
    // Between the fade's start at 0.3 s and its end at 0.6 s. An end left over from the widget's
    // earlier number would have removed this one by now.
    Seconds(0.45);
    EXPECT_EQ(Tips().activeCount, 1);
    // Asks about the parents too: a widget last used out of view could come back under an object
    // that is still hidden.
    EXPECT_TRUE(Newest().label->sceneObject().activeInHierarchy());
    Seconds(0.5);
    EXPECT_EQ(Tips().activeCount, 0);
}

TEST_F(DamageNumbers, WithoutTheTemplateNumbersAreDroppedAndTheReasonIsLoggedOnce) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Error) errors.push_back(line);
    });
    // The bundle goes first and the manager starts over after it, so the next Show has to look for
    // a template that is no longer loaded.
    loader_->DisposeData(kNumbers, true);
    DamageTipsManager::Reset();
    Show("-1");
    Show("-2");
    // Taken off before the checks: the sink writes into the local vector, and a fatal check leaves
    // the function early.
    Log::SetSink(nullptr);
    EXPECT_EQ(Tips().activeCount, 0);
    ASSERT_EQ(errors.size(), 1u) << "the first dropped number says why, the next ones do not repeat it";
    EXPECT_NE(errors[0].find("UIHurtDisplay"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(kNumbers), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace mavo::testing
