#pragma once
// A clean engine, global state and facade for each test, frames of a chosen length, and the
// script channel and pop tips captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_reset.h"
#include "core/game_vars.h"
#include "core/game_version.h"
#include "core/host_hooks.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/runtime/routine.h"

namespace mavo::testing {

class CoreTest : public ::testing::Test {
protected:
    std::vector<std::string> tips;
    std::vector<std::string> toScripts;

    void SetUp() override {
        ResetEngine();
        GameVars::Reset();
        GameVersion::Reset();
        HostHooks::showPopTip = [this](const std::string& text) { tips.push_back(text); };
        HostHooks::sendToScripts = [this](std::string_view name, const Value& body) {
            toScripts.push_back(std::string(name) + (body.IsNull() ? "" : ":" + body.ToString()));
        };
    }
    void TearDown() override {
        ResetEngine();
        GameVars::Reset();
        HostHooks::showPopTip = nullptr;
        HostHooks::sendToScripts = nullptr;
    }
    static void ResetEngine() {
        mavo::testing::ResetEngine();
        Time::SetTimeScale(1);
        Time::SetMaximumDeltaTime(1);
        Time::SetFixedFrameStep(0);
    }
    /// Runs frames of `seconds` real time each.
    static void Frames(int n, double seconds = 1.0 / 30) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(seconds);
    }
};

}  // namespace mavo::testing
