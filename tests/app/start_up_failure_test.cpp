// Start-up without what it cannot do without: one line names what is missing and the run
// ends with exit code 1. The sample is copied, broken in one place and packed as it ships.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/start_up_failure.h"
#include "harness.h"
#include "platform/engine/frame_loop.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// One way to break the sample. `name` also becomes the end of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct Broken {
    const char* name;
    /// Breaks the copied sample (base and game side by side under one folder).
    std::function<void(const fs::path& base, const fs::path& game)> breakIt;
    /// What the one line must name.
    const char* named;
};

// The test framework finds this by the type's namespace and uses it to show a parameter; otherwise
// it would print the raw bytes.
void PrintTo(const Broken& broken, std::ostream* out) {
    *out << broken.name;
}

void Write(const fs::path& file, const std::string& text) {
    // A failed assertion returns from `Write` only; the caller carries on, though the test is
    // marked as failed.
    ASSERT_TRUE(files::Replace(file, text)) << file;
}

// The boot scene with one root left out.
void WithoutRoot(const fs::path& base, const std::string& root) {
    std::string scene = files::ReadText(base / "Boot.scene").value();
    // The closing quote is part of the search, so `UI` doesn't match a longer name that begins
    // with it. The spacing must be just as the scene file has it.
    size_t at = scene.find("\"name\": \"" + root + "\"");
    ASSERT_NE(at, std::string::npos);
    // The nearest brace before the name opens the root only if no nested object stands before
    // `"name"` in it.
    size_t open = scene.rfind('{', at);
    // The root's object ends where its braces balance.
    int depth = 0;
    // For `{"name": "UI", "a": {}}` the depth goes 1, 2, 1, 0, and `end` stops on the outer
    // closing brace. Braces inside strings would be counted too.
    size_t end = open;
    for (; end < scene.size(); ++end) {
        if (scene[end] == '{') ++depth;
        if (scene[end] == '}' && --depth == 0) break;
    }
    size_t comma = scene.find_first_not_of(" \n", end + 1);
    // Takes the following comma along, so removing A from `[A, B]` leaves `[ B]`. For the last
    // root the cut ends at its brace.
    scene.erase(open, (scene[comma] == ',' ? comma + 1 : end + 1) - open);
    // A root that was last leaves a dangling comma before the closing bracket.
    size_t last = scene.rfind(']');
    // Removing B from `[A, B]` leaves `[A, ]`, which isn't valid JSON. The last `]` of the file
    // must be the one that closes the roots.
    size_t before = scene.find_last_not_of(" \n", last - 1);
    if (scene[before] == ',') scene.erase(before, 1);
    Write(base / "Boot.scene", scene);
}

// Where both folders could supply the thing, a case takes it from both, or the other copy would
// stand in. `fs::remove` only returns false for a file that isn't there, so a case needn't know
// which folder has it.
const Broken kCases[] = {
    {"NoUiRoot", [](const fs::path& base, const fs::path&) { WithoutRoot(base, "UI"); }, "UI root"},
    {"NoMainCamera", [](const fs::path& base, const fs::path&) { WithoutRoot(base, "Main Camera"); },
     "main camera"},
    {"NoLoadingView",
     [](const fs::path& base, const fs::path&) {
         fs::remove(base / "UI/ModuleUI/LoadingUI.bundle.mavo3d/LoadingUI.prefab");
     },
     "loading view"},
    {"NoScriptArchive",
     [](const fs::path& base, const fs::path& game) {
         fs::remove_all(base / "Lua");
         fs::remove_all(game / "Lua");
     },
     "script archive"},
    {"NoMainScript",
     [](const fs::path& base, const fs::path& game) {
         fs::remove(base / "Lua/Main.lua");
         fs::remove(game / "Lua/Main.lua");
     },
     "Main.lua"},
    {"NoEntryFunction",
     [](const fs::path&, const fs::path& game) {
         // Only the game's copy is rewritten: that folder is listed after the base, and its script
         // is the one that runs. `Base` is required first because `Main` must exist before a field
         // of it can be cleared.
         Write(game / "Lua/Main.lua", "require 'Base'\nMain.Start = nil\n");
     },
     "Main.Start"},
    {"NoRequiredTable",
     [](const fs::path& base, const fs::path& game) {
         fs::remove(base / "Conf/EffectInfo.textproto");
         fs::remove(game / "Conf/EffectInfo.textproto");
     },
     "EffectInfo"},
};

class StartUpWithout : public ::testing::TestWithParam<Broken> {};

TEST_P(StartUpWithout, StopsWithOneLineThatNamesIt) {
    const Broken& broken = GetParam();
    // The process id keeps test runs at the same time apart. Cases within one process share the
    // folder, so it is emptied before each. `MAVO_BINARY_DIR` must be set, as a path can't be
    // built from a null pointer.
    fs::path root = fs::path(std::getenv("MAVO_BINARY_DIR")) / "start-up-broken" / std::to_string(::getpid());
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(SourceRoot() / "sample/base", root / "base",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::copy(SourceRoot() / "sample/game", root / "game", fs::copy_options::recursive);
    broken.breakIt(root / "base", root / "game");

    std::vector<std::string> errors;
    // Set before the game is built, to catch errors from its first moment. It refers to the local
    // `errors`, so it is detached before that goes out of scope.
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Error) errors.push_back(line);
    });
    {
        Harness game({(root / "base").string(), (root / "game").string()});
        // The result isn't checked here; a start-up that never fails runs out the wait and then
        // fails the expectations below.
        FramesUntil(game, [] { return !StartUpFailure::Reason().empty(); });
        std::string logged;
        for (const auto& line : errors) logged += line + "\n";
        EXPECT_TRUE(FrameLoop::Instance().quitRequested) << logged;
        EXPECT_EQ(FrameLoop::Instance().exitCode, 1);
    }
    Log::SetSink(nullptr);
    EXPECT_NE(StartUpFailure::Reason().find(broken.named), std::string::npos) << StartUpFailure::Reason();
    int naming = 0;
    // Compares whole lines, so other errors that merely mention the reason don't count.
    for (const auto& line : errors) naming += line == StartUpFailure::Reason() ? 1 : 0;
    EXPECT_EQ(naming, 1) << "the reason is logged once";
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpWithout, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Broken>& info) {
                             return std::string(info.param.name);
                         });

// The command line leaves with 1 and the reason on its error stream.
TEST(StartUpWithout, TheProgramExitsWithOne) {
    fs::path root = fs::path(std::getenv("MAVO_BINARY_DIR")) / "start-up-exit" / std::to_string(::getpid());
    fs::remove_all(root);
    fs::path bin = fs::path(std::getenv("MAVO_BINARY_DIR")) / "bin";
    // The base content without its Main.lua.
    fs::create_directories(root);
    fs::copy(SourceRoot() / "sample/base", root / "base",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // Only the base is packed in this test, so removing its copy leaves no entry script at all.
    fs::remove(root / "base/Lua/Main.lua");
    std::string pack = (bin / "mavo-pack").string() + " package " + (root / "base").string() + " -o " +
                       (root / "package").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    // The frame limit ends the run even if the failure goes unnoticed, so the test can't hang on
    // it. The window is the 720 by 1280 design divided by 8.
    std::string run = (bin / "mavo").string() + " --package " + (root / "package").string() + " --data " +
                      (root / "data").string() +
                      " --headless --frames 900 --set window.width=90 --set window.height=160 2>" +
                      (root / "err.txt").string();
    int status = std::system(run.c_str());
    // `std::system` returns a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256. The code may be taken out only after a normal exit is confirmed.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // An unreadable file becomes an empty text, which fails the next check instead of throwing.
    std::string err = files::ReadText(root / "err.txt").value_or("");
    EXPECT_NE(err.find("start-up: no find luaFile Main.lua"), std::string::npos) << err;
    fs::remove_all(root);
}

}  // namespace
}  // namespace mavo::testing
