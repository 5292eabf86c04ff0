#pragma once
// A fixture holding the sample game booted to "START_UP" through the real start-up, with the
// error lines of the run, waits counted in frames, and clicks fed to the engine's input as the
// window feeds the mouse.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/runtime/log.h"

namespace mavo::testing {

struct Pixel {
    int r, g, b;
};

class LiveSample : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors += line + "\n";
        });
        game = std::make_unique<Harness>(
            std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"});
        ASSERT_TRUE(FramesUntilStartedUp(*game)) << errors;
    }
    void TearDown() override {
        game.reset();
        Log::SetSink(nullptr);
    }
    /// Runs frames until `done`; false when it did not come within `frames`. The sample runs on
    /// the harness's fixed step, under which local loads finish by a frame boundary, so the
    /// bound counts frames: a loaded machine makes the wait slower, never shorter.
    bool FramesUntil(const std::function<bool()>& done, int frames = kLoadFrames) {
        return testing::FramesUntil(*game, done, frames);
    }
    /// A click at a screen pixel (origin at the bottom left): the pointer moves there, presses
    /// in one frame and releases in the next.
    void Click(Vector2 at) {
        Input::MoveMouse(at);
        game->Frames(1);
        Input::PressMouse(0, at);
        game->Frames(1);
        Input::ReleaseMouse(0, at);
        game->Frames(2);
    }

    /// Draws the frame again and saves it beside the tests as `name`.png, to be looked at.
    void Draw(const std::string& name) {
        RenderPipeline::Instance().RenderFrame();
        GraphicsDevice& device = GraphicsDevice::Instance();
        device.SetRenderTarget(nullptr);
        std::vector<uint8_t> frame = device.ReadPixels(0, 0, Screen::width(), Screen::height());
        GraphicsDevice::WritePng(std::filesystem::path(std::getenv("MAVO_BINARY_DIR")) / (name + ".png"),
                                 Screen::width(), Screen::height(), frame);
    }
    /// The colour drawn last at a screen pixel (origin at the bottom left).
    static Pixel PixelAt(float x, float y) {
        std::vector<uint8_t> rgba =
            GraphicsDevice::Instance().ReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1);
        return {rgba[0], rgba[1], rgba[2]};
    }

    std::unique_ptr<Harness> game;
    std::string errors;
};

}  // namespace mavo::testing
