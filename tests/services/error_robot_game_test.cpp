// The error robot in a started game: it hears every error line, also one logged while another
// log line is being handed out, and posts it with the stack it came with.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"
#include "platform/runtime/json.h"
#include "platform/runtime/log.h"
#include "scratch.h"
#include "services_fixture.h"

namespace mavo::test {
namespace {

using testing::Harness;

// The debug tips are forwarded to the scripts, and the scripts' handler of the forwarded tip
// fails: its error is logged while the forwarder is still handing out the line it heard.
constexpr const char* kMain = R"(require "Base"
Main.OnStart(function()
    GameVars.isLogNotification = true
    HttpPostDingDingRobot.CreatePost()
end)
Base.OnNotice("SHOW_DEBUG_LOG_TIP", function(body)
    if body:find("trigger", 1, true) then error("raised inside the log tip") end
end)
)";

// The texts the robot has posted, once `count` have arrived or patience ran out.
std::vector<std::string> PostedContents(Harness& game, RecordServer& server, size_t count) {
    std::vector<std::string> contents;
    const auto until = std::chrono::steady_clock::now() + testing::kPatience;
    while (contents.size() < count && std::chrono::steady_clock::now() < until) {
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        contents.clear();
        for (const auto& request : server.Requests()) {
            Value message = json::Parse(request.body);
            contents.push_back(message.As<ValueMap>()->At("text").As<ValueMap>()->At("content").ToString());
        }
    }
    return contents;
}

TEST(ErrorRobotGame, AnErrorLoggedInsideAnotherLogHandlerIsPostedWithItsTraceback) {
    std::filesystem::path folder = testing::ScratchFolder("robot-game");
    ASSERT_TRUE(files::Replace(folder / "content/Lua/Main.lua", kMain));
    RecordServer server(folder);
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Error) errors.push_back(line);
    });
    Harness game({"sample/base", (folder / "content").string()}, {"robot.webhook=" + server.Url("/robot/send")});
    ASSERT_TRUE(testing::FramesUntilStartedUp(game));
    game.Frames(2);  // the robot listens from its first frame

    Log::Error("trigger");
    ASSERT_EQ(errors.size(), 2u) << "the line and the handler's error";
    std::vector<std::string> contents = PostedContents(game, server, 2);
    ASSERT_EQ(contents.size(), 2u);
    std::string inner;
    for (const auto& content : contents) {
        if (content.find("raised inside the log tip") != std::string::npos) inner = content;
    }
    ASSERT_FALSE(inner.empty()) << contents[0];
    // The message, then its traceback, which names the handler's line.
    EXPECT_NE(inner.find("Main.lua:7: raised inside the log tipstack traceback:"), std::string::npos) << inner;
    EXPECT_NE(inner.find("Main.lua:7: in function"), std::string::npos) << inner;
    Log::SetSink(nullptr);
}

// Without the debug tips nothing else reads a host error's stack: the robot has the host's frames
// named off the main thread and posts the line from a later frame, message and then its frames.
TEST(ErrorRobotGame, AHostErrorIsPostedWithTheHostsFrames) {
    std::filesystem::path folder = testing::ScratchFolder("robot-host-error");
    ASSERT_TRUE(files::Replace(folder / "content/Lua/Main.lua",
                               "require 'Base'\nMain.OnStart(function() HttpPostDingDingRobot.CreatePost() end)\n"));
    RecordServer server(folder);
    Log::SetSink([](LogLevel, const std::string&) {});
    Harness game({"sample/base", (folder / "content").string()}, {"robot.webhook=" + server.Url("/robot/send")});
    ASSERT_TRUE(testing::FramesUntilStartedUp(game));
    game.Frames(2);

    Log::Error("a host error for the robot");
    std::vector<std::string> contents = PostedContents(game, server, 1);
    ASSERT_EQ(contents.size(), 1u);
    const std::string& content = contents[0];
    size_t at = content.find("a host error for the robot");
    ASSERT_NE(at, std::string::npos) << content;
    std::string frames = content.substr(at + std::string("a host error for the robot").size());
    EXPECT_NE(frames.substr(0, frames.find('\n')).find("TestBody"), std::string::npos) << content;
    Log::SetSink(nullptr);
}

}  // namespace
}  // namespace mavo::test
