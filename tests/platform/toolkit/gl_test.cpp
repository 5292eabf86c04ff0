// Panels drawn by the drawing layer on an off-screen GL context: widgets appear in the
// queue-sorted pass, soft clipping cuts them on the GPU, and labels show their glyphs.

#include <dlfcn.h>

#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/window.h"
#include "platform/runtime/log.h"
#include "software_canvas.h"
#include "toolkit_fixture.h"

namespace mavo::testing {
namespace {

constexpr int kWidth = 360, kHeight = 640;

class GlTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Mesa's software driver keeps memory it never frees; pinned, it stays reachable.
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"}) {
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) break;
        }
        window = std::make_unique<Window>(WindowOptions{"toolkit", kWidth, kHeight, true, true});
        Screen::SetSize(kWidth, kHeight);
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors.push_back(line);
        });
        root = SceneObject::Create("UIRoot");
        auto& r = root->AddComponent<UIRoot>();
        r.manualWidth = 720;
        r.manualHeight = 1280;
        // The drawing camera stands beside the root: the root's scale is for the widgets.
        cameraHolder = SceneObject::Create("Camera");
        auto& cameraObject = *cameraHolder;
        cameraObject.transform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 1;
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = Color(0, 0, 0.2f, 1);
        uiCamera = &cameraObject.AddComponent<UICamera>();
    }
    void TearDown() override {
        root = nullptr;
        cameraHolder = nullptr;
        SceneManager::Reset();
        window.reset();
        Log::SetSink(nullptr);
        ToolkitTest::TearDown();
    }
    void Draw() {
        Frames();
        RenderPipeline::Instance().RenderFrame();
        GraphicsDevice& d = GraphicsDevice::Instance();
        d.SetRenderTarget(nullptr);
        pixels = d.ReadPixels(0, 0, kWidth, kHeight);
    }
    /// The pixel under a UI point (origin at the screen's centre, 1280 units high).
    Color At(Vector3 ui) const {
        const float scale = static_cast<float>(kHeight) / 1280;
        const int x = static_cast<int>(kWidth / 2 + ui.x * scale),
                  y = static_cast<int>(kHeight / 2 + ui.y * scale);
        // Read-back rows run from the top.
        const uint8_t* p = &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    static bool Near(Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.06f;
    }

    std::unique_ptr<Window> window;
    Ref<SceneObject> root;
    Ref<SceneObject> cameraHolder;
    UICamera* uiCamera = nullptr;
    std::vector<uint8_t> pixels;
    std::vector<std::string> errors;
};

TEST_F(GlTest, PanelsDrawInTheQueueSortedPassWithSoftClipping) {
    auto atlas = WhiteAtlas();
    auto& panelObject = Child(*root, "Panel");
    auto& panel = panelObject.AddComponent<UIPanel>();
    panel.SetClipping(UIPanel::Clipping::SoftClip);
    panel.SetBaseClipRegion({0, 0, 400, 400});
    // A red box wider than the clip region, and a green one above it in depth.
    auto& red = Sprite(panelObject, "red", atlas, 0);
    red.SetDimensions(600, 200);
    red.SetColor(Color::red());
    auto& green = Sprite(panelObject, "green", atlas, 1, {0, 150, 0});
    green.SetDimensions(100, 100);
    green.SetColor(Color::green());
    auto font = UIDynamicFont::Open(kFontPath);
    auto& label = Child(panelObject, "label", {-150, -150, 0}).AddComponent<UILabel>();
    label.SetFont(font);
    label.SetFontSize(60);
    label.SetOverflowMethod(UILabel::Overflow::ResizeFreely);
    label.SetDepth(2);
    label.SetText("中文 Text");
    Draw();
    EXPECT_TRUE(Near(At({0, 0, 0}), Color::red()));
    EXPECT_TRUE(Near(At({0, 150, 0}), Color::green())) << "the higher depth draws on top";
    EXPECT_TRUE(Near(At({280, 0, 0}), Color(0, 0, 0.2f, 1))) << "clipped away outside the region";
    EXPECT_TRUE(Near(At({199, 0, 0}), Color::red())) << "no softness: a hard edge";
    int bright = 0;
    for (float x = -150; x < 50; x += 2) bright += At({x, -150, 0}).r > 0.8f ? 1 : 0;
    EXPECT_GT(bright, 5) << "the label's glyphs are drawn";

    // Scrolling moves the clip region with the content still: the red box's edge shows.
    panel.SetClipOffset({150, 0});
    panelObject.transform().SetLocalPosition({-150, 0, 0});
    Draw();
    EXPECT_TRUE(Near(At({-100, 0, 0}), Color::red()));
    EXPECT_TRUE(Near(At({190, 0, 0}), Color(0, 0, 0.2f, 1))) << "past the box's right end";
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(SoftwareCanvas::SaveTopDown("/tmp/toolkit_gl.png", pixels, kWidth, kHeight));
}

TEST_F(GlTest, NestedClippingPanelsShowOnlyWhereEveryRegionOverlaps) {
    auto atlas = WhiteAtlas();
    // Outer: x and y within 200 of the centre. Middle, 150 to the right: x from -50 to 350,
    // y within 300.
    // Inner, under the middle and turned a quarter: its wide, flat region stands upright,
    // x from 100 to 200. What shows is where all three overlap.
    auto& outerObject = Child(*root, "Outer");
    auto& outer = outerObject.AddComponent<UIPanel>();
    outer.SetClipping(UIPanel::Clipping::SoftClip);
    outer.SetBaseClipRegion({0, 0, 400, 400});
    auto& middleObject = Child(outerObject, "Middle", {150, 0, 0});
    auto& middle = middleObject.AddComponent<UIPanel>();
    middle.SetDepth(1);
    middle.SetClipping(UIPanel::Clipping::SoftClip);
    middle.SetBaseClipRegion({0, 0, 400, 600});
    auto& innerObject = Child(middleObject, "Inner");
    innerObject.transform().SetLocalEulerAngles({0, 0, 90});
    auto& inner = innerObject.AddComponent<UIPanel>();
    inner.SetDepth(2);
    inner.SetClipping(UIPanel::Clipping::SoftClip);
    inner.SetBaseClipRegion({0, 0, 1000, 100});
    auto& red = Sprite(innerObject, "red", atlas, 0);
    red.SetDimensions(900, 900);
    red.SetColor(Color::red());
    Draw();
    const Color background(0, 0, 0.2f, 1);
    struct Probe {
        Vector3 at;
        bool shown;
        const char* why;
    } probes[] = {
        {{150, 0, 0}, true, "inside all three"},
        {{150, 180, 0}, true, "the inner region is tall now, the outer one ends at 200"},
        {{150, 250, 0}, false, "above the outer region"},
        {{50, 0, 0}, false, "left of the turned inner region"},
        {{250, 0, 0}, false, "right of the turned inner region, inside the middle one"},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(Near(At(probe.at), probe.shown ? Color::red() : background)) << probe.why;
    }

    // Once the outer panel stops clipping, its level clips nothing any more.
    outer.SetClipping(UIPanel::Clipping::None);
    Draw();
    EXPECT_TRUE(Near(At({150, 250, 0}), Color::red())) << "only the middle and inner regions are left";
    EXPECT_TRUE(Near(At({150, 350, 0}), background)) << "the middle region still ends at 300";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GlTest, TextureMaskShowsWhereTheMaskIsOpaque) {
    auto atlas = WhiteAtlas();
    auto& panelObject = Child(*root, "Masked");
    auto& panel = panelObject.AddComponent<UIPanel>();
    panel.SetClipping(UIPanel::Clipping::TextureMask);
    panel.SetBaseClipRegion({0, 0, 400, 400});
    // The mask's left half is clear, its right half opaque.
    panel.clipTexture = Make<UIBitmap>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) panel.clipTexture->SetPixel(x, y, Color(1, 1, 1, x < 8 ? 0.0f : 1.0f));
    auto& red = Sprite(panelObject, "red", atlas, 0);
    red.SetDimensions(300, 300);
    red.SetColor(Color::red());
    Draw();
    EXPECT_TRUE(Near(At({-100, 0, 0}), Color(0, 0, 0.2f, 1))) << "under the clear half";
    EXPECT_TRUE(Near(At({100, 0, 0}), Color::red())) << "under the opaque half";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace mavo::testing
