// The whole toolkit on one screen: Chinese and Latin text, a clipped scrolling list,
// toggles, a slider and an input, driven by injected pointer and keys, checked on draw
// calls and on pixels drawn from them.

#include <dlfcn.h>

#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/window.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_input.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_toggle.h"
#include "software_canvas.h"
#include "toolkit_fixture.h"

namespace mavo::testing {
namespace {

// Both pictures start from this colour, the software canvas and the GL camera's clear, so the same
// pixel checks fit both.
const Color kBackground(0.1f, 0.12f, 0.16f, 1);

// Holds one UI screen that can be drawn in two ways, by a software canvas and by the render
// pipeline, with a clock and a pointer the test moves by hand.
class ScreenTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Test time advances only in Step(), so scrolling and other timed behaviour do not depend
        // on how fast the machine runs.
        Time::SetClock([this] { return now; });
        font = UIDynamicFont::Open(kFontPath);
        atlas = WhiteAtlas();
        root = SceneObject::Create("UIRoot");
        auto& r = root->AddComponent<UIRoot>();
        // Design and screen size are equal, so one UI unit is one pixel.
        r.manualWidth = 720;
        r.manualHeight = 1280;
        camera = &Child(*root, "Camera").AddComponent<UICamera>();
        main = &Child(*root, "Main");
        main->AddComponent<UIPanel>();
        // The same screen through the drawing layer, on an off-screen GL context.
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"}) {
            // RTLD_NODELETE keeps the driver mapped for the rest of the process, even after its
            // other users close it. The first path that loads ends the search, and if neither
            // loads the set-up simply goes on.
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) break;
        }
        window = std::make_unique<Window>(WindowOptions{"screen", 720, 1280, true, true});
        // Name lookup before :: ignores functions, so this means the Screen class and not the
        // Screen() helper below.
        Screen::SetSize(720, 1280);
        drawingCamera = SceneObject::Create("Drawing camera");
        drawingCamera->transform().SetPosition({0, 0, -10});
        auto& c = drawingCamera->AddComponent<Camera>();
        c.orthographic = true;
        // A half height of 1 matches the UI root, whose height spans two world units.
        c.orthographicSize = 1;
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = kBackground;
    }
    void TearDown() override {
        // The clock captures this fixture, so it is taken out before the fixture dies. The scene
        // is released while the window and its GL context still exist, and the window goes after
        // it.
        Time::SetClock(nullptr);
        root = nullptr;
        drawingCamera = nullptr;
        SceneManager::Reset();
        window.reset();
        ToolkitTest::TearDown();
    }
    /// The frame as the drawing layer draws it.
    static SoftwareCanvas DrawWithGl() {
        RenderPipeline::Instance().RenderFrame();
        GraphicsDevice& d = GraphicsDevice::Instance();
        d.SetRenderTarget(nullptr);
        std::vector<uint8_t> rgba = d.ReadPixels(0, 0, 720, 1280);
        SoftwareCanvas canvas(720, 1280, kBackground);
        for (int y = 0; y < 1280; ++y) {
            for (int x = 0; x < 720; ++x) {
                // Rows are flipped in the copy: canvas row 0 takes row 1279 of the pixels read
                // back, since GL counts rows from the bottom.
                const uint8_t* p = &rgba[(static_cast<size_t>(1279 - y) * 720 + x) * 4];
                canvas.pixels[static_cast<size_t>(y) * 720 + x] =
                    Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
            }
        }
        return canvas;
    }
    UILabel& Text(SceneObject& parent, const std::string& s, Vector3 at, int size, int depth,
                  Color c = Color::white()) {
        auto& l = Child(parent, "Label", at).AddComponent<UILabel>();
        l.SetFont(font);
        l.SetFontSize(size);
        l.SetOverflowMethod(UILabel::Overflow::ResizeFreely);
        // The left pivot makes the given point the middle of the text's left edge, so a longer
        // text grows to the right without moving its start.
        l.SetPivot(UIWidget::Pivot::Left);
        l.SetDepth(depth);
        l.SetColor(c);
        l.SetText(s);
        return l;
    }
    UISprite& Box(SceneObject& parent, Vector3 at, int w, int h, Color c, int depth) {
        auto& s = Sprite(parent, "Box", atlas, depth, at);
        s.SetDimensions(w, h);
        s.SetColor(c);
        return s;
    }
    static void Collide(UIWidget& w) {
        w.sceneObject().AddComponent<UIBoxCollider>();
        w.autoResizeBoxCollider = true;
        // Sized at once, so the collider fits before the first frame.
        w.ResizeCollider();
    }
    // UI positions count from the middle of the 720 x 1280 screen: (0, -60) becomes (360, 580).
    static Vector2 Screen(Vector3 ui) { return {ui.x + 360, ui.y + 640}; }
    void Step() {
        now += 1.0 / 30;
        Frames();
    }
    // The pointer arrives and gets a frame of its own before the button goes down, so the press
    // lands on what is already under it.
    void Press(Vector3 ui) {
        Input::MoveMouse(Screen(ui));
        Step();
        Input::PressMouse(0, Screen(ui));
        Step();
    }
    void Release(Vector3 ui) {
        Input::ReleaseMouse(0, Screen(ui));
        Step();
    }
    void DragTo(Vector3 from, Vector3 to, int steps = 10) {
        // Starting at 1 leaves out the point already pressed, and the last step lands on the
        // target itself.
        for (int i = 1; i <= steps; ++i) {
            Input::MoveMouse(Screen(Vector3::Lerp(from, to, static_cast<float>(i) / steps)));
            Step();
        }
    }
    void Click(Vector3 ui) {
        Press(ui);
        Release(ui);
    }
    SoftwareCanvas Draw() {
        SoftwareCanvas canvas(720, 1280, kBackground);
        canvas.DrawAll(*camera);
        return canvas;
    }
    static bool Differs(Color a, Color b) {
        // The channel differences are summed, and 0.1 leaves room for 8-bit rounding, which is at
        // most about 0.004 a channel.
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
    }
    /// True when some pixel of the UI rectangle differs from `c`.
    static bool AnyPixelOtherThan(const SoftwareCanvas& canvas, Vector3 ui0, Vector3 ui1, Color c) {
        // ui0 must be the lower left corner and ui1 the upper right; swapped, the loops do not run
        // and the result is false.
        Vector2 a = Screen(ui0), b = Screen(ui1);
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                if (Differs(canvas.At(x, y), c)) return true;
        return false;
    }

    double now = 0;
    Ref<UIDynamicFont> font;
    Ref<UIAtlas> atlas;
    Ref<SceneObject> root;
    Ref<SceneObject> drawingCamera;
    std::unique_ptr<Window> window;
    UICamera* camera = nullptr;
    SceneObject* main = nullptr;
};

TEST_F(ScreenTest, ASettingsScreenDrivenByPointerAndKeys) {
    Text(*main, "设置 Settings · 中文与Latin", {-320, 560, 0}, 40, 10, Color(1, 0.9f, 0.5f, 1));

    // A clipped list of ten rows, 600 x 400, that scrolls vertically.
    auto& listObject = Child(*main, "List", {0, 250, 0});
    auto& listPanel = listObject.AddComponent<UIPanel>();
    listPanel.SetDepth(1);
    listPanel.SetClipping(UIPanel::Clipping::SoftClip);
    listPanel.SetBaseClipRegion({0, 0, 600, 400});
    listPanel.clipSoftness = {0, 8};
    auto& scroll = listObject.AddComponent<UIScrollView>();
    scroll.movement = UIScrollView::Movement::Vertical;
    for (int i = 0; i < 10; ++i) {
        // Rows sit 100 apart from 150 down. The region reaches from -200 to 200 here, so the first
        // four fit, while the fifth has its top at -205 and starts outside with the rest.
        auto& row = Child(listObject, "Row", {0, 150.0f - i * 100, 0});
        auto& bg =
            Box(row, {}, 580, 90, i % 2 ? Color(0.25f, 0.3f, 0.4f, 1) : Color(0.3f, 0.38f, 0.5f, 1), 0);
        Collide(bg);
        bg.sceneObject().AddComponent<UIDragScrollView>();
        Text(row, text::Format("第{0}项 Item {0}", i + 1), {-270, 0, 0}, 32, 1);
    }

    // Two check boxes.
    std::vector<UIToggle*> toggles;
    for (int i = 0; i < 2; ++i) {
        auto& box = Box(*main, {-300.0f + i * 300, -60, 0}, 60, 60, Color(0.8f, 0.8f, 0.8f, 1), 2);
        Collide(box);
        auto& check = Box(box.sceneObject(), {}, 40, 40, Color(0.2f, 0.8f, 0.3f, 1), 3);
        auto& toggle = box.sceneObject().AddComponent<UIToggle>();
        toggle.activeSprite = Handle<UIWidget>(&check);
        // Only the first box starts checked, so one click on each must swap their states.
        toggle.startsActive = i == 0;
        Text(*main, i == 0 ? "音乐 Music" : "音效 Sound", {-250.0f + i * 300, -60, 0}, 30, 2);
        toggles.push_back(&toggle);
    }

    // A slider 500 wide.
    auto& track = Box(*main, {0, -220, 0}, 500, 30, Color(0.35f, 0.35f, 0.35f, 1), 2);
    Collide(track);
    auto& fill = Box(track.sceneObject(), {}, 500, 30, Color(0.95f, 0.55f, 0.2f, 1), 3);
    fill.SetType(UIBasicSprite::Type::Filled);
    auto& slider = track.sceneObject().AddComponent<UISlider>();
    slider.backgroundWidget = Handle<UIWidget>(&track);
    slider.foregroundWidget = Handle<UIWidget>(&fill);
    slider.SetValue(0.3f);

    // An input line.
    auto& field = Box(*main, {0, -400, 0}, 560, 60, Color(0.9f, 0.9f, 0.9f, 1), 2);
    Collide(field);
    auto& input = field.sceneObject().AddComponent<UIInput>();
    auto& inputLabel = Text(field.sceneObject(), "", {-270, 0, 0}, 32, 4, Color(0.1f, 0.1f, 0.1f, 1));
    input.label = Handle<UILabel>(&inputLabel);
    input.defaultText = "输入名字 Name";
    std::string submitted;
    // UIInput::current is the input sending the event, so the handler reads the value from it
    // without capturing the widget.
    EventDelegate::Add(input.onSubmit, Callback<void()>([&] { submitted = UIInput::current->value(); }));
    // Lets the widgets start and the panels build, so that there are draw calls to look at.
    Step();

    // Draw calls: each panel batches by texture; the list clips; queues rise panel by panel.
    UIPanel& mainPanel = *main->GetComponent<UIPanel>();
    ASSERT_FALSE(mainPanel.drawCalls().empty());
    ASSERT_FALSE(listPanel.drawCalls().empty());
    EXPECT_EQ(listPanel.drawCalls().size(), 2u)
        << "all row backgrounds in one batch, all row texts in another";
    EXPECT_EQ(listPanel.drawCalls()[0]->clipCount, 1);
    EXPECT_EQ(mainPanel.drawCalls()[0]->clipCount, 0);
    EXPECT_EQ(listPanel.drawCalls()[0]->renderQueue, mainPanel.drawCalls().back()->renderQueue + 1);
    int culled = 0;
    for (UIWidget* w : listPanel.widgets()) culled += w->isVisible() ? 0 : 1;
    EXPECT_GT(culled, 0) << "rows outside the clip region are not drawn";

    // Pointer: toggle the second box, slide to three quarters, drag the list up one row.
    Click({0, -60, 0});
    EXPECT_TRUE(toggles[0]->value());
    EXPECT_TRUE(toggles[1]->value());
    Click({-300, -60, 0});
    EXPECT_FALSE(toggles[0]->value());
    Press({-200, -220, 0});
    // The track runs from -250 to 250, so ending at 125 gives (125 + 250) / 500 = 0.75.
    DragTo({-200, -220, 0}, {125, -220, 0});
    Release({125, -220, 0});
    EXPECT_NEAR(slider.value(), 0.75f, 0.01f);
    Press({0, 200, 0});
    DragTo({0, 200, 0}, {0, 300, 0});
    Release({0, 300, 0});
    // 45 steps are 1.5 seconds, time for any movement after the release to settle.
    for (int i = 0; i < 45; ++i) Step();
    EXPECT_LT(listPanel.clipOffset().y, -50.0f) << "the content moved up, so the view looks further down";

    // Keys: select the input, type, delete a character, submit.
    Click({0, -400, 0});
    // Backspace has to take the x alone and leave the multi-byte character before it whole.
    Input::TypeText("Lin 林x");
    Step();
    Input::PressKey(KeyCode::Backspace);
    Step();
    Input::ReleaseKey(KeyCode::Backspace);
    Input::PressKey(KeyCode::Return);
    Step();
    EXPECT_EQ(submitted, "Lin 林");
    EXPECT_EQ(inputLabel.text(), "Lin 林");

    // The same pixels drawn on the CPU from the draw calls and by the GPU.
    auto check = [&](const SoftwareCanvas& canvas, const char* how) {
        // Tells in a failure message which of the two pictures was being checked.
        SCOPED_TRACE(how);
        // Title text is drawn in its colour.
        EXPECT_TRUE(AnyPixelOtherThan(canvas, {-320, 540, 0}, {200, 580, 0}, kBackground));
        // The list is clipped: just below its region only the background shows.
        EXPECT_FALSE(
            AnyPixelOtherThan(canvas, {-290, 250 - 200 - 30, 0}, {290, 250 - 200 - 4, 0}, kBackground));
        // This strip lies just inside the region, whose lower edge is at 250 - 200 = 50.
        EXPECT_TRUE(AnyPixelOtherThan(canvas, {-290, 250 - 180, 0}, {290, 250 - 150, 0}, kBackground));
        // The slider's fill ends at three quarters.
        EXPECT_FALSE(Differs(canvas.At(360 + 100, 640 - 220), Color(0.95f, 0.55f, 0.2f, 1)));
        // The samples at 100 and 150 lie on either side of the fill's end at 125.
        EXPECT_FALSE(Differs(canvas.At(360 + 150, 640 - 220), Color(0.35f, 0.35f, 0.35f, 1)));
        // The second box shows its check, the first does not.
        EXPECT_FALSE(Differs(canvas.At(360, 640 - 60), Color(0.2f, 0.8f, 0.3f, 1)));
        EXPECT_FALSE(Differs(canvas.At(360 - 300, 640 - 60), Color(0.8f, 0.8f, 0.8f, 1)));
        // Typed text shows in the field, dark on light.
        EXPECT_TRUE(AnyPixelOtherThan(canvas, {-270, -415, 0}, {-150, -385, 0}, Color(0.9f, 0.9f, 0.9f, 1)));
    };
    // No step runs between the two drawings, so both show the same state of the screen.
    SoftwareCanvas cpu = Draw();
    ASSERT_TRUE(cpu.SavePng("/tmp/toolkit_screen.png"));
    check(cpu, "drawn on the CPU");
    SoftwareCanvas gpu = DrawWithGl();
    ASSERT_TRUE(gpu.SavePng("/tmp/toolkit_screen_gl.png"));
    check(gpu, "drawn by the drawing layer");
}

}  // namespace
}  // namespace mavo::testing
