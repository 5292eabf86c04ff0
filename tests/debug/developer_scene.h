#pragma once
// The sample booted into one of its developer scenes (the boot scene setting), its log read
// as info from the end of the start-up on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness.h"
#include "lua_checks.h"
#include "platform/runtime/log.h"

namespace mavo::testing {

class DeveloperScene : public ::testing::Test {
protected:
    void Boot(const std::string& scene) {
        Log::SetFilter(LogLevel::Info);
        Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
        game = std::make_unique<Harness>(
            std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"},
            std::vector<std::string>{"bootScene=" + scene});
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        Log::SetFilter(LogLevel::Info);  // after the start-up only errors are logged
    }
    void TearDown() override {
        game.reset();
        Log::SetSink(nullptr);
    }

    LogLines logs;
    std::unique_ptr<Harness> game;
};

}  // namespace mavo::testing
