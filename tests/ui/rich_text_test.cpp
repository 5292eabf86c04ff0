// Rich labels, the encoding input field and the press helpers through the scripts: faces laid
// and taken back, typing that lands outside link spans, switches, click guards and marquees.

#include "config/config_manager.h"
#include "config/update_tools.h"
#include "core/game_vars.h"
#include "controls_fixture.h"
#include "platform/engine/input.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_font.h"
#include "platform/toolkit/ui_label.h"
#include "services/chat_util.h"
#include "ui/ui_encode_input.h"

namespace mavo::testing {
namespace {

// Exercises rich labels, the encoding input field, label drawing and several press helpers, partly
// from Lua and partly from C++. Objects made in a chunk are reached from C++ by name through
// SceneObject::Find, and Lua globals are read back with Text and Number. RichTextTest adds the
// chat configuration, a face template and a pool object to ControlsGame; the switch, click guard
// and marquee tests need none of these and use ControlsGame directly. Most tests change something,
// let frames or seconds pass, and then look at the result.
class RichTextTest : public ControlsGame {
protected:
    void SetUp() override {
        ControlsGame::SetUp();
        // The chat helper outlives a single test, so the archive is unpacked only for the first
        // test that finds no instance. The configuration has to be in ConfigManager::datas before
        // the instance is created.
        if (!ChatUtil::isInstance) {
            const std::string archive = files::ReadText(game->Package() / "Conf" / "data.txt").value_or("");
            // A file that cannot be read becomes an empty archive here rather than an error. The
            // span only points into `archive`, which lives until the end of this block.
            ConfigManager::datas = UpdateTools::UnPackConf(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(archive.data()), archive.size()));
            ChatUtil::instance();
        }
        Run(R"(
            face = Template("Face", 24, 24, UISpriteAnimation)
            pool = Child(nil, "Pool")
        )");
    }
    // The field is released before the game it lives in is taken down, so no reference to it
    // outlasts its scene.
    void TearDown() override {
        fieldObject_ = nullptr;
        ControlsGame::TearDown();
    }
    /// An encoding input with its label, kept for the test.
    UIEncodeInput& EncodeField() {
        // The member keeps the field alive while the test uses the returned reference. A second
        // call replaces the object, so a reference from an earlier call must not be used after it.
        fieldObject_ = SceneObject::Create("Field");
        auto& field = fieldObject_->AddComponent<UIEncodeInput>();
        Ref<SceneObject> labelObject = SceneObject::Create("FieldLabel");
        labelObject->transform().SetParent(&fieldObject_->transform(), false);
        field.label = &labelObject->AddComponent<UILabel>();
        return field;
    }
    Ref<SceneObject> fieldObject_;
    /// A rich label on a label with the system font, so that characters have positions.
    void RichLine(const std::string& text) {
        // The label is created by the script and then found by its object name, because the font
        // is opened from C++. Both sides work on the same component, and `line` stays global for
        // the chunk below.
        Run("line = Child(nil, 'Line'):AddComponent(TypeOf(UILabel))");
        auto* label = SceneObject::Find("Line")->GetComponent<UILabel>();
        label->SetFont(UIDynamicFont::Open(kFontPath));
        label->SetFontSize(20);
        // The fixed width with a free height lets a long text wrap instead of shrinking, and the
        // label needs its font and size before SetContent places faces by character position.
        label->SetWidth(600);
        label->SetOverflowMethod(UILabel::Overflow::ResizeHeight);
        // The text is pasted into a Lua string literal as it is, so it must hold no double quote,
        // backslash or line break. The prefab and the pool are assigned before SetContent, which
        // already takes or makes faces.
        Run(R"(
            rich = line.sceneObject:AddComponent(TypeOf(RichLabel))
            rich.label = line
            rich.facePrefab = face
            rich.objectPool = pool.transform
            rich:SetContent(")" + text + R"(")
        )");
    }
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

TEST_F(RichTextTest, FacesSitOnTheirPlaceholdersAndGoBackToTheSharedPool) {
    RichLine("[smile]hi [cry]");
    // Three views of the same line are told apart: `realText` is what the script wrote, `text` is
    // what the label shows, and `faceCount` is how many faces are laid. Hiding puts the written
    // text back and moves both faces to the pool; showing reverses it without making new ones,
    // which the empty pool proves.
    Run(R"(
        expectEq(2, rich.faceCount, "a face at the very first character is placed too")
        expectEq("[smile]hi [cry]", rich.realText)
        expectEq(true, rich.text ~= rich.realText, "the label shows placeholders")
        local first = line.transform:GetChild(0)
        expectEq(true, first.name:find("face_0 : 0", 1, true) ~= nil)
        rich:HideFace()
        expectEq("[smile]hi [cry]", rich.text)
        expectEq(0, rich.faceCount)
        expectEq(2, pool.transform.childCount, "faces park under the pool object")
        rich:ShowFace()
        expectEq(2, rich.faceCount)
        expectEq(0, pool.transform.childCount, "and are taken from the pool again")
    )");
    // Assigning `text` directly replaces the content and also takes the faces away, so none is
    // left over the plain words.
    Run("rich.text = 'plain words'");
    Run(R"(expectEq(0, rich.faceCount); expectEq("plain words", rich.text))");
}

TEST_F(RichTextTest, DestroyingOneRichLabelEmptiesThePoolOfAll) {
    RichLine("a [wink] b");
    Run(R"(
        rich:ClearFace()
        expectEq(1, pool.transform.childCount)
        Engine.Destroy(rich)
    )");
    // Engine.Destroy takes effect later in the frame, so the label's clean-up is only visible
    // after one has run.
    Frames(1);
    // The parked object still hangs under the pool, but the destroyed label has emptied the list
    // that all rich labels share. If the second label had reused the face, the child count would
    // have dropped to 0.
    Run(R"(
        other = Child(nil, "Other"):AddComponent(TypeOf(UILabel))
        other.font = line.font
        other.width = 600
        second = other.sceneObject:AddComponent(TypeOf(RichLabel))
        second.label, second.facePrefab, second.objectPool = other, face, pool.transform
        second:SetContent("x [wink]")
        expectEq(1, second.faceCount)
        expectEq(1, pool.transform.childCount, "the parked face is no longer offered: a new one was made")
    )");
}

// What a script writes into a label that has already drawn shows on the next frame: its
// gradient, its outline or shadow, and how it wraps.
TEST_F(RichTextTest, ALabelRedrawsWhenTheScriptsChangeHowItPrints) {
    // Labels and picture take the UI root's layer so that its camera draws them, and sit under a
    // panel of their own at a high depth. The letters have separate heights so that their colours
    // can be counted separately. The picture is two texels wide, red on the left and green on the
    // right, so a horizontal flip shows in its colours.
    Run(R"(
        local root = Child(GameVars.uiRoot.sceneObject, "Labels")
        root.layer = GameVars.uiRoot.sceneObject.layer
        root:AddComponent(TypeOf(UIPanel)).depth = 900
        function Letters(name, y)
            local o = Child(root, name, 0, y)
            o.layer = root.layer
            local l = o:AddComponent(TypeOf(UILabel))
            l.font = Engine.Resources.Load("Fonts/Main")
            l.fontSize = 60
            l.overflowMethod = UILabel.Overflow.ResizeFreely
            l.text = "HHHH"
            return l
        end
        gradient, outline, shadow = Letters("Gradient", 300), Letters("Outline", 0), Letters("Shadow", -300)
        wrapped = Letters("Wrapped", -500)
        wrapped.fontSize = 22
        wrapped.overflowMethod = UILabel.Overflow.ResizeHeight
        wrapped.width = 120
        wrapped.text = "hello wonderful"
        local picture = Engine.Texture2D(2, 1)
        picture:SetPixel(0, 0, Engine.Color(1, 0, 0, 1))
        picture:SetPixel(1, 0, Engine.Color(0, 1, 0, 1))
        picture:Apply()
        local o = Child(root, "Flipped", 0, 150)
        o.layer = root.layer
        flipped = o:AddComponent(TypeOf(UITexture))
        flipped.mainTexture = picture
        flipped:SetDimensions(300, 60)
    )");
    // Everything is drawn once with the old settings. Without this the changes below would simply
    // be part of the first drawing, and a missing redraw would go unnoticed.
    Frames(2);
    // Both gradient ends are red, so whole letters turn red and one colour test is enough. The
    // wrapping is read in the same chunk, with no frame in between, because processedText must
    // already follow the switch.
    Run(R"(
        gradient.gradientTop, gradient.gradientBottom = Engine.Color(1, 0, 0, 1), Engine.Color(1, 0, 0, 1)
        gradient.applyGradient = true
        outline.effectColor, outline.effectDistance = Engine.Color(0, 1, 0, 1), Engine.Vector2(4, 4)
        outline.effectStyle = UILabel.Effect.Outline
        shadow.effectStyle = UILabel.Effect.Shadow
        shadow.effectDistance = Engine.Vector2(5, 5)
        shadow.effectColor = Engine.Color(1, 0, 1, 1)
        wrapped.mIsMarkTheEndOfWord = true
        flipped.flip = UIBasicSprite.Flip.Horizontally
        expectEq("hello|wonderful", (wrapped.processedText:gsub("\n", "|")), "the wrap follows the switch at once")
    )");
    Frames(2);
    // Draws explicitly and then selects the screen as the target, so that ReadPixels reads the
    // finished picture and not a texture some camera drew into.
    RenderPipeline::Instance().RenderFrame();
    GraphicsDevice& device = GraphicsDevice::Instance();
    device.SetRenderTarget(nullptr);
    const int width = device.screenWidth, height = device.screenHeight;
    const std::vector<uint8_t> pixels = device.ReadPixels(0, 0, width, height);
    // The picture is written for looking at after a failure; no check depends on it.
    GraphicsDevice::WritePng(::testing::TempDir() + "label_redraw.png", width, height, pixels);
    // Pixels of a colour within the band of rows where a label's letters are drawn.
    auto count = [&](const char* name, auto&& colour) {
        const Vector3 centre =
            GameVars::uiCamera->WorldToScreenPoint(SceneObject::Find(name)->transform().position());
        // Screen points count rows from the bottom and the pixel buffer from the top. On a screen
        // 1280 high, y = 300 becomes row 979.
        const int row = height - 1 - static_cast<int>(centre.y);
        int found = 0;
        // The band is cut at the screen's edges, since a row outside would index past the buffer.
        for (int y = std::max(0, row - 50); y < std::min(height, row + 50); ++y)
            for (int x = 0; x < width; ++x) {
                // Four bytes per pixel, of which the first three are compared. The cast widens the
                // product before it can overflow an int.
                const uint8_t* c = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                found += colour(c[0], c[1], c[2]) ? 1 : 0;
            }
        return found;
    };
    EXPECT_GT(count("Gradient", [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 200)
        << "the gradient was not drawn";
    EXPECT_GT(count("Outline", [](int r, int g, int b) { return g > 200 && r < 60 && b < 60; }), 200)
        << "the outline was not drawn";
    EXPECT_GT(count("Shadow", [](int r, int g, int b) { return r > 200 && b > 200 && g < 60; }), 200)
        << "the shadow was not drawn";
    const Vector3 picture =
        GameVars::uiCamera->WorldToScreenPoint(SceneObject::Find("Flipped")->transform().position());
    // 75 is a quarter of the picture's width of 300, which aims at the middle of the left texel,
    // where filtering mixes in least of its neighbour. Before the flip this spot is red.
    const uint8_t* left = &pixels[(static_cast<size_t>(height - 1 - static_cast<int>(picture.y)) * width +
                                   static_cast<size_t>(picture.x - 75)) *
                                  4];
    EXPECT_GT(left[1], 200) << "the picture was not flipped: its left quarter is not green";
    EXPECT_LT(left[0], 60);
}

// A chat line's links answer a tap anywhere on their text: between letters, above short ones.
TEST_F(RichTextTest, ALinkAnswersATapAnywhereOnItsText) {
    // Positions come in pairs, 2 * i for the left edge of character i and 2 * i + 1 for its right
    // edge. "here" is characters 3 to 6, so its span runs from position 6 to 13. The x loop stays
    // at least a unit inside the span, and the y values run down the 22 high line from near its
    // top, which is at 0 because of the top-left pivot.
    Run(R"(
        local label = Child(nil, "Links"):AddComponent(TypeOf(UILabel))
        label.font = Engine.Resources.Load("Fonts/Main")
        label.fontSize = 22
        label.overflowMethod = UILabel.Overflow.ResizeFreely
        label.pivot = UIWidget.Pivot.TopLeft
        label.supportEncoding = true
        label.text = "go [url=3]here[/url] or [url=7]there[/url]"
        -- Printed characters: g o ' ' h e r e ' ' o r ' ' t h e r e
        for _, link in ipairs({{3, 6, 3}, {11, 15, 7}}) do
            local left = label:GetPositionAtCharacterIndex(2 * link[1], true).x
            local right = label:GetPositionAtCharacterIndex(2 * link[2] + 1, true).x
            for x = math.ceil(left) + 1, math.floor(right) - 1 do
                for _, y in ipairs({-2, -6, -11, -16, -20}) do
                    local at = label.transform:TransformPoint(Engine.Vector3(x, y, 0))
                    expectEq(link[3], label:GetUrlCurSelectIndex(at), "the link under " .. x .. ", " .. y)
                end
            end
        end
    )");
}

TEST_F(RichTextTest, AFieldGivesRepeatedLinksBackUnchanged) {
    UIEncodeInput& field = EncodeField();
    // The first message repeats one link exactly; the second has two links with the same visible
    // text but different ids. Once hidden, the second reads just "bcbc", so giving the links back
    // by their text alone could swap or double them. Both go through the same field, so nothing
    // remembered from the first may leak into the second.
    for (const std::string message : {"a [url=1][ff0000]bc[-][/url] and [url=1][ff0000]bc[-][/url]",
                                      "[url=1]bc[/url][url=2]bc[/url]"}) {
        field.SetValue(message);
        field.SearchUrlEncode();
        EXPECT_EQ(field.value().find("[url"), std::string::npos) << "hidden while editing: " << field.value();
        field.ReturnUrlEncode();
        EXPECT_EQ(field.value(), message);
    }
}

// Typing inside a link lands after it, and replacing a selection that cuts into a link
// replaces the whole link.
TEST_F(RichTextTest, TypingNeverSplitsALinkSpan) {
    UIEncodeInput& field = EncodeField();
    const std::string link = "[url=item:7]Sword[/url]";
    field.SetValue("go " + link + " now");
    // Positions are UTF-16 units in the raw text, markup included: 3 for "go ", 12 for the opening
    // tag and 2 for "Sw" make 17. The link ends at 26, and that is where the "!" must land.
    const int inside = text::Utf16Length("go [url=item:7]Sw");
    field.SetCursorPosition(inside);
    field.Insert(u"!");
    EXPECT_EQ(field.value(), "go " + link + "! now");
    // The selection covers 16 to 18, wholly inside the link, and has to grow to 3 to 26 before it
    // is replaced. Replacing only the two letters would keep a link whose text no longer matches
    // its target.
    field.SetSelection(text::Utf16Length("go [url=item:7]S"), text::Utf16Length("go [url=item:7]Swo"));
    field.Insert(u"X");
    EXPECT_EQ(field.value(), "go X! now") << "the whole link goes";
    // Text without links is edited exactly at the cursor, so the span rule does not move ordinary
    // typing.
    field.SetValue("plain");
    field.SetCursorPosition(2);
    field.Insert(u"-");
    EXPECT_EQ(field.value(), "pl-ain");
}

TEST_F(ControlsGame, TheSwitchSlidesItsKnobAndFadesItsParts) {
    Run(R"(
        local view = Child(nil, "Switch")
        knob = Box(view, "Knob", 20, 20)
        onPart = Box(view, "On", 40, 20)
        offPart = Box(view, "Off", 40, 20)
        switch = view:AddComponent(TypeOf(UIToggleSwitch))
        switch.sliderSwitch = knob.transform
        switch.sliderSwitchPosOn = Engine.Vector3(30, 0, 0)
        switch.sliderSwitchPosOff = Engine.Vector3(-30, 0, 0)
        switch.pointOn, switch.pointOff = onPart.transform, offPart.transform
        switch.duration = 0.2
        arrived = 0
        switch:ClickOn(function() arrived = arrived + 1 end, -1)
    )");
    // Twice the duration of 0.2, so the slide has ended and the callback has run. It must have run
    // once, not once per frame after arrival.
    Seconds(0.4);
    Run(R"(
        expectEq(30, knob.transform.localPosition.x)
        expectEq(1, arrived)
        expectEq(1, onPart:GetComponent("UISprite").alpha)
        expectEq(0, offPart:GetComponent("UISprite").alpha)
        switch.IsOn = false
    )");
    // Assigning IsOn animates the knob just as a click does, so the way back needs the same time.
    Seconds(0.4);
    Run(R"(expectEq(-30, knob.transform.localPosition.x); expectEq(1, offPart:GetComponent("UISprite").alpha))");
}

TEST_F(ControlsGame, AGuardedButtonIgnoresASecondClickWithinItsCoolDown) {
    Run(R"(
        local o = Box(nil, "Guarded", 50, 50)
        o:AddComponent(TypeOf(UIBoxCollider))
        guard = o:AddComponent(TypeOf(UIButtonClickCD))
        clicks = 0
        guard.onClick:Add(function() clicks = clicks + 1 end)
    )");
    // Gives the new components one frame to start before the first message reaches them.
    Frames(1);
    Notify("Guarded", "OnClick");
    // Three frames fall within the cool-down and 0.4 seconds lie beyond it, so the second click is
    // dropped and the third counts. The dropped one is not made up for later.
    Frames(3);
    Notify("Guarded", "OnClick");
    EXPECT_EQ(Text("clicks"), "1");
    Seconds(0.4);
    Notify("Guarded", "OnClick");
    EXPECT_EQ(Text("clicks"), "2");
}

TEST_F(ControlsGame, AMarqueeSlidesOnlyTextThatDoesNotFitAndRechecksANewText) {
    // A window 100 wide holds a text 80 wide, so at first there is nothing to slide.
    Run(R"(
        local view = Child(nil, "Marquee")
        slider = view:AddComponent(TypeOf(UILabelSlider))
        slider:SetDimensions(100, 30)
        text = Child(view, "Text"):AddComponent(TypeOf(UILabel))
        text:SetDimensions(80, 30)
    )");
    Frames(2);
    Run(R"(
        expectEq(false, slider.isSliding, "a text that fits stays")
        text:SetDimensions(260, 30)
        text.text = "a much longer line"
    )");
    // The text is now 260 wide in a window of 100. The start position is recorded only after
    // sliding has been detected, and it stays global for the comparison below.
    Frames(3);
    Run(R"(
        expectEq(true, slider.isSliding, "a new text is checked again")
        expectEq(true, slider.sceneObject:GetComponent("UIPanel") ~= nil, "the window clips")
        startX = text.transform.localPosition.x
    )");
    // The marquee waits before it moves, so the check allows plenty of frames and asks only for a
    // position further left, not for an exact distance.
    Frames(40);
    EXPECT_LT(Number("text.transform.localPosition.x"), Number("startX")) << "after its wait the text runs left";
}

}  // namespace
}  // namespace mavo::testing
