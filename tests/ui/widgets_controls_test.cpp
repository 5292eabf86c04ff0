// The carousel, the number roller, the view storage, the radar chart and the chat input's
// links, each through the scripts.

#include "controls_fixture.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"

namespace mavo::testing {
namespace {

// Builds a ring of cards by script and drives it through the drag area's listener, so no input
// camera is involved. CurSelectIndex counts from 0 while the script's cards count from 1: index 4
// is Card5.
class CarouselTest : public ControlsGame {
protected:
    void Ring(int cards) {
        Run("cardCount = " + std::to_string(cards));
        // Cards stand 100 apart, starting at x = 0, and only the first has full scale. Each panel
        // gets the effect and bgBlack children that the highlight test looks up by path.
        Run(R"(
            ring = Child(nil, "Ring")
            dragArea = Child(ring, "Drag")
            carousel = ring:AddComponent(TypeOf(CircleDragManager))
            carousel.GoDrag = dragArea
            cards, scales = {}, {}
            for i = 1, cardCount do
                local card = Box(ring, "Card" .. i, 100, 140, (i - 1) * 100, 0)
                local panel = Box(card, "panel", 100, 140)
                Child(panel, "effect")
                Child(panel, "bgBlack")
                cards[i] = card
                scales[i] = i == 1 and 1 or 0.8
            end
            carousel:InitCircleDragManagerData({ scales, "unused" })
            carousel:InitCircleDragManager(cards, 0)
            function slotOf(i) return cards[i].transform.localPosition.x end
        )");
        // Leaves time for a move to end before the test drags, since drags during a move are
        // ignored.
        Seconds(0.5);
    }
    // What the input camera hands the drag area's listener.
    static void Drag(float dx) {
        // Ring must have run first: it creates the object and hands it to the carousel as GoDrag,
        // and the listener is used here without being added by the script.
        SceneObject* area = SceneObject::Find("Drag");
        area->GetComponent<UIEventListener>()->onDrag(area, Vector2(dx, 0));
    }
    static void Release() {
        // Kept apart from Drag so that a test can drag several times in one gesture, or never let
        // go.
        SceneObject* area = SceneObject::Find("Drag");
        area->GetComponent<UIEventListener>()->onDragEnd(area);
    }
};

TEST_F(CarouselTest, ReleasesSnapOnPastHalfAStepAndSpringBackBelowIt) {
    Ring(5);
    // A step is 80 units, so the threshold is 40, and a negative travel raises the index. Each
    // case starts from the selection the previous one left: -39 stays at 0, -41 goes to 1, 41
    // returns to 0, 30 springs back, and 45 wraps from 0 to 4.
    struct Case {
        float travel;
        int selected;
    } cases[] = {{-39, 0}, {-41, 1}, {41, 0}, {30, 0}, {45, 4}};
    for (const Case& c : cases) {
        Drag(c.travel);
        Release();
        // The move must be over before the next case, or its drag would be ignored.
        Seconds(0.6);
        EXPECT_EQ(Text("carousel.CurSelectIndex"), std::to_string(c.selected)) << "after a drag of " << c.travel;
    }
    Seconds(0.5);
    EXPECT_EQ(Text("slotOf(5)"), "0") << "the selected card stands where card 1 stood";
}

TEST_F(CarouselTest, AFullStepSnapsDuringTheDragAndLocksFurtherDrags) {
    Ring(5);
    // Travel adds up within a gesture: 50 + 35 = 85 passes the 80-unit step, though neither drag
    // does so alone. There is no Release, so the snap comes from the drag itself.
    Drag(-50);
    Drag(-35);
    EXPECT_EQ(Text("carousel.CurSelectIndex"), "1") << "eighty units snap at once";
    Drag(-90);
    EXPECT_EQ(Text("carousel.CurSelectIndex"), "1") << "a drag during the move is ignored";
    // Lets the move finish before DragLeft is tried from the last of the five cards, index 4.
    Seconds(0.5);
    Run(R"(
        carousel.CurSelectIndex = 4
        carousel:DragLeft()
        expectEq(0, carousel.CurSelectIndex, "the ring wraps to the first card")
    )");
}

TEST_F(CarouselTest, TheCardOppositeTheSelectionIsHighlighted) {
    // With 12 cards and index 0 selected, the opposite one is 12 / 2 = 6, which is cards[7] in the
    // script.
    Ring(12);
    Run(R"(
        local function lit(i) return cards[i].transform:Find("panel/effect").sceneObject.activeSelf end
        expectEq(true, lit(7), "card 6 counted from 0")
        expectEq(false, lit(1))
        expectEq(false, cards[7].transform:Find("panel/bgBlack").sceneObject.activeSelf)
    )");
}

TEST_F(ControlsGame, ARebuiltRollerKeepsOneStripAndLabelsByItsRange) {
    // roller and stripObject are globals because the later chunks read them; the other names end
    // with this chunk. The item size of 60 equals the digit's height, so neighbouring digits touch
    // without overlapping.
    Run(R"(
        local view = Child(nil, "Roller")
        local digit = Box(view, "Digit", 40, 60)
        digit:AddComponent(TypeOf(UILabel))
        local strip = Child(view, "Strip")
        local wrap = strip:AddComponent(TypeOf(UIWrapContent))
        wrap.itemSize = 60
        roller = view:AddComponent(TypeOf(UIRollerNumber))
        roller.movement = UIScrollView.Movement.Vertical
        roller.m_prefab = digit
        roller.m_wrapContent = wrap
        stripObject = strip
    )");
    Frames(1);
    Run(R"(
        expectEq(10, stripObject.transform.childCount)
        roller:ReInit()
        expectEq(10, roller.copyCount)
    )");
    // The copies replaced by ReInit leave the strip when a frame ends, so counting at once could
    // include both sets.
    Frames(1);
    Run(R"(
        expectEq(10, stripObject.transform.childCount, "the earlier copies are gone")
        roller:ScrollToNumber(7, 0.5, 3000)
        expectEq(true, roller.isRolling)
        expectEq(true, stripObject.activeSelf)
    )");
    // Longer than the 0.5 s roll. Afterwards the strip is hidden and the prefab's own label
    // carries the result.
    Seconds(0.7);
    Run(R"(
        expectEq(false, roller.isRolling)
        expectEq(false, stripObject.activeSelf)
        expectEq("7", roller.m_prefab:GetComponent("UILabel").text)
        roller:WaitScrollToNumber(0.3, 4, 0.3, 3000)
        expectEq(false, roller.isRolling, "a delayed roll waits")
    )");
    // The delay and the roll take 0.3 s each: at 0.4 s the roll is under way, and at 0.8 s it is
    // past its end at 0.6 s.
    Seconds(0.4);
    EXPECT_EQ(Text("roller.isRolling"), "true");
    Seconds(0.4);
    Run(R"(
        expectEq(false, roller.isRolling)
        expectEq("4", roller.m_prefab:GetComponent("UILabel").text)
    )");
}

TEST_F(ControlsGame, StorageFindsTheLaterOfTwoKeysAndFillsScriptTables) {
    // FillTableAttr finds the storage through the table's gameObject field and writes one field
    // per key, which is why a table without it raises an error. The label entry yields the
    // component itself, so its object is reached through sceneObject. The additions after the
    // first lookup check that a lookup does not freeze the contents.
    Run(R"(
        local view = Child(nil, "View")
        local first, second = Child(view, "First"), Child(view, "Second")
        storage = view:AddComponent(TypeOf(UIStorage))
        storage:Add("btn", first)
        storage:Add("btn", second)
        storage:Add("empty", nil)
        storage:Add("label", Child(view, "Text"):AddComponent(TypeOf(UILabel)))
        expectEq(second, storage:GetObject("btn"))
        expectEq(nil, storage:GetObject("empty"))
        expectEq(nil, storage:GetObject("missing"))
        local t = { gameObject = view, empty = 5 }
        UIStorage.FillTableAttr(t)
        expectEq(second, t.btn)
        expectEq(nil, t.empty, "an empty source clears the field")
        expectEq("Text", t.label.sceneObject.name)
        expectError("lua脚本需要继承LuaBehaviour", function() UIStorage.FillTableAttr({}) end)
        local late = Child(view, "Late")
        storage:Add("late", late)
        expectEq(late, storage:GetObject("late"), "an item added after the first lookup is found")
        storage:Add("btn", first)
        expectEq(first, storage:GetObject("btn"), "and a later item of a key still wins")
    )");
}

// A picture that cannot be loaded leaves the painted texture empty and still tells the script,
// which may be waiting to show the frame around it.
TEST_F(ControlsGame, APaintedTextureThatCannotLoadIsEmptiedAndStillCallsBack) {
    // ends records the callbacks in order, so the final comparison shows that each Show reported
    // exactly once. The zero sizes ask for the picture's own size.
    Run(R"(
        paint = Child(nil, "Paint"):AddComponent(TypeOf(CommonPaintTexture))
        ends = {}
        paint:Show("Texture/checker.png", 0, 0, 3, 4, function() ends[#ends + 1] = "shown" end)
    )");
    // Loading may take several frames. The test stops here if the first callback never comes,
    // because the second Show needs an earlier picture to clear.
    ASSERT_TRUE(mavo::testing::FramesUntil(*game, [&] { return Text("#ends") == "1"; }));
    Run(R"(
        expectEq(64, paint.texture.width, "the picture at its own size")
        paint:Show("Texture/missing.png", 10, 10, 3, 4, function() ends[#ends + 1] = "missing" end)
    )");
    ASSERT_TRUE(mavo::testing::FramesUntil(*game, [&] { return Text("#ends") == "2"; }))
        << "the script was never told";
    Run(R"(
        expectEq("shown,missing", table.concat(ends, ","))
        expectEq(nil, paint.texture.mainTexture, "the earlier picture is gone")
    )");
}

TEST_F(ControlsGame, AChartOfZeroRatesIsATinyPentagon) {
    // One update takes 0.005 off each rate, so 1.005 becomes 1.0 and 0 becomes -0.005. The check
    // rounds to three decimals because the rates are not exact in binary.
    Run(R"(
        local o = Child(nil, "Chart")
        chart = o:AddComponent(TypeOf(Pentagon))
        chart.obj = Child(o, "Outline")
        chart.rate1, chart.rate2, chart.rate3, chart.rate4, chart.rate5 = 0, 0, 0, 0, 1.005
        chart:UpdatePentagon()
        expectEq(-0.005, math.floor(chart.rate1 * 1000 + 0.5) / 1000, "rates shrink on each update")
    )");
    auto* chart = SceneObject::Find("Chart");
    ASSERT_TRUE(chart);
    Mesh* fill = chart->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_EQ(fill->vertexCount(), 6);
    // Vertices 1 to 5 belong to the rates of the same number. Rate 1 is now negative and is drawn
    // as 0.005, giving 58 * 0.005 = 0.29, so the shape never collapses to a point.
    EXPECT_NEAR(fill->vertices()[1].y, 58 * 0.005f, 1e-4f) << "a rate of 0 or less counts as 0.005";
    EXPECT_NEAR(fill->vertices()[5].x, 57 * 1.0f, 1e-4f);
    Mesh* outline = chart->transform().Find("Outline")->sceneObject().GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(outline->vertexCount(), 20);
}

// Links show as their visible text while the player edits and get their markup back on
// submit; a link with no visible text is left alone rather than spread over the text.
TEST_F(ControlsGame, ChatInputHidesLinksWhileEditingAndSkipsEmptyOnes) {
    Run("ChatInput()");
    Frames(1);
    // Selecting replaces the first link, colour tags included, with north. Submitting turns every
    // north back into that markup, so the word appended in between becomes a link as well.
    Run(R"(
        field.value = "go [url=map:3][00ff00]north[-][/url] or [url=x][/url] now"
        chat:onInputSelected(field.sceneObject, true)
        expectEq("go north or [url=x][/url] now", field.value)
        field.value = field.value .. " north"
        chat:onInputSubmit()
        expectEq("go [url=map:3][00ff00]north[-][/url] or [url=x][/url] now [url=map:3][00ff00]north[-][/url]",
                 field.value, "restored by text, the typed word too")
    )");
}

// A message the player selects and submits without an edit goes out exactly as it was,
// whichever links it repeats.
TEST_F(ControlsGame, AnUneditedChatMessageComesBackAsItWas) {
    Run("ChatInput()");
    Frames(1);
    // Each message defeats a plain replacement by visible text: the first would wrap its repeated
    // link twice, the second would give both bc links one target, and in the third the text b also
    // matches inside bc. One chat object handles all three, so links kept from one message must
    // not affect the next.
    Run(R"(
        local messages = {
            "a [url=1][ff0000]bc[-][/url] and [url=1][ff0000]bc[-][/url] again",
            "[url=1]bc[/url][url=2]bc[/url]",
            "[url=1]b[/url] then [url=2]bc[/url]",
        }
        for _, message in ipairs(messages) do
            field.value = message
            chat:onInputSelected(field.sceneObject, true)
            chat:onInputSubmit()
            expectEq(message, field.value)
        end
    )");
}

}  // namespace
}  // namespace mavo::testing
