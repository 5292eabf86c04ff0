#pragma once
// A clean engine on a fixed frame step, the log lines captured, and the script channel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_reset.h"
#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "platform/runtime/log_line.h"
#include "platform/runtime/routine.h"

namespace mavo::testing {

class DebugTest : public ::testing::Test {
protected:
    std::vector<std::pair<LogLevel, std::string>> lines;
    std::vector<std::pair<std::string, std::string>> toScripts;

    void SetUp() override {
        Reset();
        Log::SetSink([this](LogLevel level, const std::string& text) { lines.emplace_back(level, text); });
        HostHooks::sendToScripts = [this](std::string_view name, const Value& body) {
            toScripts.emplace_back(std::string(name), body.ToString());
        };
        // The log reaches the engine's log event, as the start-up joins them.
        LogLine::relay = &Application::RelayLogLine;
    }
    void TearDown() override {
        Reset();
        Log::SetSink(nullptr);
        HostHooks::sendToScripts = nullptr;
        LogLine::relay = nullptr;
    }
    static void Reset() {
        mavo::testing::ResetEngine();
        Time::SetFixedFrameStep(0.125);  // exact in binary, so sums of steps are exact
        GameVars::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(0.125);
    }
};

}  // namespace mavo::testing
