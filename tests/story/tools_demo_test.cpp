// The sample's tools demo on the booted game: a chat line filtered and given placeholders,
// and a fighter's straight flight that lands where it was sent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "harness.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

TEST(ToolsDemo, FiltersAChatLineAndLandsAStraightFlight) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, const std::string& line) {
        // The filter's build line is logged at error level on purpose.
        if (level >= LogLevel::Error && line.find("Debug gc StringFilterLogic") == std::string::npos) {
            errors.push_back(line);
        }
    });
    Harness game({"sample/base", GeneratedMedia(), "sample/game"}, {"demo=tools"});
    auto result = [&](const char* key) { return game.LuaText("require('demos.tools').results." + std::string(key)); };
    ASSERT_TRUE(FramesUntil(game, [&] { return LuaState::Main() && game.LuaText("package.loaded['demos.tools'] ~= nil") == "true"; }))
        << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(result("contains"), "true");
    EXPECT_EQ(result("masked"), "[ff8000]well[-] *.*.*.* it [smile], ****! [icon]coin[/icon]");
    EXPECT_EQ(result("plain"), "well d.a.r.n it [smile], rats! [icon]coin[/icon]");
    EXPECT_EQ(result("faces"), "2");
    EXPECT_EQ(result("smileKey"), "[smile]");
    EXPECT_EQ(result("signature").size(), 32u);
    EXPECT_TRUE(FramesUntil(game, [&] { return result("landed") != "nil"; }));
    EXPECT_EQ(result("landed"), "6.0,2.0,0.0");
    EXPECT_TRUE(errors.empty()) << errors.front();
    Log::SetSink(nullptr);
}

}  // namespace
}  // namespace mavo::testing
