// Quitting the real program at every offline stage: once the stage has run for a while, a
// script asks the application to quit, or the process gets SIGTERM (the window-close path).
// Either way it must end by itself with code 0 and, in sanitized builds, no report.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness.h"
#include "platform/runtime/files.h"
#include "stages.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Plays the stage named by the setting "quitStage" as the tour does; a second after it has
// started, says so on stderr and, when "quitBy" is "script", quits.
constexpr const char* kQuitAt = R"lua(
local Stages = require "tour.stages"
local name = Settings.GetString("quitStage", "")
local quitBy = Settings.GetString("quitBy", "script")
return {
    title = "quit at " .. name,
    Start = function()
        local stage = Stages.Find(name)
        if stage == nil then error("no stage " .. name) end
        local run = Stages.Begin(stage)
        StartRoutine(function()
            while not run.started do coroutine.yield() end
            coroutine.yield(WaitForSeconds(1))
            io.stderr:write("stage reached\n")
            io.stderr:flush()
            if quitBy == "script" then Engine.Application.Quit(0) end
        end)
    end,
}
)lua";

fs::path BinaryRoot() {
    return fs::path(std::getenv("MAVO_BINARY_DIR"));
}

struct Outcome {
    int exitCode = -1;
    bool reached = false;
    std::string errors;
};

class QuitAtStage : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        folder = BinaryRoot() / "soak-quit" / std::to_string(::getpid());
        fs::remove_all(folder);
        ASSERT_TRUE(files::Replace(folder / "overlay/Lua/demos/quit_at.lua", std::string(kQuitAt)));
        std::string pack = (BinaryRoot() / "bin/mavo-pack").string() + " package";
        for (const std::string& source :
             {std::string("sample/base"), GeneratedMedia(), std::string("sample/game")}) {
            fs::path path = fs::path(source).is_absolute() ? fs::path(source) : SourceRoot() / source;
            pack += " " + path.string();
        }
        pack +=
            " " + (folder / "overlay").string() + " -o " + (folder / "package").string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(pack.c_str()), 0) << pack;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    /// Runs the program on the stage; with `signal` set, sends SIGTERM once the stage is reached.
    Outcome Start(const std::string& quitBy, bool signal) {
        Outcome run;
        int out[2];
        if (pipe(out) != 0) return run;
        std::string mavo = (BinaryRoot() / "bin/mavo").string();
        std::string package = (folder / "package").string(), data = (folder / ("data-" + quitBy)).string();
        std::vector<std::string> args = {mavo,    "--package",        package,    "--data",
                                         data,    "--headless",       "--frames", "5000",
                                         "--set", "demo=quit_at",     "--set",    "quitStage=" + GetParam(),
                                         "--set", "quitBy=" + quitBy, "--set",    "window.width=320",
                                         "--set", "window.height=180"};
        pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            // The leak checker's thread tracer can crash while the program ends with the
            // drawing and sound threads going down; leaks are the in-process tests' to find,
            // as in the tour. Sanitizer errors of every other kind still end up on stderr.
            std::string options = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
            options += options.empty() ? "detect_leaks=0" : ":detect_leaks=0";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        bool signalled = false;
        char buffer[4096];
        for (;;) {
            pollfd wait{out[0], POLLIN, 0};
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                run.errors += "\n(killed: it did not end in time)";
                break;
            }
            if (poll(&wait, 1, 200) <= 0) continue;
            ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            run.errors.append(buffer, static_cast<size_t>(got));
            run.reached = run.errors.find("stage reached") != std::string::npos;
            if (signal && run.reached && !signalled) {
                kill(child, SIGTERM);
                signalled = true;
            }
        }
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return run;
    }

    fs::path folder;
};

TEST_P(QuitAtStage, EndsCleanlyWhenAScriptQuitsOrTheProcessIsTerminated) {
    for (bool signal : {false, true}) {
        SCOPED_TRACE(signal ? "SIGTERM" : "Application.Quit");
        Outcome run = Start(signal ? "signal" : "script", signal);
        EXPECT_TRUE(run.reached) << run.errors;
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.errors.find("ERROR: AddressSanitizer"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("runtime error:"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("ThreadSanitizer"), std::string::npos) << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, QuitAtStage, ::testing::ValuesIn(OfflineStages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace mavo::testing
