// The debug tip that the log forwards to the scripts in a started game: an error says where
// it came from, as "[ff0000]Error\n\n" + message + "\n\n" + stack + "[-]".

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/engine/application.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/log_stack.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

constexpr const char* kMain = R"(require "Base"
Tips = {}
Main.OnStart(function() GameVars.isLogNotification = true end)
Base.OnNotice("SHOW_DEBUG_LOG_TIP", function(body) Tips[#Tips + 1] = body end)
local fired = false
GameHeartbeat.updates[#GameHeartbeat.updates + 1] = function()
    if Boom and not fired then
        fired = true
        error("boom in the heartbeat")
    end
end
function LogFromScript() Debugger.LogError("logged by the host for a script") end

--- The forwarded tip that holds `text`, or "".
function TipWith(text)
    for _, tip in ipairs(Tips) do
        if tip:find(text, 1, true) then return tip end
    end
    return ""
end
)";

class DebugTip : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([](LogLevel, const std::string&) {});
        std::filesystem::path content = ScratchFolder("debug-tip");
        ASSERT_TRUE(files::Replace(content / "Lua/Main.lua", kMain));
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", content.string()});
        ASSERT_TRUE(FramesUntilStartedUp(*game));
    }
    void TearDown() override {
        game.reset();
        Log::SetSink(nullptr);
    }
    std::string TipWith(const std::string& text) { return game->LuaText("TipWith('" + text + "')"); }

    std::unique_ptr<Harness> game;
};

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(DebugTip, AnErrorShowsItsMessageAndThenWhereItCameFrom) {
    // A script error: its message, then its Lua traceback.
    game->Lua("Boom = true");
    game->Frames(2);
    std::string tip = TipWith("boom in the heartbeat");
    EXPECT_TRUE(StartsWith(tip, "[ff0000]Error\n\nMain.lua:9: boom in the heartbeat\n\nstack traceback:\n")) << tip;
    EXPECT_NE(tip.find("Main.lua:9: in function"), std::string::npos) << tip;
    EXPECT_TRUE(EndsWith(tip, "[-]")) << tip;

    // A host error while a script runs: the script's frames.
    game->Lua("LogFromScript()");
    tip = TipWith("logged by the host");
    EXPECT_TRUE(StartsWith(tip, "[ff0000]Error\n\nlogged by the host for a script\n\nstack traceback:\n")) << tip;
    EXPECT_NE(tip.find("Main.lua:12: in function 'LogFromScript'"), std::string::npos) << tip;

    // A host error of the host's own: the host's frames, its caller first.
    Log::Error("a host error");
    tip = TipWith("a host error");
    ASSERT_TRUE(StartsWith(tip, "[ff0000]Error\n\na host error\n\n")) << tip;
    std::string stack = tip.substr(std::string("[ff0000]Error\n\na host error\n\n").size());
    EXPECT_NE(stack.substr(0, stack.find('\n')).find("TestBody"), std::string::npos) << tip;
}

// Naming the host's frames reads the debug information, which is slow the first time: while no
// tip is forwarded, a host error's stack waits unnamed, and read later it still names the caller.
TEST_F(DebugTip, AHostErrorsStackIsNamedOnlyWhenSomebodyReadsIt) {
    game->Lua("GameVars.isLogNotification = false");
    std::vector<LogStack> heard;
    const CallbackIdentity listener{this};
    Application::logMessageReceived().Add(listener, [&](const std::string& text, const LogStack& stack, int) {
        if (text == "an unread host error") heard.push_back(stack);
    });
    Log::Error("an unread host error");
    game->Frames(2);
    Application::logMessageReceived().Remove(listener);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].IsNamed()) << "named while nobody read it";

    const std::string& stack = heard[0].Text();
    EXPECT_NE(stack.substr(0, stack.find('\n')).find("TestBody"), std::string::npos) << stack;
    EXPECT_EQ(stack.find("mavo::Log::"), std::string::npos) << stack;
    EXPECT_TRUE(heard[0].IsNamed());
    EXPECT_EQ(TipWith("an unread host error"), "");
}

// The log's handlers reach the scripts, so they run on the main thread only: an error logged on
// another thread is forwarded from the next frame, with the frames of the thread that logged it.
TEST_F(DebugTip, AnErrorLoggedOnAnotherThreadIsForwardedFromTheMainThread) {
    bool logged = false;  // work after the call keeps the thread's frame from being a tail call
    std::thread([&logged] {
        Log::Error("an error of another thread");
        logged = true;
    }).join();
    ASSERT_TRUE(logged);
    EXPECT_EQ(TipWith("an error of another thread"), "") << "handed to the scripts on the logging thread";
    game->Frames(1);
    std::string tip = TipWith("an error of another thread");
    ASSERT_TRUE(StartsWith(tip, "[ff0000]Error\n\nan error of another thread\n\n")) << tip;
    std::string stack = tip.substr(std::string("[ff0000]Error\n\nan error of another thread\n\n").size());
    EXPECT_NE(stack.substr(0, stack.find('\n')).find("debug_tip_test.cpp"), std::string::npos) << tip;
}

}  // namespace
}  // namespace mavo::testing
