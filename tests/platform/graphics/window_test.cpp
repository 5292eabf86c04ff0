// A real window (under X, e.g. Xvfb): it opens a GL ES 3.0 context, draws, saves a
// screenshot, and feeds input from the display's events.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "gl_fixture.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/window.h"
#include "platform/runtime/files.h"
#include "platform/runtime/settings.h"
#include "private_display.h"
#include "scratch.h"

// SDL talks to the session bus on X; the bus library keeps a buffer for the process's life.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace mavo {
namespace {

TEST(WindowTest, SizeAndTitleComeFromTheSettings) {
    Settings::Instance().Clear();
    WindowOptions defaults = WindowOptions::FromSettings(true);
    EXPECT_EQ(defaults.width, 720);
    EXPECT_EQ(defaults.height, 1280);
    EXPECT_TRUE(defaults.headless);
    Settings::Instance().Override("window.width=360");
    Settings::Instance().Override("window.height=-5");
    Settings::Instance().Override("window.title=Hero");
    WindowOptions set = WindowOptions::FromSettings(false);
    EXPECT_EQ(set.width, 360);
    EXPECT_EQ(set.height, 1280) << "a size that is not positive keeps the default";
    EXPECT_EQ(set.title, "Hero");
    Settings::Instance().Clear();
}

TEST(WindowTest, RealWindowDrawsAndSavesAScreenshot) {
    testing::PrivateDisplay display;
    // Xvfb is among the packages ./dev installs, so a missing display is a fault here.
    ASSERT_TRUE(display.ready()) << "no display and no Xvfb to start one";
    testing::KeepDriverLoaded();
    Window window(WindowOptions{"window test", 180, 320, false, false});
    EXPECT_FALSE(window.headless());
    EXPECT_EQ(GraphicsDevice::Instance().version().rfind("OpenGL ES 3", 0), 0u);
    auto cameraObject = SceneObject::Create("camera");
    cameraObject->transform().SetPosition({0, 0, -3});
    auto& camera = cameraObject->AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::blue();
    auto quad = SceneObject::Create("quad");
    quad->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Quad()));
    auto material = Material::Create(Shader::Find("Mavo/Unlit"));
    material->SetColor("_Color", Color::red());
    quad->AddComponent<MeshRenderer>().SetSharedMaterial(material.Get());
    window.PumpEvents();
    RenderPipeline::Instance().RenderFrame();
    auto path =
        mavo::testing::ProcessScratch() / "window.png";
    ASSERT_TRUE(window.SaveScreenshot(path.string()));
    window.Present();
    auto bytes = files::Read(path);
    ASSERT_TRUE(bytes);
    auto shot = Texture2D::Decode(*bytes, path.string());
    EXPECT_EQ(shot->width(), window.width());
    EXPECT_EQ(shot->GetPixel(window.width() / 2, window.height() / 2), Color::red());
    EXPECT_EQ(shot->GetPixel(2, 2), Color::blue());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace mavo
