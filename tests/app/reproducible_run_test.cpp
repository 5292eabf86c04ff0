// A run under a fixed step is the same run whatever the machine's load: the real program plays
// the sample's start-up, a fight, a cut-scene, the pin puzzle and the debug console several
// times while other processes keep every core busy, and every run sees the same notices in the
// same frames and draws the same pictures.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "packer.h"
#include "platform/runtime/files.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Says on standard output, with the frame, when "START_UP" reached the scripts and every notice
// the scripts get after it, while the tour's runner plays a short fight, the cut-scene, the
// puzzle (its physics' contacts) and the console (its lines' time stamps), saves a picture at
// the end of each and quits.
constexpr const char* kProbe = R"lua(
local Stages = require "tour.stages"
local function Say(...)
    io.stdout:write("probe: ", Engine.Time.frameCount, " ", table.concat({...}, " "), "\n")
    io.stdout:flush()
end
local function Stage(name, extra)
    local copy = {}
    for k, v in pairs(Stages.Find(name)) do copy[k] = v end
    for k, v in pairs(extra or {}) do copy[k] = v end
    return copy
end
return { title = "probe", Start = function()
    Say("START_UP")
    local notify = LuaFacade.fnNotification
    LuaFacade.fnNotification = function(name, body, kind)
        local shown = (type(body) == "number" or type(body) == "string") and tostring(body) or type(body)
        Say("notice", name, shown)
        return notify(name, body, kind)
    end
    -- The fight's first round, of its first four casts.
    local function Short(run, demo)
        demo.rounds = { 1 }
        while #demo.skills > 4 do table.remove(demo.skills) end
    end
    Stages.list = { Stage("battle", { start = Short }), Stage("cutscene"), Stage("puzzle"), Stage("console") }
    require("tour.runner").Run({ shots = Settings.GetString("probeShots", "") })
end }
)lua";

// One busy process per core, spinning until it is killed or its time is up.
class BusyCores {
public:
    explicit BusyCores(std::chrono::seconds longest) {
        unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            pid_t pid = ::fork();
            if (pid == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                auto end = std::chrono::steady_clock::now() + longest;
                volatile unsigned long spin = 0;
                while (std::chrono::steady_clock::now() < end) {
                    for (int k = 0; k < 100000; ++k) spin = spin + 1;
                }
                ::_exit(0);
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~BusyCores() {
        for (pid_t pid : pids_) ::kill(pid, SIGKILL);
        for (pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
    }
    size_t Count() const { return pids_.size(); }

private:
    std::vector<pid_t> pids_;
};

struct Played {
    int exitCode = -1;
    std::string probe;  // the probe's lines
    std::string output;
    std::vector<std::string> pictures;
};

TEST(ReproducibleRun, AFixedStepGivesTheSameFramesNoticesAndPicturesUnderLoad) {
    fs::path folder = ScratchFolder("reproducible");
    ASSERT_TRUE(files::Replace(folder / "overlay/Lua/demos/probe.lua", std::string(kProbe)));
    std::string sources;
    for (const fs::path& source : {SourceRoot() / "sample/base", fs::path(GeneratedMedia()), SourceRoot() / "sample/game",
                                   folder / "overlay"}) {
        sources += " " + source.string();
    }
    std::string packed;
    ASSERT_EQ(RunPacker("package" + sources + " -o " + (folder / "package").string(), &packed), 0) << packed;

    const std::string mavo = (fs::path(std::getenv("MAVO_BINARY_DIR")) / "bin" / "mavo").string();
    auto play = [&](int index) {
        fs::path own = folder / ("run" + std::to_string(index));
        fs::create_directories(own / "shots");
        fs::path log = own / "out.log";
        // A small window keeps the drawing cheap, yet shows the console's lines; the frame
        // bound and the time-out end a run that never finishes.
        std::string command = "timeout 300 " + mavo + " --package " + (folder / "package").string() + " --data " +
                              (own / "data").string() + " --headless --frames 5000 --step 0.033" +
                              " --set demo=probe --set probeShots=" + (own / "shots").string() +
                              " --set window.width=360 --set window.height=640 --screenshot " +
                              (own / "last.png").string() + " >" + log.string() + " 2>&1";
        Played run;
        int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.output = files::ReadText(log).value_or("");
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("probe: ", 0) == 0) run.probe += line + "\n";
        }
        for (const char* picture :
             {"shots/01-battle.png", "shots/02-cutscene.png", "shots/03-puzzle.png", "shots/04-console.png", "last.png"}) {
            run.pictures.push_back(files::ReadText(own / picture).value_or(""));
        }
        return run;
    };

    std::vector<Played> runs;
    {
        BusyCores busy(std::chrono::seconds(240));
        ASSERT_GT(busy.Count(), 0u);
        for (int i = 0; i < 3; ++i) runs.push_back(play(i));
    }

    const Played& first = runs.front();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("tour: end 4 of 4"), std::string::npos) << first.output;
    EXPECT_NE(first.probe.find(" START_UP\n"), std::string::npos) << first.output;
    EXPECT_NE(first.probe.find("notice FIGHT_SKILL_PLAY_END_NOTIFY"), std::string::npos) << first.probe;
    EXPECT_NE(first.probe.find("notice STORY_PLAY_END_WITH_STORYID"), std::string::npos) << first.probe;
    for (const std::string& picture : first.pictures) EXPECT_GT(picture.size(), 100u) << "a picture is missing";
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].exitCode, 0) << runs[i].output;
        EXPECT_EQ(runs[i].probe, first.probe) << "run " << i << " saw other notices or other frames";
        for (size_t p = 0; p < first.pictures.size(); ++p) {
            EXPECT_TRUE(runs[i].pictures[p] == first.pictures[p]) << "run " << i << " drew picture " << p << " otherwise";
        }
    }
}

}  // namespace
}  // namespace mavo::testing
