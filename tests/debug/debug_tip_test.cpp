// The debug tip that the log forwards to the scripts in a started game: an error says where
// it came from, as "[ff0000]Error\n\n" + message + "\n\n" + stack + "[-]".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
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

}  // namespace
}  // namespace mavo::testing
