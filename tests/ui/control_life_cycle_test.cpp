// The toolkit's controls through the scripts, whatever the order of their set-up: values
// set before a control's first start stand, parts assigned after it was added are joined,
// and hiding and showing again changes nothing about how they work.

#include "controls_fixture.h"

namespace mavo::testing {
namespace {

// Adds nothing to ControlsGame; it gives the tests of this file a suite name of their own.
class LifeCycleTest : public ControlsGame {};

TEST_F(LifeCycleTest, AToggleKeepsAValueSetBeforeItsStartAndReportsEachChangeOnce) {
    // No frame runs during this chunk, so every value is set before the toggles start. The toggles
    // are Lua globals named like their keys in changes, because the next chunk finds them through
    // _G[name].
    Run(R"(
        changes = {}
        local function Toggle(name, startsActive)
            local toggle = Child(nil, name):AddComponent(TypeOf(UIToggle))
            toggle.startsActive = startsActive
            changes[name] = 0
            EventDelegate.Add(toggle.onChange, function() changes[name] = changes[name] + 1 end)
            return toggle
        end
        untouched = Toggle("untouched", true)
        setQuietly = Toggle("setQuietly", false)
        setQuietly:Set(true, false)
        assigned = Toggle("assigned", true)
        assigned.value = false
        setAsItIs = Toggle("setAsItIs", false)
        setAsItIs:Set(false, true)
        -- Of a group, the option chosen before the start wins over one meant to start on.
        meantOn, chosen = Toggle("meantOn", true), Toggle("chosen", false)
        meantOn.group, chosen.group = 7, 7
        chosen.value = true
    )");
    // The toggles start in these frames; the counts below include what a start itself reports.
    Frames(2);
    // Each entry holds the expected value and the number of notices. The toggle chosen was
    // assigned before its start and still may tell only once in all, while meantOn gives way
    // within group 7 without ever telling.
    Run(R"(
        local expected = {
            untouched = { true, 1 },   -- its start sets it and tells
            setQuietly = { true, 0 },  -- set without telling, before its start
            assigned = { false, 0 },   -- kept off; it never was on
            setAsItIs = { false, 0 },  -- nothing changed
            meantOn = { false, 0 },
            chosen = { true, 1 },
        }
        for name, e in pairs(expected) do
            expectEq(e[1], _G[name].value, name)
            expectEq(e[2], changes[name], name .. " changes")
        end
        for _ = 1, 3 do
            setQuietly.sceneObject:SetActive(false)
            setQuietly.sceneObject:SetActive(true)
        end
    )");
    // Lets a frame pass after the three rounds of hiding and showing, so that a late effect of
    // them would be seen below.
    Frames(1);
    // This toggle has startsActive false but the value true, so applying the start value again on
    // showing would switch it off and fail here.
    Run(R"(
        expectEq(true, setQuietly.value, "shown again as it was")
        expectEq(0, changes.setQuietly)
    )");
}

// Clearing the tabs from code switches every one off and tells each listener; a click or an
// assignment still cannot leave a group without its option.
TEST_F(LifeCycleTest, ClearingTheTabsSwitchesTheSelectedOneOffWithNotice) {
    // The panel is given the parents of the buttons and of the pages, three children each, and
    // Init is called by hand before the first frame.
    Run(R"(
        local view = Child(nil, "Tabs")
        local bar, pages = Child(view, "Bar"), Child(view, "Pages")
        for i = 0, 2 do
            Child(bar, "Tab" .. i):AddComponent(TypeOf(UIToggle))
            Child(pages, "Page" .. i)
        end
        panel = view:AddComponent(TypeOf(UITabPanel))
        panel.rootToggle = bar.transform
        panel.rootContent = pages.transform
        panel:Init()
    )");
    Frames(1);
    // The listener is added after the refused assignment, so heard holds only what the clean-up
    // reports. A single "false" means one notice, sent when the tab's value was already off. The
    // index -1 stands for no tab selected.
    Run(R"(
        panel.selectedIndex = 1
        local tab = panel.tabButtons[1]
        expectEq(true, tab.value)
        tab.value = false
        expectEq(true, tab.value, "an assignment keeps the group's option")
        heard = {}
        EventDelegate.Add(tab.onChange, function() heard[#heard + 1] = tostring(UIToggle.current.value) end)
        panel:CleanUpSelectedTag()
        expectEq(-1, panel.selectedIndex)
        for i = 0, 2 do expectEq(false, panel.tabButtons[i].value, "tab " .. i) end
        expectEq("false", table.concat(heard, ","), "the selected tab told of being switched off")
    )");
}

// A view 400 high over content 1200 high: the bar at 1 shows the bottom, 800 further down.
constexpr const char* kScrollViewLua = R"(
    function ScrollView(parent)
        local view = Child(parent, "View")
        local panel = view:AddComponent(TypeOf(UIPanel))
        panel.clipping = 3
        panel.baseClipRegion = Engine.Vector4(0, 0, 400, 400)
        local scroll = view:AddComponent(TypeOf(UIScrollView))
        scroll.movement = UIScrollView.Movement.Vertical
        Box(view, "Content", 400, 1200, 0, -400)
        return scroll
    end
    function Bar(name) return Child(nil, name):AddComponent(TypeOf(UIScrollBar)) end
)";

TEST_F(LifeCycleTest, AScrollBarDrivesItsViewWhenEverItWasAssigned) {
    // Defines ScrollView and Bar as Lua globals, which the chunks below call.
    Run(kScrollViewLua);
    // Both views get their bar before any frame has run. Only the second view sits under the
    // holder; its bar is a separate object outside it and is never hidden.
    Run(R"(
        -- Assigned right after the view was added, before its start.
        early = ScrollView(nil)
        early.verticalScrollBar = Bar("EarlyBar")
        -- Under a hidden parent, shown later.
        local holder = Child(nil, "Holder")
        holder:SetActive(false)
        hidden = ScrollView(holder)
        hidden.verticalScrollBar = Bar("HiddenBar")
        holder:SetActive(true)
    )");
    Frames(2);
    Run(R"(
        -- Assigned once the view runs, and swapped for another.
        late = ScrollView(nil)
        late.verticalScrollBar = Bar("Replaced")
    )");
    // The late view has to run with its first bar before the swap, or this would only repeat the
    // early case.
    Frames(1);
    Run(R"(
        local replaced = late.verticalScrollBar
        late.verticalScrollBar = Bar("LateBar")
    )");
    Frames(1);
    // The bar's full travel is 1200 - 400 = 800. Each round ends by hiding and showing the view,
    // so a link lost on hiding would fail from round 2 on. The last round leaves every view at 0,
    // which is why the replaced bar, set to 1, must leave the late view at 0.
    Run(R"(
        for _, name in ipairs({ "early", "hidden", "late" }) do
            local view = _G[name]
            for round = 1, 3 do
                view.verticalScrollBar.value = 1
                expectEq(800, view.transform.localPosition.y, name .. " " .. round .. ": the bar at its end shows the bottom")
                view.verticalScrollBar.value = 0
                expectEq(0, view.transform.localPosition.y, name .. " " .. round .. ": and back at the top")
                view.sceneObject:SetActive(false)
                view.sceneObject:SetActive(true)
            end
        end
        Engine.SceneObject.Find("Replaced"):GetComponent(TypeOf(UIScrollBar)).value = 1
        expectEq(0, late.transform.localPosition.y, "a bar the view let go of moves nothing")
    )");
}

// Six items 100 apart in a view 400 wide: scrolling moves the items that left at the left
// to the right end, hidden and shown again as often as the window is.
TEST_F(LifeCycleTest, AWrapContentStripRecyclesAfterItsWindowWasHiddenAndShown) {
    // The items stand at 0 to 500, and itemSize has to match their spacing of 100. The callback
    // keeps the latest index under each item's name, so a recycled item replaces its old entry.
    Run(R"(
        window = Child(nil, "Window")
        local panel = window:AddComponent(TypeOf(UIPanel))
        panel.clipping = 3
        panel.baseClipRegion = Engine.Vector4(250, 0, 400, 100)
        scroll = window:AddComponent(TypeOf(UIScrollView))
        scroll.movement = UIScrollView.Movement.Horizontal
        local strip = Child(window, "Strip")
        for i = 0, 5 do Box(strip, "Item" .. i, 90, 90, i * 100, 0) end
        wrap = strip:AddComponent(TypeOf(UIWrapContent))
        wrap.itemSize = 100
        wrap.cullContent = false
        shown = {}
        wrap.onInitializeItem = function(item, place, index) shown[item.name] = index end
    )");
    Frames(1);
    // Six items start with indexes up to 5. Each move of 300 to the left is three items wide, so a
    // higher index must turn up every round; raising reached keeps a later round from passing on
    // an earlier one's result. No frame runs in between, so the items must be moved within
    // MoveRelative itself.
    Run(R"(
        local function Furthest()
            local most = -1
            for _, index in pairs(shown) do most = math.max(most, index) end
            return most
        end
        expectEq(5, Furthest())
        local reached = 5
        for round = 1, 3 do
            window:SetActive(false)
            window:SetActive(true)
            scroll:MoveRelative(Engine.Vector3(-300, 0, 0))
            expectEq(true, Furthest() > reached, "round " .. round .. ": items came round to the right")
            reached = Furthest()
        end
    )");
}

TEST_F(LifeCycleTest, ACharacterLimitNeverSplitsACharacter) {
    // The limit counts UTF-16 units, and these cases run before the field's first frame. "ab" and
    // an emoji would need 2 + 2 = 4 units, so the emoji is dropped whole; "a" and an emoji fill
    // exactly 3. Two emojis keep the first and leave one unit unused.
    Run(R"(
        field = Field("Field")
        field.characterLimit = 3
        -- (value given, value kept): the emoji takes two of the three units, or none.
        local cases = {
            { "ab\u{1F600}", "ab" },
            { "a\u{1F600}", "a\u{1F600}" },
            { "\u{1F600}\u{1F600}", "\u{1F600}" },
            { "abcd", "abc" },
        }
        for _, c in ipairs(cases) do
            field.value = ""
            field.value = c[1]
            expectEq(c[2], field.value, c[1])
        end
    )");
    Frames(1);
    // The last case left "abc", which already fills the limit, so the field is emptied before it
    // is selected for typing.
    Run(R"(
        field.value = ""
        field.isSelected = true
    )");
    // Typed as the keyboard delivers it: an emoji arrives as one piece of text.
    Input::TypeText("a\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    // Typed text and key presses are queued from outside the scripts, and a frame has to run
    // before the field shows their effect.
    Frames(1);
    Run(R"(expectEq("a\u{1F600}", field.value, "the second emoji does not fit whole"))");
    Input::PressKey(KeyCode::Backspace);
    Frames(1);
    // Released after one frame, so the key does not stay down for what follows.
    Input::ReleaseKey(KeyCode::Backspace);
    // The field goes from three units to one: taking a single unit would leave half an emoji
    // behind the "a".
    Run(R"(expectEq("a", field.value, "a backspace takes the whole emoji"))");
}

// A placeholder comes from the label's own text, however soon a value replaces it.
TEST_F(LifeCycleTest, AnInputKeepsItsPlaceholderWhenGivenAValueBeforeItsStart) {
    // The label has its own text before the field is given the label and then the value. A
    // placeholder first read from the label at the start would already be "hello".
    Run(R"(
        local o = Child(nil, "Field")
        field = o:AddComponent(TypeOf(UIInput))
        label = Child(o, "Label"):AddComponent(TypeOf(UILabel))
        label.text = "Say something"
        field.label = label
        field.value = "hello"
    )");
    Frames(1);
    // Emptying the field is what brings the placeholder into view, so this shows which text was
    // remembered.
    Run(R"(
        expectEq("hello", label.text)
        field.value = ""
        expectEq("Say something", label.text)
    )");
}

// A button's normal tint given before its start stays; hidden while pressed, it comes back
// in its normal tint.
TEST_F(LifeCycleTest, AButtonKeepsItsNormalTintAndDropsItsPressWhenHidden) {
    // Box returns the object and its sprite; the sprite is kept in a global so that later chunks
    // can read the tint on screen.
    Run(R"(
        local o, sprite = Box(nil, "Button", 100, 40)
        o:AddComponent(TypeOf(UIBoxCollider))
        button = o:AddComponent(TypeOf(UIButton))
        button.defaultColor = Engine.Color(0, 0, 1, 1)
        widget = sprite
    )");
    Frames(1);
    // The start must not replace the blue given above with a colour taken from the sprite.
    Run(R"(
        expectEq(1, button.defaultColor.b, "the tint set before its start")
        expectEq(0, button.defaultColor.r)
    )");
    // Only the press is sent and never a release, so hiding the button is the one thing that can
    // end it.
    Notify("Button", "OnPress", Value(true));
    // The tint is read after several frames, which leaves time for a gradual change to pass the
    // 0.5 checked below.
    Frames(12);
    // No frame runs between showing the button and reading the sprite, so the normal tint has to
    // be back at once, not faded in.
    Run(R"(
        expectEq(true, widget.color.r > 0.5, "pressed: tinted")
        button.sceneObject:SetActive(false)
        button.sceneObject:SetActive(true)
        expectEq(1, widget.color.b, "shown again in its normal tint")
        expectEq(0, widget.color.r)
    )");
}

}  // namespace
}  // namespace mavo::testing
