// The host booting the sample, as a new user's first run would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "harness.h"
#include "platform/engine/time.h"

namespace mavo::testing {
namespace {

TEST(Host, BootsTheSampleAndRunsScriptsAgainstIt) {
    Harness game;
    game.Frames(3);
    EXPECT_EQ(game.LuaText("Engine.SceneManager.GetActiveScene().name"), "Boot");
    game.Lua(R"(
        assert(Engine.SceneObject.Find("Boot") ~= nil, "the boot scene's root")
        local o = Engine.SceneObject("made by a script")
        o.transform.position = Engine.Vector3(1, 2, 3)
    )");
    game.Frames(1);
    EXPECT_EQ(game.LuaText("Engine.SceneObject.Find('made by a script').transform.position.y"), "2");
    EXPECT_EQ(Time::frameCount(), 4);
}

// The command line's exit codes: 0 when the frames ran, 1 when start-up cannot go on, 2 on bad usage.
TEST(Host, ExitCodesOfTheCommandLine) {
    namespace fs = std::filesystem;
    std::string mavo = (fs::path(std::getenv("MAVO_BINARY_DIR")) / "bin" / "mavo").string();
    fs::path data = mavo::testing::ScratchFolder("exit");
    auto run = [&](const std::string& args) {
        int status = std::system((mavo + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--package /nonexistent --data " + data.string() + " --headless --frames 1"), 1);
    EXPECT_EQ(run("--frames 1"), 2);
    fs::path package = fs::path(std::getenv("MAVO_BINARY_DIR")) / "exit-package";
    fs::create_directories(package);
    std::ofstream(package / "Boot.scene") << R"({"roots": [{"name": "Boot"}]})";
    EXPECT_EQ(run("--package " + package.string() + " --data " + data.string() +
                  " --headless --frames 2 --step 0.05 --set window.width=90 --set window.height=160"),
              0);
    fs::remove_all(package);
    EXPECT_EQ(run("--package /tmp --data " + data.string() + " --frames zero"), 2);
    fs::remove_all(data);
}

}  // namespace
}  // namespace mavo::testing
