// Tips through the front door: the scripts call `TipCenter`, the notification reaches the
// tip group's command, which asks for the tip module; the modules queue and animate their
// label items over frames of game and real time.

#include "platform/engine/preferences.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/system_got_tip_item.h"
#include "ui/system_tips.h"
#include "ui/tip_center.h"
#include "widget_game.h"

namespace mavo::testing {
namespace {

class TipsTest : public WidgetGame {
protected:
    void SetUp() override {
        WidgetGame::SetUp();
        // The facade is one shared instance and may hold the tip commands already. Only without
        // them is a group made and initialised; otherwise the group member stays empty.
        if (!AppFacade::instance()->HasCommand(TipCenter::SHOW_NEW_POP_TIP)) {
            group = Make<SysTipModuleGroup>();
            group->Init();
        }
        BuildSystemTip();
        BuildGotTip(4);
        BuildAttrTip(3);
    }

    // The label is also the item's selfWidget, so a fade of the item can be read from the label's
    // alpha, as Alpha does. The icon hangs below the label's object and moves with it.
    SystemGotTipItem& LabelItem(SceneObject& object) {
        auto& label = object.AddComponent<UILabel>();
        auto& item = object.AddComponent<SystemGotTipItem>();
        item.label = &label;
        item.selfWidget = &label;
        SceneObject& iconObject = Child(object, "icon");
        item.icon = &iconObject.AddComponent<UISprite>();
        return item;
    }

    void BuildSystemTip() {
        sysView = SceneObject::Create("SystemTip");
        SceneObject& container = Child(*sysView, "containerElementNode");
        strip = &LabelItem(Child(container, "labTipNode"));
        desk->modules["SystemTip"] = &sysView->AddComponent<SystemTip>();
    }

    // The number of labels is the size of the pool: with four, a fifth tip has to take over a
    // label in use. The pops vector keeps them in child order.
    void BuildGotTip(int labels) {
        gotView = SceneObject::Create("SystemGotTip");
        SceneObject& grid = Child(*gotView, "gridTips");
        for (int i = 0; i < labels; ++i) pops.emplace_back(&LabelItem(Child(grid, "tip" + std::to_string(i))));
        desk->modules["SystemGotTip"] = &gotView->AddComponent<SystemGotTip>();
    }

    void BuildAttrTip(int labels) {
        attrView = SceneObject::Create("SystemAttrTip");
        SceneObject& grid = Child(*attrView, "gridTips");
        for (int i = 0; i < labels; ++i) {
            SceneObject& row = Child(grid, "attr" + std::to_string(i));
            auto& label = row.AddComponent<UILabel>();
            auto& item = row.AddComponent<SystemAttrTipItem>();
            item.label = &label;
            item.selfWidget = &label;
            attrs.emplace_back(&item);
        }
        desk->modules["SystemAttrTip"] = &attrView->AddComponent<SystemAttrTip>();
    }

    SystemTip& Strip() { return *sysView->GetComponent<SystemTip>(); }
    std::string StripText() { return strip->label->text(); }
    static bool Shown(const Handle<SystemGotTipItem>& item) { return item->sceneObject().activeSelf(); }
    static float Alpha(const Handle<SystemGotTipItem>& item) { return item->label->alpha(); }

    Ref<SysTipModuleGroup> group;
    Ref<SceneObject> sysView, gotView, attrView;
    Handle<SystemGotTipItem> strip;
    std::vector<Handle<SystemGotTipItem>> pops;
    std::vector<Handle<SystemAttrTipItem>> attrs;
};

TEST_F(TipsTest, EachFrontCallAsksForItsModuleWithTheTipAsData) {
    Run(R"(
        TipCenter.ShowSysTip("news", 3)
        TipCenter.ClearSysTip()
        TipCenter.ShowPopTip("got it")
        TipCenter.ClearPopTip()
        TipCenter.ShowAttrTip("hp+5", Engine.Vector3(1, 2, 3))
    )");
    // The two clears are requests to open as well, so each of the five calls leaves one entry.
    EXPECT_EQ(desk->requests, (std::vector<std::string>{"SystemTip open", "SystemTip open", "SystemGotTip open",
                                                        "SystemGotTip open", "SystemAttrTip open"}));
}

// The smaller type number has the higher priority. A tip that may start does so inside the call:
// the texts are checked with no frame run in between.
TEST_F(TipsTest, ATipOfHigherPriorityInterruptsTheScrollAndALowerOneWaits) {
    Run(R"(TipCenter.ShowSysTip("five", 5))");
    EXPECT_TRUE(strip->sceneObject().activeInHierarchy());
    EXPECT_EQ(StripText(), "five");
    EXPECT_EQ(Strip().lastTipType, 5);
    Seconds(1);
    Run(R"(TipCenter.ShowSysTip("three", 3))");
    EXPECT_EQ(StripText(), "three") << "a lower type number starts at once";
    Run(R"(TipCenter.ShowSysTip("five again", 5))");
    EXPECT_EQ(StripText(), "three") << "a higher type number waits";

    // The scroll of "three" runs (360 + label width) / 100 s; the interrupted scroll of
    // "five" must not end it early.
    double scroll = (360.0 + strip->label->width()) / 100;
    // No frame has run since "three" began, so the label is still at its start, 360 plus its
    // width.
    EXPECT_NEAR(strip->transform().localPosition().x, 360 + strip->label->width(), 1);
    Seconds(scroll - 0.5);  // past the end the interrupted scroll had
    EXPECT_EQ(StripText(), "three");
    Seconds(0.3);
    // The label travels farther than the 360 plus width that set its time. For a width of 40 the
    // scroll takes 4 s, and 0.2 s before its end the label has gone from 400 to left of -300.
    EXPECT_LT(strip->transform().localPosition().x, -300);
    Seconds(0.3);
    EXPECT_EQ(StripText(), "five again");
    Seconds(scroll + 0.2);
    EXPECT_FALSE(strip->transform().parent()->SceneObjectOrNull()->activeSelf()) << "the strip hides when empty";
}

TEST_F(TipsTest, SystemTipsAreDroppedWhileAStoryPlaysAndBadTypesAreCallerErrors) {
    Run(R"(TipCenter.ShowSysTip("before", 1))");
    // Type 0 outranks the type 1 of "before" and would replace it at once, so the unchanged text
    // shows that the story held it back.
    TipLinks::isStoryPlaying = [] { return true; };
    Run(R"(
        TipCenter.ClearSysTip()
        TipCenter.ShowSysTip("during", 0)
    )");
    // The hook is static and outlives the test, so it is taken out again before the checks.
    TipLinks::isStoryPlaying = nullptr;
    EXPECT_EQ(StripText(), "before");
    EXPECT_TRUE(strip->transform().parent()->SceneObjectOrNull()->activeSelf()) << "the clear was dropped too";
    EXPECT_THROW(Strip().TriggerShow(Value(std::string("not an array"))), InvalidCastError);
    Run(R"(expectError("outside 0 to 9", function() TipCenter.ShowSysTip("bad", 10) end))");
}

// The calls only fill the queue, and a frame takes a tip out of it. The first starts on the first
// frame; eleven more frames fall short of the stride and the twelfth completes it.
TEST_F(TipsTest, PopTipsStartOneByOneAndATextVanishesWhenTheNextStarts) {
    Run(R"(
        TipCenter.ShowPopTip("one")
        TipCenter.ShowPopTip("two")
        TipCenter.ShowPopTip("three")
    )");
    Frames(1);
    ASSERT_TRUE(Shown(pops[0]));
    EXPECT_EQ(pops[0]->label->text(), "one");
    EXPECT_FALSE(Shown(pops[1]));
    Frames(11);  // not yet past the stride of 0.4 s
    EXPECT_FALSE(Shown(pops[1]));
    Frames(1);
    ASSERT_TRUE(Shown(pops[1]));
    EXPECT_EQ(pops[1]->label->text(), "two");
    EXPECT_EQ(Alpha(pops[0]), 0) << "an older text tip vanishes";
    Frames(13);
    EXPECT_EQ(pops[2]->label->text(), "three");

    // A pop tip is fully visible for 1 s after its start, gone 0.5 s later, recycled at 3 s.
    Seconds(0.9);
    // The waits add up from about the start of "three": 0.9 s is before the fade, 1.25 s halfway
    // through it, 1.55 s just past it, and 3.15 s beyond the time of all three labels.
    EXPECT_FLOAT_EQ(Alpha(pops[2]), 1);
    Seconds(0.35);
    EXPECT_GT(Alpha(pops[2]), 0);
    EXPECT_LT(Alpha(pops[2]), 1);
    Seconds(0.3);
    EXPECT_EQ(Alpha(pops[2]), 0);
    Seconds(1.6);
    EXPECT_FALSE(Shown(pops[0]));
    EXPECT_FALSE(Shown(pops[1]));
}

// Thirteen frames are more than one stride, so each tip starts before the next is queued. The
// fifth comes 52 frames, about 1.7 s, after the first, when the four labels still have time left
// and pops[0] has the least.
TEST_F(TipsTest, AFifthTipReusesTheOldestOfFourLabelsEarly) {
    for (int i = 0; i < 5; ++i) {
        Run("TipCenter.ShowPopTip('tip" + std::to_string(i) + "')");
        Frames(13);
    }
    Frames(1);
    EXPECT_EQ(pops[0]->label->text(), "tip4") << "the oldest label takes the fifth tip before its 3 s";
    EXPECT_TRUE(Shown(pops[0]));
}

// After one frame "one" is showing and "two" waits. The second that follows the clear is longer
// than the stride of 0.4 s, so a "two" left in the queue would have come up.
TEST_F(TipsTest, AClearEmptiesThePopQueueAndHidesEveryLabel) {
    Run(R"(TipCenter.ShowPopTip("one"); TipCenter.ShowPopTip("two"))");
    Frames(1);
    Run(R"(TipCenter.ClearPopTip())");
    Seconds(1);
    for (auto& pop : pops) EXPECT_FALSE(Shown(pop));
}

TEST_F(TipsTest, AnOlderItemTipMovesUpARowAndDims) {
    // No item table in the scripts: the line is empty, the movement is the item tip's.
    Run(R"(TipCenter.ShowItemPopTip(1001, 2))");
    Frames(1);
    EXPECT_EQ(gotView->transform().localPosition().y, 224);
    Frames(12);
    Run(R"(TipCenter.ShowItemPopTip(1002, 1))");
    // The position is read before the frame that starts the second tip, because that start sends
    // the first one up by a row of 64. Its alpha is then capped at 0.9, where an older text tip
    // would drop to 0.
    Vector3 before = pops[0]->transform().localPosition();
    Frames(1);
    ASSERT_TRUE(Shown(pops[1]));
    Seconds(0.2);
    EXPECT_NEAR(pops[0]->transform().localPosition().y, before.y + 64, 8);
    EXPECT_FLOAT_EQ(pops[0]->maxAlpha, 0.9f);
}

// The underscore parts the text into two lines and the sign picks the colour, green for plus and
// red for minus. The second line starts 35 lower, at 20 - 35 = -15, and the third row stays
// hidden.
TEST_F(TipsTest, AttributePartsRiseInTheirColoursAndHide) {
    Frames(1);  // the fade waits for a game time above 0
    Run(R"(TipCenter.ShowAttrTip("atk+5_def-3", Engine.Vector3(10, 20, 0)))");
    ASSERT_TRUE(attrs[0]->sceneObject().activeSelf());
    ASSERT_TRUE(attrs[1]->sceneObject().activeSelf());
    EXPECT_FALSE(attrs[2]->sceneObject().activeSelf());
    EXPECT_EQ(attrs[0]->transform().localPosition().y, 20);
    EXPECT_EQ(attrs[1]->transform().localPosition().y, -15);
    Color green, red;
    Color::TryParseHex("#5FFF81", green);
    Color::TryParseHex("#FF7A52", red);
    EXPECT_EQ(attrs[0]->label->gradientTop, green);
    EXPECT_EQ(attrs[1]->label->gradientTop, red);
    // At half of the 1.5 s an even rise puts the first line at 20 + 25 = 45, between 35 and its
    // end at 70. With the 0.9 s below, 1.65 s have passed and the row is put away.
    Seconds(0.75);
    EXPECT_GT(attrs[0]->transform().localPosition().y, 35) << "rising 50 in 1.5 s";
    EXPECT_LT(attrs[0]->transform().localPosition().y, 70);
    EXPECT_LT(attrs[0]->label->alpha(), 1);
    Seconds(0.9);
    EXPECT_FALSE(attrs[0]->sceneObject().activeSelf());
}

// Ten spaces replace the tags and the sprite name between them, so "got " and " now" end up twelve
// spaces apart. Letter case and a value in the opening tag do not matter. Without a closing tag
// after the opening one the text stays as it is and no icon shows.
TEST_F(TipsTest, TheInlineIconTakesTenSpacesBetweenTheTags) {
    struct Case {
        const char* text;
        bool icon;
        const char* shown;
    };
    const Case cases[] = {
        {"got [icon]gold[/icon] now", true, "got            now"},
        {"[ICON=x]gem[/Icon]!", true, "          !"},  // starts with the icon: no position -1
        {"an [icon]alone", false, "an [icon]alone"},
        {"[/icon]wrong[icon] order", false, "[/icon]wrong[icon] order"},
    };
    // One item takes the cases in turn, so the icon shown for the second must be switched off for
    // the third.
    for (const Case& c : cases) {
        strip->SetContent(c.text);
        EXPECT_EQ(strip->icon->sceneObject().activeSelf(), c.icon) << c.text;
        EXPECT_EQ(StripText(), c.shown) << c.text;
    }
    strip->SetContent("got [icon]gold[/icon] now");
    EXPECT_EQ(strip->icon->spriteName(), "gold");
}

TEST_F(TipsTest, FacesSitOnTheirPlaceholdersAndGoBackToThePool) {
    // The chat text helpers' part: "[smile]" becomes four spaces and one face.
    TipLinks::findFaces = [](const std::string& text, float, float) {
        TipFaceText found;
        found.newText = text;
        // Each pass replaces one "[smile]" by spaces, so the search comes to an end, and each
        // stored index refers to the text as shortened so far.
        for (size_t at; (at = found.newText.find("[smile]")) != std::string::npos;) {
            found.faces.push_back({static_cast<int>(at), "smile", 20});
            found.newText.replace(at, 7, "    ");
        }
        return found;
    };
    Ref<SceneObject> parked = SceneObject::Create("parked");
    parked->AddComponent<UISprite>();
    // The pool is static, not part of one item. With one parked face in it, SetContent has to take
    // that very object, which the checks on its name and parent show.
    SystemGotTipItem::face_pool = {Handle<SceneObject>(parked.Get())};
    Ref<SceneObject> pool = SceneObject::Create("pool");
    strip->objectPool = &pool->transform();

    strip->SetContent("[smile] hi");
    EXPECT_EQ(StripText(), "     hi");
    ASSERT_EQ(strip->face_show.size(), 1u);
    EXPECT_EQ(parked->name(), "face_0 : 0");
    EXPECT_EQ(parked->transform().parent(), &strip->label->transform());
    EXPECT_EQ(parked->GetComponent<UISprite>()->spriteName(), "smile");
    EXPECT_EQ(parked->GetComponent<UISprite>()->depth(), 500);

    // A text without faces still has to give back those of the text before it, or they would stay
    // on the label.
    strip->SetContent("plain");
    EXPECT_TRUE(strip->face_show.empty());
    EXPECT_EQ(parked->transform().parent(), &pool->transform()) << "parked for the next face";
    EXPECT_EQ(SystemGotTipItem::face_pool.size(), 1u);
    TipLinks::findFaces = nullptr;
}

}  // namespace
}  // namespace mavo::testing
