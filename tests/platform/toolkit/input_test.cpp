/*
 * Drives the toolkit's widgets with simulated mouse and key input on a hand-run clock, and checks
 * the events, values and positions that come out. The fixture builds a root, a camera and a panel
 * and makes its own counter the time source, so time moves only when a test adds to it. Tests
 * typically queue input and call Step, which advances the counter and runs frames that deliver the
 * events; some call component methods directly where no frame is needed. Callbacks write into
 * locals of the test, and the assertions compare these, often including their order.
 */
#include <map>

#include "platform/runtime/text.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/tulm_expand.h"
#include "platform/toolkit/ui_drag_drop_item.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_grid.h"
#include "platform/toolkit/ui_input.h"
#include "platform/toolkit/ui_popup_list.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_toggle.h"
#include "platform/toolkit/ui_tweener.h"
#include "platform/toolkit/ui_wrap_content.h"
#include "toolkit_fixture.h"

namespace mavo::testing {
namespace {

/// A UI with a root, a camera and a panel; screen pixels map 1:1 to UI units (height 1280).
class InputTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        rootObject = SceneObject::Create("UIRoot");
        auto& root = rootObject->AddComponent<UIRoot>();
        // Screen() relies on this size: its offsets 360 and 640 are half of 720 and 1280. Change
        // one and the other must follow, or the clicks miss their targets.
        root.scalingStyle = UIRoot::Scaling::Constrained;
        root.manualWidth = 720;
        root.manualHeight = 1280;
        // The tooltip test depends on this delay: it waits 0.6 seconds in one step to pass the 0.5
        // set here.
        Child(*rootObject, "Camera").AddComponent<UICamera>().tooltipDelay = 0.5f;
        panelObject = &Child(*rootObject, "Panel");
        panelObject->AddComponent<UIPanel>();
        double clock = 0;
        now = 0;
        // The clock reads the member through the captured fixture, so a test may also add to now
        // directly, without running a frame. TearDown has to detach the lambda before the fixture
        // is destroyed.
        Time::SetClock([this] { return now; });
        (void)clock;
    }
    void TearDown() override {
        Time::SetClock(nullptr);
        // This handler is static and outlives the test, while the one installed by the cool-down
        // test captures that test's local vector. Clearing it keeps a later click from writing to
        // a dead local.
        UIEventListener::onSoundManagerEventPlayOneShot2DHandler.Clear();
        ToolkitTest::TearDown();
    }
    /// A 100 x 100 button centred at a UI point (origin at the screen's centre).
    SceneObject& Button(const char* name, Vector3 at, int depth = 0, SceneObject* parent = nullptr) {
        auto& o = Child(parent ? *parent : *panelObject, name, at);
        auto& w = o.AddComponent<UIWidget>();
        w.SetDepth(depth);
        w.autoResizeBoxCollider = true;
        o.AddComponent<UIBoxCollider>();
        // Sizing comes after the collider is added, because before that the widget's object has no
        // collider to fit.
        w.ResizeCollider();
        return o;
    }
    /// The screen point of a UI point.
    static Vector2 Screen(Vector3 ui) { return {ui.x + 360, ui.y + 640}; }
    // Time advances before the frames run, so they already see the new value. The default is one
    // frame at 30 per second; a larger argument lets a long wait pass in a single call.
    void Step(double seconds = 1.0 / 30) {
        now += seconds;
        Frames();
    }
    // Gives move, press and release a step each, so that the hover change is delivered before the
    // press and the press before the release.
    void Click(Vector3 ui) {
        Input::MoveMouse(Screen(ui));
        Step();
        Input::PressMouse(0, Screen(ui));
        Step();
        Input::ReleaseMouse(0, Screen(ui));
        Step();
    }
    Ref<SceneObject> rootObject;
    SceneObject* panelObject = nullptr;
    double now = 0;
};

// Records the events an object receives as "name:event" lines. Journals of several objects can
// share one vector, which makes the order between objects testable. The out pointer must be set
// before the first event, since Note uses it unchecked.
struct Journal : Behaviour, UIEventHandler {
    std::vector<std::string>* out = nullptr;
    void Note(const std::string& s) { out->push_back(sceneObject().name() + ":" + s); }
    void OnClick() override { Note("click"); }
    void OnPress(bool p) override { Note(p ? "press" : "release"); }
    void OnHover(bool h) override { Note(h ? "over" : "out"); }
    void OnDragStart() override { Note("dragstart"); }
    void OnDragEnd() override { Note("dragend"); }
    void OnDrop(SceneObject* o) override { Note("drop " + (o ? o->name() : "")); }
    void OnLongPress() override { Note("long"); }
    void OnKey(KeyCode k) override { Note("key " + std::to_string(static_cast<int>(k))); }
    void OnSubmit() override { Note("submit"); }
    void OnSelect(bool s) override { Note(s ? "select" : "deselect"); }
};

TEST_F(InputTest, EventsGoToTheTopObjectUnderThePointer) {
    std::vector<std::string> j;
    // At 100 units wide, low spans x from -50 to 50 and high from -30 to 70. The first click at 10
    // lies in both, so depth 5 beats depth 1; the second at -40 lies only in low.
    auto& low = Button("low", {0, 0, 0}, 1);
    auto& high = Button("high", {20, 0, 0}, 5);
    low.AddComponent<Journal>().out = &j;
    high.AddComponent<Journal>().out = &j;
    Click({10, 0, 0});
    EXPECT_EQ(j, (std::vector<std::string>{"high:over", "high:select", "high:press", "high:release",
                                           "high:click"}));
    j.clear();
    Click({-40, 0, 0});
    // Only the ends of the sequence are pinned here: the old object loses the hover first, and the
    // click on the new one comes last.
    EXPECT_EQ(j[0], "high:out");
    EXPECT_EQ(j.back(), "low:click");
    j.clear();
    // A key has no position, so it goes to the object selected by the last click, which is low.
    // The submit arrives before the plain key event.
    Input::PressKey(KeyCode::Return);
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"low:submit", "low:key 13"}));
}

TEST_F(InputTest, DragsDropsAndLongPresses) {
    std::vector<std::string> j;
    auto& a = Button("a", {-100, 0, 0});
    auto& b = Button("b", {100, 0, 0});
    a.AddComponent<Journal>().out = &j;
    b.AddComponent<Journal>().out = &j;
    Input::MoveMouse(Screen({-100, 0, 0}));
    Step();
    Input::PressMouse(0, Screen({-100, 0, 0}));
    Step();
    // Moves in small steps from a, which spans -150 to -50, across the gap and onto b, which spans
    // 50 to 150. The pointer is over b when the button is released.
    for (float x = -90; x <= 100; x += 10) {
        Input::MoveMouse(Screen({x, 0, 0}));
        Step();
    }
    Input::ReleaseMouse(0, Screen({100, 0, 0}));
    Step();
    EXPECT_NE(std::find(j.begin(), j.end(), "a:dragstart"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "b:drop a"), j.end());
    // The drop on b is reported before the dragged object hears that its drag ended, so a drag-end
    // handler can rely on the drop having been delivered.
    EXPECT_EQ(j.back(), "a:dragend");
    EXPECT_EQ(std::find(j.begin(), j.end(), "a:click"), j.end());

    j.clear();
    Input::MoveMouse(Screen({-100, 0, 0}));
    Step();
    Input::PressMouse(0, Screen({-100, 0, 0}));
    Step();
    // One long frame with the button held and the pointer still: enough time for a long press, and
    // no movement that could turn it into a drag.
    Step(0.6);
    Input::ReleaseMouse(0, Screen({-100, 0, 0}));
    Step();
    EXPECT_NE(std::find(j.begin(), j.end(), "a:long"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "a:click"), j.end()) << "a long press cancels the click";
}

TEST_F(InputTest, ListenerCoolDownDropsQuickClicksAndTheirSound) {
    auto& o = Button("b", {});
    auto& l = UIEventListener::Get(o);
    l.m_cdTime = 0.3f;
    l.m_soundUrl = "Sound/click";
    int clicks = 0;
    std::vector<std::string> sounds;
    l.onClick = [&](SceneObject*) { ++clicks; };
    UIEventListener::onSoundManagerEventPlayOneShot2DHandler = [&](const std::string& url, float volume) {
        sounds.push_back(url + "@" + std::to_string(volume));
    };
    // From here OnClick is called directly, so only the clock and the collider decide what passes.
    // The clicks fall at 1.0, 1.2 and 1.4 seconds.
    Step(1);
    l.OnClick();
    now += 0.2;
    l.OnClick();
    // The second click comes 0.2 seconds after the first, inside the 0.3 cool-down, so neither the
    // callback nor the sound runs again.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Sound/click@1.000000"}));
    // Now 0.4 seconds after the accepted click but only 0.2 after the dropped one. That this click
    // passes shows that a dropped click does not restart the cool-down.
    now += 0.2;
    EXPECT_TRUE(l.isCdend());
    l.OnClick();
    EXPECT_EQ(clicks, 2);
    o.GetComponent<UIBoxCollider>()->SetEnabled(false);
    // Lets the cool-down run out, so that the disabled collider is the only thing left that can
    // stop the click.
    now += 1;
    l.OnClick();
    EXPECT_EQ(clicks, 2) << "a disabled collider takes no clicks";
}

TEST_F(InputTest, ToggleVetoAndGroups) {
    auto& ao = Button("a", {-100, 0, 0});
    auto& bo = Button("b", {100, 0, 0});
    auto& a = ao.AddComponent<UIToggle>();
    auto& b = bo.AddComponent<UIToggle>();
    a.group = b.group = 1;
    a.startsActive = true;
    std::vector<std::string> order;
    EventDelegate::Add(a.onChange, Callback<void()>([&] {
                           order.push_back(std::string("a=") + (UIToggle::current->value() ? "1" : "0"));
                       }));
    // Reads the other toggle's value at the moment b notifies, so the recorded text shows the
    // group's state as a handler would see it.
    EventDelegate::Add(b.onChange, Callback<void()>([&] {
                           order.push_back(std::string("b=") + (UIToggle::current->value() ? "1" : "0") +
                                           (a.value() ? " a on" : " a off"));
                       }));
    // The first frames apply startsActive and switch a on. Whatever is notified while starting is
    // cleared, leaving just the effects of the click.
    Step();
    order.clear();
    Click({100, 0, 0});
    EXPECT_EQ(order, (std::vector<std::string>{"a=0", "b=1 a off"}))
        << "the others switch off before it notifies";
    // The flag marks the toggle that was clicked; a changed too, but only because the group
    // switched it off.
    EXPECT_TRUE(b.isStartClick);
    EXPECT_FALSE(a.isStartClick);

    bool allow = false;
    // The handler can refuse the change through SetIsClick before it takes effect. It captures
    // allow by reference, so the test alters its answer later without adding another handler.
    EventDelegate::Add(a.onChecked, Callback<void()>([&] { UIToggle::current->SetIsClick(allow); }));
    Click({-100, 0, 0});
    EXPECT_FALSE(a.value()) << "vetoed";
    Click({-100, 0, 0});
    EXPECT_FALSE(a.value()) << "stays locked";
    // Only the handler ever unlocks the toggle, so the next click succeeds only if a locked toggle
    // still asks its handler first.
    allow = true;
    Click({-100, 0, 0});
    EXPECT_TRUE(a.value());
    EXPECT_FALSE(b.value());
}

// Handlers may remove and add entries while the list is being run: a removed entry must not run
// any more, and an added one runs in the same pass.
TEST_F(InputTest, EventListsSurviveHandlersThatChangeThem) {
    auto list = Make<EventList>();
    std::vector<int> ran;
    Callback<void()> third([&] { ran.push_back(3); });
    // The final true makes this a one-shot entry, dropped from the list once it has been executed.
    EventDelegate::Add(list, Callback<void()>([&] { ran.push_back(1); }), true);
    bool changed = false;
    EventDelegate::Add(list, Callback<void()>([&] {
                           ran.push_back(2);
                           // Without this guard the second pass would erase again, at index 2 of a
                           // list that by then has only two entries.
                           if (changed) return;
                           changed = true;
                           // Index 2 is the third handler only while the one-shot entry still
                           // holds index 0, so this line depends on that entry staying in place
                           // during the pass.
                           list->entries.erase(list->entries.begin() + 2);  // removes "3" before it runs
                           EventDelegate::Add(list, Callback<void()>([&] { ran.push_back(4); }));
                       }));
    EventDelegate::Add(list, third);
    EventDelegate::Execute(list);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(list->Count(), 2) << "the one-shot entry is gone";
    ran.clear();
    EventDelegate::Execute(list);
    EXPECT_EQ(ran, (std::vector<int>{2, 4}));
}

TEST_F(InputTest, BarsNotifyOnlyOnAChange) {
    auto& o = Child(*panelObject, "bar");
    auto& bar = o.AddComponent<UIProgressBar>();
    auto& fg = Child(o, "fg").AddComponent<UIWidget>();
    fg.SetDimensions(200, 20);
    bar.foregroundWidget = Handle<UIWidget>(&fg);
    int changes = 0;
    EventDelegate::Add(bar.onChange, Callback<void()>([&] { ++changes; }));
    bar.SetValue(0.5f);
    bar.SetValue(0.5f);
    bar.SetValue(7);
    // Three calls, two notices: the repeated 0.5 changes nothing, and 7 is clamped to 1, which is
    // a change.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(bar.value(), 1.0f);
    bar.SetValue(0.25f);
    // A quarter of the foreground's full width of 200. This was the third notice, so the forced
    // refresh below makes the fourth.
    EXPECT_EQ(fg.width(), 50);
    TulmExpand::AbsUpdateBar(&bar);
    EXPECT_EQ(changes, 4) << "the forced refresh notifies too";
}

TEST_F(InputTest, ScrollViewSpringsBackBeforeItSaysTheDragFinished) {
    auto& view = Child(*panelObject, "view");
    auto& panel = view.AddComponent<UIPanel>();
    panel.SetDepth(1);
    panel.SetClipping(UIPanel::Clipping::SoftClip);
    panel.SetBaseClipRegion({0, 0, 200, 300});
    auto& sv = view.AddComponent<UIScrollView>();
    sv.movement = UIScrollView::Movement::Vertical;
    for (int i = 0; i < 10; ++i) {
        // The ten items stand 100 apart from y = 100 down to -800. The first one's upper edge is
        // at 150, exactly the top of the 300-high clip region, so the list starts at its upper
        // limit.
        auto& item = Button("item", {0, 100.0f - i * 100, 0}, i, &view);
        item.AddComponent<UIDragScrollView>();
    }
    Step();
    bool springing = false;
    sv.onDragFinished = [&] {
        // Sampled inside the callback, because by the time the test looks again the spring could
        // have moved on. The null check covers a view that has not been given a spring yet.
        springing = view.GetComponent<SpringPanel>() && view.GetComponent<SpringPanel>()->enabled();
    };
    // Drag the list down past its top: it must spring back.
    Input::MoveMouse(Screen({0, 0, 0}));
    Step();
    Input::PressMouse(0, Screen({0, 0, 0}));
    Step();
    // Pulls the list 200 units below its upper limit, which opens a gap at the top that only the
    // spring can close.
    for (int y = 10; y <= 200; y += 10) {
        Input::MoveMouse(Screen({0, static_cast<float>(-y), 0}));
        Step();
    }
    Input::ReleaseMouse(0, Screen({0, -200, 0}));
    Step();
    EXPECT_TRUE(springing);
    // One long step and sixty short ones give the spring time to settle before the edges are
    // compared.
    Step(2);
    for (int i = 0; i < 60; ++i) Step();
    Bounds b = sv.bounds();
    Vector4 clip = panel.finalClipRegion();
    // The clip region holds its centre in x and y and its size in z and w, so y + w / 2 is its
    // upper edge.
    EXPECT_NEAR(b.max().y, clip.y + clip.w / 2, 1.0f) << "the top is back at the top of the view";

    // Every item counts, also the culled ones: the amount runs over the whole list.
    const float top = TulmExpand::GetDragAmount(&sv);
    sv.SetDragAmount(0, 1, true);
    // The two ends of the list must lie a full 1 apart. Comparing the absolute difference leaves
    // open which end counts as 0.
    EXPECT_NEAR(std::fabs(TulmExpand::GetDragAmount(&sv) - top), 1.0f, 0.01f);
}

TEST_F(InputTest, DragAmountOfContentAsLargeAsTheView) {
    auto& view = Child(*panelObject, "view");
    auto& panel = view.AddComponent<UIPanel>();
    panel.SetClipping(UIPanel::Clipping::SoftClip);
    panel.SetBaseClipRegion({0, 0, 100, 100});
    auto& sv = view.AddComponent<UIScrollView>();
    sv.movement = UIScrollView::Movement::Vertical;
    Child(view, "content").AddComponent<UIWidget>().SetDimensions(100, 100);
    // Content of 100 in a view of 100 leaves no distance to scroll. The amount must be a plain 0
    // here, not the result of dividing by that zero distance.
    EXPECT_EQ(TulmExpand::GetDragAmount(&sv), 0.0f);
    auto& empty = Child(*panelObject, "empty");
    empty.AddComponent<UIPanel>();
    // A view with no content at all must give 0 too.
    EXPECT_EQ(TulmExpand::GetDragAmount(&empty.AddComponent<UIScrollView>()), 0.0f);
}

TEST_F(InputTest, TweenersRunOnTheirOwnClock) {
    auto& o = Child(*panelObject, "moving");
    // A time scale of 0 pauses scaled time, so any movement below must come from unscaled time. It
    // is global state, hence the reset to 1 after the checks.
    Time::SetTimeScale(0);
    auto& tp = TweenPosition::Begin(o, 1, {100, 0, 0});
    int finished = 0;
    EventDelegate::Add(tp.onFinished, Callback<void()>([&] {
                           ++finished;
                           EXPECT_EQ(UITweener::current, &tp);
                       }));
    Step();
    for (int i = 0; i < 15; ++i) Step();
    // Fifteen steps of 1/30 are half the one-second duration, so x is about 50. One frame moves it
    // by about 3.3, and the tolerance of 4 allows for one frame more or less.
    EXPECT_NEAR(o.transform().localPosition().x, 50, 4) << "unscaled time moves it while the game is paused";
    for (int i = 0; i < 20; ++i) Step();
    // The 35 steps together overrun the duration, yet x is exactly 100: the tween stops on its
    // target, notifies once and disables itself.
    EXPECT_EQ(o.transform().localPosition().x, 100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tp.enabled());
    Time::SetTimeScale(1);

    auto& barObject = Child(*panelObject, "bar");
    auto& bar = barObject.AddComponent<UIProgressBar>();
    // With a duration of 0 the end value 0.6 is set within Begin itself; no step runs before the
    // checks.
    auto& tb = TweenProgressBar::Begin(bar, 0, 0.2f, 0.6f);
    EXPECT_FLOAT_EQ(bar.value(), 0.6f) << "no duration jumps to the end";
    EXPECT_FALSE(tb.enabled());
    TweenProgressBar::Begin(bar, 1, 0, 1);
    for (int i = 0; i < 16; ++i) Step();
    EXPECT_NEAR(bar.value(), 0.5f, 0.07f);
}

TEST_F(InputTest, InputValidatesLimitsAndHidesPasswords) {
    struct Case {
        UIInput::Validation validation;
        const char* typed;
        const char* kept;
    };
    // Rejected characters are skipped and typing goes on: a minus sign counts only at the start,
    // and a second decimal point is dropped. Username also lowers the case, while Name capitalises
    // each word and keeps one of two spaces.
    const Case cases[] = {
        {UIInput::Validation::Integer, "-12a-3", "-123"},
        {UIInput::Validation::Float, "1.2.3x", "1.23"},
        {UIInput::Validation::Alphanumeric, "a b_1!", "ab1"},
        {UIInput::Validation::Username, "Ann Lee", "annlee"},
        {UIInput::Validation::Name, "ann  lee", "Ann Lee"},
        {UIInput::Validation::Filename, "a/b:c", "abc"},
    };
    auto& field = Child(*panelObject, "field");
    auto& label = Child(field, "label").AddComponent<UILabel>();
    auto& input = field.AddComponent<UIInput>();
    input.label = Handle<UILabel>(&label);
    for (const Case& c : cases) {
        input.SetValue("");
        input.validation = c.validation;
        input.Insert(text::ToUtf16(c.typed));
        EXPECT_EQ(input.value(), c.kept) << c.typed;
    }
    input.validation = UIInput::Validation::None;
    input.characterLimit = 4;
    input.inputType = UIInput::InputType::Password;
    int changes = 0;
    EventDelegate::Add(input.onChange, Callback<void()>([&] { ++changes; }));
    input.SetValue("");
    // The SetValue call above may itself notify, so counting starts after it.
    changes = 0;
    input.Insert(u"密码abc");
    // The limit of 4 counts characters, not bytes: the two Chinese characters and "ab" fit,
    // although they take 8 bytes in UTF-8. The mask likewise shows one star per character.
    EXPECT_EQ(input.value(), "密码ab");
    EXPECT_EQ(label.text(), "****");
    // Selects the two Chinese characters, so the insertion replaces them instead of being refused
    // by the full field.
    input.SetSelection(0, 2);
    input.Insert(u"x");
    EXPECT_EQ(input.value(), "xab");
    EXPECT_EQ(changes, 2);
    input.Insert(u"");
    EXPECT_EQ(changes, 2) << "no change, no notice";
}

TEST_F(InputTest, GridsAndEndlessStrips) {
    auto& g = Child(*panelObject, "grid");
    // Creates the children from c4 down to c0, the reverse of alphabetical order, so the positions
    // below are right only if the grid really sorts.
    for (int i = 0; i < 5; ++i) Child(g, ("c" + std::to_string(4 - i)).c_str());
    auto& grid = g.AddComponent<UIGrid>();
    grid.maxPerLine = 2;
    grid.cellWidth = 100;
    grid.cellHeight = 50;
    grid.sorting = UIGrid::Sorting::Alphabetic;
    grid.Reposition();
    EXPECT_EQ(g.transform().Find("c0")->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(g.transform().Find("c1")->localPosition(), Vector3(100, 0, 0));
    // c4 has index 4; with two per line that is column 0 of row 2, so x = 0 and y = -2 * 50.
    EXPECT_EQ(g.transform().Find("c4")->localPosition(), Vector3(0, -100, 0));

    auto& view = Child(*panelObject, "view");
    auto& panel = view.AddComponent<UIPanel>();
    panel.SetClipping(UIPanel::Clipping::SoftClip);
    panel.SetBaseClipRegion({0, -100, 200, 300});
    auto& sv = view.AddComponent<UIScrollView>();
    sv.movement = UIScrollView::Movement::Vertical;
    auto& strip = Child(view, "strip");
    for (int i = 0; i < 6; ++i) Child(strip, "item").AddComponent<UIWidget>().SetDimensions(200, 90);
    auto& wrap = strip.AddComponent<UIWrapContent>();
    wrap.itemSize = 100;
    wrap.cullContent = false;
    std::map<SceneObject*, int> shown;
    // Keyed by object, the map keeps the latest index each one was given. A recycled item
    // overwrites its entry instead of adding one.
    wrap.onInitializeItem = [&](SceneObject* o, int, int real) { shown[o] = real; };
    Step();
    ASSERT_EQ(shown.size(), 6u);
    sv.MoveRelative({0, 400, 0});  // the view now looks four items further down
    int highest = 0;
    for (auto& [o, real] : shown) highest = std::max(highest, real);
    // No step runs after MoveRelative, so the strip has to rearrange itself within that call.
    EXPECT_GE(highest, 6) << "items that left the top came back at the bottom";
}

TEST_F(InputTest, DropDownListsPickAnItem) {
    auto font = UIDynamicFont::Open(kFontPath);
    auto& o = Button("popup", {0, 200, 0}, 0);
    o.GetComponent<UIWidget>()->SetDimensions(200, 40);
    // The dimensions changed after Button fitted the collider, so it is fitted again. The box now
    // spans y from 180 to 220.
    o.GetComponent<UIWidget>()->ResizeCollider();
    auto& list = o.AddComponent<UIPopupList>();
    list.atlas = WhiteAtlas();
    list.backgroundSprite = "white";
    list.font = font;
    list.AddItem("红 Red", Value(1));
    list.AddItem("绿 Green", Value(2));
    auto& shownLabel = Child(o, "label").AddComponent<UILabel>();
    list.textLabel = Handle<UILabel>(&shownLabel);
    std::string picked;
    EventDelegate::Add(list.onChange, Callback<void()>([&] { picked = UIPopupList::current->value(); }));
    Click({0, 200, 0});
    ASSERT_TRUE(list.isOpen());
    // 180 is the popup's lower edge; 42 units below it lies the second entry of the open list.
    Click({-50, 180 - 42, 0});
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(picked, "绿 Green");
    EXPECT_EQ(shownLabel.text(), "绿 Green");
    // The payload passed to AddItem travels with the text, so picking the second entry yields its
    // 2.
    EXPECT_EQ(list.data().ToInt(), 2);
}

TEST_F(InputTest, DraggedItemsLandInContainers) {
    auto& home = Child(*panelObject, "home", {-200, 0, 0});
    auto& target = Button("target", {200, 0, 0}, 0);
    auto& container = target.AddComponent<UIDragDropContainer>();
    (void)container;
    // The position is relative to home, so the item appears at x = -200, where the drag begins.
    auto& item = Button("item", {0, 0, 0}, 5, &home);
    item.transform().SetLocalPosition({0, 0, 0});
    item.AddComponent<UIDragDropItem>();
    Input::MoveMouse(Screen({-200, 0, 0}));
    Step();
    Input::PressMouse(0, Screen({-200, 0, 0}));
    Step();
    // Steps of 15 from -190 end exactly on 200, the centre of the target, which spans 150 to 250.
    for (float x = -190; x <= 200; x += 15) {
        Input::MoveMouse(Screen({x, 0, 0}));
        Step();
    }
    Input::ReleaseMouse(0, Screen({200, 0, 0}));
    Step();
    EXPECT_EQ(item.transform().parent(), &target.transform());
    // While dragged, the item at depth 5 would cover the target at depth 0 if its collider still
    // took hits. After landing it must be enabled, or the item could not be picked up again.
    EXPECT_TRUE(item.GetComponent<UIBoxCollider>()->enabled());
}

TEST_F(InputTest, TooltipsAfterTheDelayAndAlphaTestedTextures) {
    auto& o = Button("pic", {0, 0, 0});
    auto& l = UIEventListener::Get(o);
    std::vector<bool> tips;
    l.onTooltip = [&](SceneObject*, bool show) { tips.push_back(show); };
    Input::MoveMouse(Screen({10, 0, 0}));
    Step();
    // Holds the pointer still for longer than the delay of 0.5 set by the fixture.
    Step(0.6);
    Step();
    // Moves two units and stays on the same object, so it is the movement that hides the tooltip,
    // not leaving the object.
    Input::MoveMouse(Screen({12, 0, 0}));
    Step();
    EXPECT_EQ(tips, (std::vector<bool>{true, false}));

    // A texture whose left half is transparent takes clicks on its right half only.
    auto& texObject = Child(*panelObject, "tex", {0, -300, 0});
    auto& tex = texObject.AddComponent<UITexture>();
    auto bitmap = Make<UIBitmap>(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) bitmap->SetPixel(x, y, Color::white());
    tex.SetMainTexture(bitmap);
    texObject.AddComponent<UIBoxCollider>();
    tex.ResizeCollider();
    TulmExpand::SetAlphaClickFilter(&tex, true, 0.5f);
    // The check takes a world point, hence the conversion. On a texture 100 wide, local x = -25
    // falls on column 25, which is transparent, and 25 on column 75, which is opaque.
    EXPECT_FALSE(TulmExpand::HitAlphaCheck(&tex, texObject.transform().TransformPoint({-25, 0, 0})));
    EXPECT_TRUE(TulmExpand::HitAlphaCheck(&tex, texObject.transform().TransformPoint({25, 0, 0})));
    auto* camera = UICamera::list().front();
    // The camera's raycast respects the same filter: with the texture refusing the hit and nothing
    // else at that point, the result is null.
    EXPECT_EQ(camera->Raycast(Screen({-25, -300, 0})), nullptr);
    EXPECT_EQ(camera->Raycast(Screen({25, -300, 0})), &texObject);
    tex.SetType(UIBasicSprite::Type::Sliced);
    EXPECT_TRUE(TulmExpand::HitAlphaCheck(&tex, texObject.transform().TransformPoint({-25, 0, 0})))
        << "only simple textures test alpha";
    TulmExpand::SetAlphaClickFilter(&tex, false, 0.5f);
    // Switching the filter off removes the hit check itself, not just its effect.
    EXPECT_FALSE(static_cast<bool>(tex.hitCheck));
}

}  // namespace
}  // namespace mavo::testing
