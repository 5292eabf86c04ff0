#pragma once
// The mini-game over a started host: the sample's base content plus small levels, on the
// resource loader, UI root and cameras of the real start-up.

#include <gtest/gtest.h>


#include "core/game_vars.h"
#include "harness.h"
#include "lua_checks.h"
#include "platform/runtime/log.h"

namespace mavo::testing {

class MinigameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors.push_back(line);
        });
        game = std::make_unique<Harness>(Sources());
        // The package starts up as a game does: loader, UI root and cameras are its own, and
        // its Lua state is the one the tests talk to.
        ASSERT_TRUE(FramesUntilStartedUp(*game)) << (errors.empty() ? "" : errors.front());
        game->Lua(kLuaChecks);
    }
    virtual std::vector<std::string> Sources() const {
        return {"sample/base", GeneratedMedia(),
                "tests/minigame/content"};  // the start-up shows its pictures
    }
    void TearDown() override {
        game.reset();
        Log::SetSink(nullptr);
    }
    /// Frames of 1/30 s until `seconds` have passed.
    void Seconds(double seconds) { game->Frames(static_cast<int>(seconds * 30 + 0.5)); }
    std::string Lua(const std::string& expression) { return game->LuaText(expression); }
    /// Frames until the Lua condition holds or the test's patience runs out; true when it held.
    bool FramesUntil(const std::string& condition) {
        return mavo::testing::FramesUntil(*game, [&] { return Lua("tostring(" + condition + ")") == "true"; });
    }

    std::unique_ptr<Harness> game;
    std::vector<std::string> errors;
};

}  // namespace mavo::testing
