// The sample's controls screen as a player meets it: drawn from the controls bundle, turned by
// injected clicks and drags through the input camera, and checked on the pixels of the frame.


#include "core/game_vars.h"
#include "harness.h"
#include "lua_checks.h"
#include "platform/engine/input.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/runtime/log.h"

namespace mavo::testing {
namespace {

// Each channel runs from 0 to 255; the alpha byte of a read pixel is dropped.
struct Rgb {
    int r, g, b;
};

// Every test gets a freshly booted game with the demo ready, and works in one order: take screen
// points from Lua objects, send input through Click or DragBy, call Draw, then judge colours with
// At. At reads only the picture of the latest Draw, so a change on the screen stays unseen until
// the next one. Errors logged since SetUp gather in `errors`, and each test ends by reporting them
// as failures, which makes a logged error fail a test whose pixels are right.
class ControlsDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is set before the game exists so that errors logged during boot are caught too.
        // It holds `this`, so it must be taken out before the fixture is destroyed.
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors.push_back(line);
        });
        // The sample starts the demo named by its setting once start-up is over.
        game = std::make_unique<Harness>(
            std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"},
            std::vector<std::string>{"demo=ui_controls"});
        // A fatal failure here ends SetUp, and the test body is then skipped; TearDown still runs.
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        game->Lua(kLuaChecks);
        game->Lua("demo = require 'demos.ui_controls'");
        // The result is kept and asserted only after the logged errors are reported, so a demo
        // that never gets ready also shows what was logged on the way.
        const bool ready = FramesUntil("demo.ready");
        for (const auto& e : errors) ADD_FAILURE() << e;
        ASSERT_TRUE(ready);
        game->Frames(2);
    }
    // The game goes first, while the sink is still in place, so lines logged during shutdown still
    // reach a live fixture.
    void TearDown() override {
        game.reset();
        Log::SetSink(nullptr);
    }
    std::string Lua(const std::string& expression) { return game->LuaText(expression); }
    // The condition must give a Lua boolean: its text is compared with "true", so nil or a number
    // such as 1 counts as not yet. The call is qualified because this member hides the free
    // function of the same name.
    bool FramesUntil(const std::string& condition) {
        return mavo::testing::FramesUntil(*game, [&] { return Lua("tostring(" + condition + ")") == "true"; });
    }
    // `object` is a Lua expression pasted into the call, not an object's name. The two results
    // pass through the globals __x and __y because Lua() fetches one expression at a time;
    // std::stof throws if either is not a number.
    Vector2 ScreenPoint(const std::string& object) {
        game->Lua("__x, __y = demo.ScreenPoint(" + object + ")");
        return {std::stof(Lua("__x")), std::stof(Lua("__y"))};
    }
    // A frame runs between press and release so that the game meets them as two separate states of
    // the button, then two more let the result of the click take hold.
    void Click(Vector2 at) {
        Input::MoveMouse(at);
        Input::PressMouse(0, at);
        game->Frames(1);
        Input::ReleaseMouse(0, at);
        game->Frames(2);
    }
    // A level drag in six equal moves, one per frame, so the game sees steady motion and not one
    // jump. With dx = -70 the pointer stands about 11.7 further left each frame and reaches the
    // full -70 before the button is released.
    void DragBy(Vector2 from, float dx) {
        Input::MoveMouse(from);
        Input::PressMouse(0, from);
        game->Frames(1);
        for (int step = 1; step <= 6; ++step) {
            Input::MoveMouse({from.x + dx * static_cast<float>(step) / 6, from.y});
            game->Frames(1);
        }
        Input::ReleaseMouse(0, {from.x + dx, from.y});
        game->Frames(1);
    }
    /// The drawn frame, saved beside the test's other output so that it can be looked at.
    void Draw(const std::string& name) {
        RenderPipeline::Instance().RenderFrame();
        GraphicsDevice& device = GraphicsDevice::Instance();
        // A null target selects the screen itself, so the pixels read back are those of the
        // finished frame and not of some texture drawn on the way.
        device.SetRenderTarget(nullptr);
        width = device.screenWidth;
        height = device.screenHeight;
        pixels = device.ReadPixels(0, 0, width, height);
        GraphicsDevice::WritePng(::testing::TempDir() + name + ".png", width, height, pixels);
    }
    /// The colour at a screen point (origin bottom left, as the input camera counts).
    Rgb At(Vector2 p) const {
        // The picture's rows count from the top while screen points count from the bottom, so y is
        // flipped: with a height of 1280, y 0 is row 1279 and y 1279 is row 0. Fractions are cut
        // off. The point must lie inside the drawn screen, and Draw must have run before.
        const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);
        // Four bytes per pixel, row after row: in a picture 720 wide, x 5 of row 10 starts at byte
        // (10 * 720 + 5) * 4 = 28820.
        const uint8_t* c = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {c[0], c[1], c[2]};
    }

    std::unique_ptr<Harness> game;
    std::vector<std::string> errors;
    // The picture of the latest Draw with its size below; empty until the first one.
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(ControlsDemoTest, ClickingATabShowsItsPage) {
    // The point is taken once, before the click, so both colour checks look at the same spot and
    // only the page shown there differs.
    const Vector2 page = ScreenPoint("demo.tabs.contents[1]");
    Draw("controls_tab_first");
    EXPECT_GT(At(page).r, 180) << "the first page is red";
    // Tab buttons count from 0, so [1] is the second tab, in step with the selectedIndex of 1
    // expected below.
    Click(ScreenPoint("demo.tabs.tabButtons[1].sceneObject"));
    Draw("controls_tab_second");
    const Rgb green = At(page);
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.r, 100) << "the second page is green";
    EXPECT_EQ(Lua("demo.tabs.selectedIndex"), "1");
    for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST_F(ControlsDemoTest, ClickingATrunkClosesItAndItsLeavesVanish) {
    // The leaf's place is asked for while its trunk is still open, since closing may hide or move
    // the leaf.
    const Vector2 leaf = ScreenPoint("demo.tree:FindNode('sword').sceneObject");
    Draw("controls_tree_open");
    const Rgb open = At(leaf);
    EXPECT_GT(open.g, 100) << "an open trunk's leaf is drawn in teal";
    EXPECT_LT(open.r, 100);
    Click(ScreenPoint("demo.tree:FindNode('weapons').sceneObject"));
    Draw("controls_tree_closed");
    const Rgb closed = At(leaf);
    // Only teal is ruled out, by all three channels together; whatever lies behind the leaf may
    // have any other colour.
    EXPECT_FALSE(closed.g > 100 && closed.r < 100 && closed.b > 100) << "the leaf is gone";
    EXPECT_EQ(Lua("tostring(demo.tree:FindNode('weapons').isOpen)"), "false");
    for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST_F(ControlsDemoTest, DraggingTheRingBringsTheNextCardToTheFront) {
    // The cards are a Lua table counted from 1, while CurSelectIndex counts from 0: card 2 in
    // front therefore reads as index 1.
    const Vector2 front = ScreenPoint("demo.cards[1]");
    game->Frames(15);  // the opening snap shows the front card once it has arrived
    Draw("controls_ring_first");
    EXPECT_GT(At(front).r, 200) << "card 1 is red";
    DragBy(ScreenPoint("demo.dragArea"), -70);
    // The ring needs frames after the release to come to rest before its front card is judged.
    game->Frames(20);
    Draw("controls_ring_second");
    EXPECT_EQ(Lua("demo.carousel.CurSelectIndex"), "1");
    const Rgb now = At(front);
    // Both red and yellow are high in red, so it is the green channel that tells card 2 from card
    // 1.
    EXPECT_GT(now.r, 200);
    EXPECT_GT(now.g, 150) << "card 2, yellow, stands in front";
    for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST_F(ControlsDemoTest, ChatFacesAreDrawnOverTheirPlaceholders) {
    EXPECT_EQ(Lua("demo.chat.faceCount"), "2");
    Draw("controls_chat");
    // The smile is expected to be the first child under the chat label's transform.
    const Rgb smile = At(ScreenPoint("demo.chat.label.sceneObject.transform:GetChild(0).sceneObject"));
    EXPECT_GT(smile.r, 200) << "the smile is yellow";
    EXPECT_GT(smile.g, 150);
    // Low blue keeps a white or pale spot from passing as the yellow face.
    EXPECT_LT(smile.b, 120);
    for (const auto& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

// A panel dragged by the pointer stays on the screen; one wider than the screen keeps it covered.
TEST_F(ControlsDemoTest, ADraggedPanelStaysInsideTheScreen) {
    // The screen is 720 wide and x is counted from its centre, so its edges are at -360 and 360. A
    // panel 200 wide stops when its own edge meets the screen's, at 360 - 100 = 260. One 1000 wide
    // stops when its trailing edge would uncover the screen: dragged right, its left edge rests at
    // -360, which puts its centre at 500 - 360 = 140. Each drag is longer than the way to its
    // limit.
    struct Case {
        int width;
        float dragBy, expectedX;
    } cases[] = {
        {200, 500, 360 - 100}, {200, -900, -360 + 100}, {1000, 500, 500 - 360}, {1000, -500, 360 - 500}};
    for (const Case& c : cases) {
        game->Lua("panelWidth = " + std::to_string(c.width));
        // `moving` is a Lua global, so it outlives the chunk and the next case can destroy the old
        // panel before building its own; each drag thus starts from a new panel at x 0.
        game->Lua(R"(
            if moving then Engine.Destroy(moving) end
            moving = Engine.SceneObject("Moving")
            moving.layer = 5
            moving.transform:SetParent(demo.root.transform, false)
            local s = moving:AddComponent(TypeOf(UISprite))
            s:SetDimensions(panelWidth, 100)
            s.depth = 50
            moving:AddComponent(TypeOf(UIBoxCollider)).size = Engine.Vector3(panelWidth, 100, 0)
            moving:AddComponent(TypeOf(UIDragPanel))
        )");
        game->Frames(2);
        DragBy(ScreenPoint("moving"), c.dragBy);
        EXPECT_NEAR(std::stof(Lua("moving.transform.localPosition.x")), c.expectedX, 1)
            << c.width << " wide, dragged by " << c.dragBy;
    }
    for (const auto& e : errors) ADD_FAILURE() << e;
}

// A window's drag component follows its `canDrag` switch from the window's start on: a window
// that may not be dragged stays where it is under a drag.
TEST_F(ControlsDemoTest, AWindowFollowsTheDragOnlyWhileItMayBeDragged) {
    // The window component is added after the drag component on the same object, and `canDrag` is
    // left untouched, so the first checks see its default.
    game->Lua(R"(
        dragWin = Engine.SceneObject("DragWin")
        dragWin.layer = 5
        dragWin.transform:SetParent(demo.root.transform, false)
        local s = dragWin:AddComponent(TypeOf(UISprite))
        s:SetDimensions(200, 100)
        s.depth = 50
        dragWin:AddComponent(TypeOf(UIBoxCollider)).size = Engine.Vector3(200, 100, 0)
        dragWin:AddComponent(TypeOf(UIDragPanel))
        window = dragWin:AddComponent(TypeOf(UIWindow))
    )");
    game->Frames(2);
    EXPECT_EQ(Lua("tostring(window.dragPanel ~= nil and not window.dragPanel.enabled)"), "true")
        << "not draggable from its start";
    // The same drag of 150 is used before and after the switch, so the switch alone accounts for
    // the different outcome.
    DragBy(ScreenPoint("dragWin"), 150);
    EXPECT_NEAR(std::stof(Lua("dragWin.transform.localPosition.x")), 0, 1) << "a drag leaves it in place";

    game->Lua("window.canDrag = true");
    DragBy(ScreenPoint("dragWin"), 150);
    EXPECT_NEAR(std::stof(Lua("dragWin.transform.localPosition.x")), 150, 1) << "it follows once it may";

    // No frame runs before the next check: the drag component must be off as soon as the field is
    // assigned.
    game->Lua("window.canDrag = false");
    EXPECT_EQ(Lua("tostring(window.dragPanel.enabled)"), "false");
    // Had the window followed, this drag would have brought it back to 0; staying at 150 shows
    // that it did not.
    DragBy(ScreenPoint("dragWin"), -150);
    EXPECT_NEAR(std::stof(Lua("dragWin.transform.localPosition.x")), 150, 1) << "switched off again";
    for (const auto& e : errors) ADD_FAILURE() << e;
}

// The scripts assign the event fields of a widget's object to hear its events themselves; the
// widget's own handling of those events goes on: a panel still follows the drag, a window's
// close button still closes it, a chat entry still takes its text back for editing.
TEST_F(ControlsDemoTest, EventFieldsTheScriptsAssignLeaveTheWidgetsOwnHandling) {
    // The three parts lie apart, so a pointer on one cannot hit another. `supportEncoding` starts
    // out false so that the chat entry's own handling of the selection shows when it turns it on.
    game->Lua(R"(
        heard = {}
        function Part(name, w, h, x, y)
            local o = Engine.SceneObject(name)
            o.layer = 5
            o.transform:SetParent(demo.root.transform, false)
            o.transform.localPosition = Engine.Vector3(x, y, 0)
            local s = o:AddComponent(TypeOf(UISprite))
            s:SetDimensions(w, h)
            s.depth = 50
            o:AddComponent(TypeOf(UIBoxCollider)).size = Engine.Vector3(w, h, 0)
            return o
        end
        moving = Part("Moving", 200, 100, 0, 300)
        moving:AddComponent(TypeOf(UIDragPanel))
        closer = Part("Closer", 100, 100, -250, -300)
        window = Engine.SceneObject("Closable"):AddComponent(TypeOf(UIWindow))
        window.onClose = function() closed = true end
        window:RegisterCloseEvent(closer)
        chatBox = Part("ChatBox", 300, 60, 150, -300)
        field = chatBox:AddComponent(TypeOf(UIInput))
        local label = Engine.SceneObject("Label")
        label.layer = 5
        label.transform:SetParent(chatBox.transform, false)
        field.label = label:AddComponent(TypeOf(UILabel))
        field.label.supportEncoding = false
        chat = chatBox:AddComponent(TypeOf(RichInput))
        chat.labInput = field
    )");
    game->Frames(2);
    // `done` is a Lua expression that becomes true only through the widget's own handling, not
    // through the script's functions.
    struct Case {
        const char* object;
        const char* events;  // the fields the script assigns
        float dragBy;        // 0 for a click
        const char* done;
    } cases[] = {
        {"moving", "'onPress', 'onDrag'", 150, "math.abs(moving.transform.localPosition.x - 150) < 1"},
        {"closer", "'onClick'", 0, "closed == true"},
        {"chatBox", "'onSelect'", 0, "field.label.supportEncoding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // `heard` is emptied for each case, so it holds only events of the widget under test. The
        // functions are assigned to the fields outright, as a script would do it, and each notes
        // the name of its event.
        game->Lua(std::string("heard = {}; for _, event in ipairs({") + c.events +
                  "}) do UIEventListener.Get(" + c.object +
                  ")[event] = function() heard[#heard + 1] = event end end");
        const Vector2 at = ScreenPoint(c.object);
        if (c.dragBy != 0)
            DragBy(at, c.dragBy);
        else
            Click(at);
        EXPECT_EQ(Lua(std::string("tostring(") + c.done + ")"), "true") << "the widget's own handling";
        // One call through any of the assigned fields is enough to pass.
        EXPECT_EQ(Lua("#heard > 0"), "true") << "the script's fields hear the event too";
    }
    for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST_F(ControlsDemoTest, TheDimmerCoversTheScreenWithAUnitToSpare) {
    // The mask sits on the parent and is handed the texture of a child; no size is given here, so
    // the size checked below comes from the mask.
    game->Lua(R"(
        dim = Engine.SceneObject("Dimmer")
        dim.layer = 5
        dim.transform:SetParent(demo.root.transform, false)
        local cover = Engine.SceneObject("Cover")
        cover.layer = 5
        cover.transform:SetParent(dim.transform, false)
        local texture = cover:AddComponent(TypeOf(UITexture))
        texture.depth = 60
        local mask = dim:AddComponent(TypeOf(UIMask))
        mask.content = texture
    )");
    game->Frames(2);
    // The screen is 720 by 1280, and the cover is 2 larger each way.
    EXPECT_EQ(Lua("dim:GetComponent('UIMask').uiTexture.width .. 'x' .. "
                  "dim:GetComponent('UIMask').uiTexture.height"),
              "722x1282");
    Draw("controls_dimmer");
    // The centre of the screen. The three channels are summed, so under 60 means an average below
    // 20 of 255.
    const Rgb under = At({360, 640});
    EXPECT_LT(under.r + under.g + under.b, 60) << "the screen is dimmed";
    for (const auto& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

TEST_F(ControlsDemoTest, APaintedTextureShowsTheLoadedPictureAtItsSize) {
    // The object starts at y -560 so that being centred shows as a change to 0. `shown` is cleared
    // before Show, so a callback that runs at once is not overwritten.
    game->Lua(R"(
        painted = Engine.SceneObject("Painted")
        painted.layer = 5
        painted.transform:SetParent(demo.root.transform, false)
        painted.transform.localPosition = Engine.Vector3(0, -560, 0)
        paint = painted:AddComponent(TypeOf(CommonPaintTexture))
        shown = false
        paint:Show("UI/Controls/paint.png", 120, 60, 40, 4, function() shown = true end)
    )");
    // The size and the pixels mean something only once the callback has come, so the test stops
    // here if it never does.
    ASSERT_TRUE(FramesUntil("shown"));
    game->Frames(1);
    EXPECT_EQ(Lua("paint.texture.width .. 'x' .. paint.texture.height"), "120x60");
    EXPECT_EQ(Lua("painted.transform.localPosition.y"), "0") << "a pivot given centres the object";
    Draw("controls_paint");
    const Rgb c = At(ScreenPoint("painted"));
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 80);
    EXPECT_GT(c.b, 170) << "the picture is magenta";
    for (const auto& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace mavo::testing
