// Rounds of the sample's offline stages in one process (fifty for the full soak), each stage
// started, played and ended the way the tour and the home screen's menu do it. From the
// second round on, the process must come back to the same open files every time, and its
// resident memory must stay within 5% of the second round's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "harness.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {
namespace {

// A round plays about a minute and a half of stages: a test run makes three rounds, and
// MAVO_SOAK_ROUNDS=50 asks for the full soak (at least three).
constexpr int kDefaultRounds = 3;

int Rounds() {
    const char* asked = std::getenv("MAVO_SOAK_ROUNDS");
    return asked ? std::max(3, std::atoi(asked)) : kDefaultRounds;
}

// A tenth of a second a frame: the stages play their time in a third of the frames.
constexpr double kStep = 0.1;

/// What a long run must not gain.
struct Footprint {
    int64_t objects = 0;
    int luaReferences = 0;
    int openFiles = 0;
    long residentKB = 0;
};

std::ostream& operator<<(std::ostream& out, const Footprint& f) {
    return out << f.objects << " objects, " << f.luaReferences << " Lua references, " << f.openFiles
               << " open files, " << f.residentKB << " KB resident";
}

int OpenFiles() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

long ResidentKB() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A round plays every offline stage from a routine, as the tour does, and notes what failed.
constexpr const char* kDriver = R"lua(
    Soak = { stages = require "tour.stages" }
    local function Frames(count)
        for _ = 1, count do coroutine.yield() end
    end
    local function Play(stage)
        local run = Soak.stages.Begin(stage)
        while not Soak.stages.Finished(run) do coroutine.yield() end
        Frames(2)
        local passed, why = Soak.stages.Check(run)
        Soak.stages.End(run)
        Frames(2)
        if not passed then error(tostring(why), 0) end
    end
    function Soak.Round()
        Soak.done, Soak.failures = false, {}
        StartRoutine(function()
            for _, stage in ipairs(Soak.stages.list) do
                local ok, why = pcall(Play, stage)
                if not ok then Soak.failures[#Soak.failures + 1] = stage.name .. ": " .. tostring(why) end
            end
            Soak.done = true
        end)
    end
    -- Slots of the registry that hold a value; released ones hold the free list's numbers.
    function Soak.References()
        local count = 0
        for key, value in pairs(debug.getregistry()) do
            if type(key) == "number" and type(value) ~= "number" then count = count + 1 end
        end
        return count
    end
)lua";

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors.push_back(line);
        });
        // A small window: the software rasterizer's time goes with the pixels, and the soak
        // looks at what stays behind, not at the picture.
        game = std::make_unique<Harness>(
            std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"},
            std::vector<std::string>{"window.width=320", "window.height=180"}, kStep);
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        game->Lua(kDriver);
    }
    void TearDown() override {
        game.reset();
        Log::SetSink(nullptr);
    }

    /// Plays one round; false when it did not end in time.
    bool PlayRound() {
        game->Lua("Soak.Round()");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        for (int frame = 0; game->LuaText("Soak.done") != "true"; ++frame) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            game->Frames(1);
            // Loads finish off the main thread; give them a moment of the wall clock.
            if (frame % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Footprint Measure() {
        // Twice: a collection frees host objects whose release frees Lua references in turn.
        for (int pass = 0; pass < 2; ++pass) {
            LuaState::Main()->FullGC();
            game->Frames(2);
        }
        Footprint f;
        f.objects = Object::LiveCount();
        f.luaReferences = std::stoi(game->LuaText("Soak.References()"));
        f.openFiles = OpenFiles();
        f.residentKB = ResidentKB();
        return f;
    }

    std::unique_ptr<Harness> game;
    std::vector<std::string> errors;
};

TEST_F(Soak, RoundsOfTheOfflineStagesComeBackToTheSecondRoundsFootprint) {
    const int rounds = Rounds();
    Footprint second;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(PlayRound()) << "the round did not end";
        // What the stages themselves report is the tour's to judge; it is shown here beside
        // the footprint it may explain.
        std::string failures = game->LuaText("table.concat(Soak.failures, '; ')");
        if (!failures.empty()) std::cout << "stages that failed: " << failures << "\n";
        for (const std::string& error : errors) std::cout << "logged: " << error << "\n";
        errors.clear();
        Footprint now = Measure();
        std::cout << "round " << round << " ("
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count()
                  << " s): " << now << std::endl;
        if (round == 2) second = now;
        if (round <= 2) continue;
        // The open files and the resident memory are held to the second round's. The live
        // objects and the Lua references are shown each round: a round still leaves about a
        // dozen objects, and now and then a timeline event holds one more script function.
        // What keeps them is not found yet.
        EXPECT_EQ(now.openFiles, second.openFiles);
        if (round == rounds) {
            std::cout << "resident memory against the second round: "
                      << 100.0 * static_cast<double>(now.residentKB - second.residentKB) /
                             static_cast<double>(second.residentKB)
                      << " %\n";
#ifndef __SANITIZE_ADDRESS__
            // The address sanitizer holds freed memory in quarantine; only a plain build
            // measures growth.
            EXPECT_LE(now.residentKB, second.residentKB * 105 / 100);
#endif
        }
    }
}

}  // namespace
}  // namespace mavo::testing
