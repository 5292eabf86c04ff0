// Rounds of the sample's offline stages in one process (fifty for the full soak), each stage
// started, played and ended the way the tour and the home screen's menu do it. From the
// second round on, every round must end with the second round's Lua references and open
// files and every stage must pass its own check; the run must end with the second round's
// live objects and within 5% of its resident memory.
// The first round is not held to it: caches that fill once (pools, loaded shaders, the script
// object pool's slots) fill there. A round that keeps more tells by type and name what it kept.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "battle/damage_tips_manager.h"
#include "battle/hurt_type.h"
#include "harness.h"
#include "lua_host/lua_main.h"
#include "platform/content/resources.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object_census.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {
namespace {

// A round plays about a minute and a half of game time (6-8 s in release, 12-15 s under the
// address sanitizer). A test run makes four rounds, so that two are held to the second's (a
// round that keeps something only every other time shows too); MAVO_SOAK_ROUNDS=50 asks for
// the full soak (at least three).
constexpr int kDefaultRounds = 4;

int Rounds() {
    const char* asked = std::getenv("MAVO_SOAK_ROUNDS");
    return asked ? std::max(3, std::atoi(asked)) : kDefaultRounds;
}

// MAVO_SOAK_STAGES=battle,map plays only those stages each round, to see what they keep.
std::string Stages() {
    std::string names = std::getenv("MAVO_SOAK_STAGES") ? std::getenv("MAVO_SOAK_STAGES") : "";
    std::erase_if(names, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != ','; });
    return names;
}

// A tenth of a second a frame: the stages play their time in a third of the frames.
constexpr double kStep = 0.1;

/// What a long run must not gain.
struct Footprint {
    int64_t objects = 0;
    int luaReferences = 0;
    int openFiles = 0;
    long residentKB = 0;
    long luaKB = 0;  // shown beside the resident memory, which it is part of
};

std::ostream& operator<<(std::ostream& out, const Footprint& f) {
    return out << f.objects << " objects, " << f.luaReferences << " Lua references, " << f.openFiles
               << " open files, " << f.residentKB << " KB resident (" << f.luaKB << " KB of Lua)";
}

std::string LuaQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

// The types of which more (or fewer) live now than at `before`, one a line.
std::string KeptObjects(const ObjectCensus::Counts& before, Harness& game) {
    std::string lines = "kept since the second round:";
    std::vector<std::string> kept;
    for (const auto& [type, change] : ObjectCensus::Gained(before, ObjectCensus::TakeNamed())) {
        lines += "\n  " + std::to_string(change) + " " + type;
        if (change > 0) kept.push_back(type.substr(type.find(' ') + 1));
    }
    // The scripts' paths to the first few kinds kept, when they reach them.
    for (size_t i = 0; i < std::min<size_t>(kept.size(), 3); ++i) {
        std::string paths = game.LuaText("Soak.PathsTo(" + LuaQuoted(kept[i]) + ")");
        if (!paths.empty()) lines += "\nthe scripts reach " + kept[i] + " from\n" + paths;
    }
    return lines;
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
        -- Judged at once: the tour waits two frames here for its picture, which at this
        -- frame step is a fifth of a second of fading tips.
        local passed, why = Soak.stages.Check(run)
        Soak.stages.End(run)
        Frames(2)
        if not passed then error(tostring(why), 0) end
    end
    -- `only` names the stages to play (all when it is empty): one stage played again and
    -- again shows what that stage keeps.
    function Soak.Round(only)
        local wanted = {}
        for name in (only or ""):gmatch("[^,%s]+") do wanted[name] = true end
        Soak.done, Soak.failures = false, {}
        StartRoutine(function()
            for _, stage in ipairs(Soak.stages.list) do
                if next(wanted) == nil or wanted[stage.name] then
                    local ok, why = pcall(Play, stage)
                    if not ok then Soak.failures[#Soak.failures + 1] = stage.name .. ": " .. tostring(why) end
                end
            end
            Soak.done = true
        end)
    end
    -- Slots of the registry that hold a value; released ones hold the free list's numbers.
    local function References()
        local slots = {}
        for key, value in pairs(debug.getregistry()) do
            if type(key) == "number" and type(value) ~= "number" then slots[key] = value end
        end
        return slots
    end
    function Soak.References()
        local count = 0
        for _ in pairs(References()) do count = count + 1 end
        return count
    end
    local function Describe(value)
        if type(value) == "function" then
            local info = debug.getinfo(value, "S")
            return "function of " .. info.short_src .. ":" .. info.linedefined
        end
        if type(value) == "table" then
            local keys = {}
            for key in pairs(value) do keys[#keys + 1] = tostring(key) end
            table.sort(keys)
            return "table {" .. table.concat(keys, ", ", 1, math.min(#keys, 8)) .. (#keys > 8 and ", ..." or "") .. "}"
        end
        return tostring(value)
    end
    -- Notes what the references hold, by description only, so that nothing is kept alive ...
    local function Described()
        local counts = {}
        for _, value in pairs(References()) do
            local text = Describe(value)
            counts[text] = (counts[text] or 0) + 1
        end
        return counts
    end
    function Soak.NoteReferences() Soak.noted = Described() end
    -- ... and later tells what more is held since, one a line.
    function Soak.NewReferences()
        local lines, now = {}, Described()
        for text, count in pairs(now) do
            local more = count - (Soak.noted[text] or 0)
            if more ~= 0 then lines[#lines + 1] = string.format("  %+d %s", more, text) end
        end
        for text, count in pairs(Soak.noted) do
            if now[text] == nil then lines[#lines + 1] = string.format("  %+d %s", -count, text) end
        end
        table.sort(lines)
        return table.concat(lines, "\n")
    end
    -- Where the scripts still reach objects whose description starts with `name`: the first
    -- few paths from the registry, through tables, upvalues, environments, metatables and the
    -- locals of suspended coroutines.
    function Soak.PathsTo(name)
        local seen, queue, found = {}, {}, {}
        local function push(value, path)
            local kind = type(value)
            if (kind == "table" or kind == "function" or kind == "userdata" or kind == "thread") and not seen[value] then
                seen[value] = true
                queue[#queue + 1] = { value, path }
            end
        end
        push(debug.getregistry(), "registry")
        local head = 1
        while head <= #queue and #found < 4 do
            local value, path = queue[head][1], queue[head][2]
            head = head + 1
            local kind = type(value)
            if kind == "userdata" then
                local ok, text = pcall(tostring, value)
                if ok and text:sub(1, #name) == name then found[#found + 1] = "  " .. path end
                push(debug.getfenv(value), path .. "<env>")
            elseif kind == "table" then
                -- Weak keys or values hold nothing.
                local meta = debug.getmetatable(value)
                local mode = type(meta) == "table" and type(rawget(meta, "__mode")) == "string" and meta.__mode or ""
                for k, v in next, value do
                    if not mode:find("k") then push(k, path .. "<key>") end
                    if not mode:find("v") then push(v, path .. "." .. tostring(k)) end
                end
            elseif kind == "function" then
                for i = 1, 255 do
                    local upname, up = debug.getupvalue(value, i)
                    if upname == nil then break end
                    push(up, path .. "^" .. upname)
                end
                push(debug.getfenv(value), path .. "<env>")
            elseif kind == "thread" then
                for level = 0, 40 do
                    if not debug.getinfo(value, level, "l") then break end
                    for i = 1, 200 do
                        local localname, v = debug.getlocal(value, level, i)
                        if localname == nil then break end
                        push(v, path .. "@" .. level .. ":" .. localname)
                    end
                end
            end
            local meta = debug.getmetatable(value)
            if meta then push(meta, path .. "<meta>") end
        end
        return table.concat(found, "\n")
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
        ObjectCensus::Stop();
        game.reset();
        Log::SetSink(nullptr);
    }

    /// Plays one round; false when it did not end in time.
    bool PlayRound() {
        game->Lua("Soak.Round('" + Stages() + "')");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        for (int frame = 0; game->LuaText("Soak.done") != "true"; ++frame) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            game->Frames(1);
            // Loads finish off the main thread; give them a moment of the wall clock.
            if (frame % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Fills the damage-number pool to its limit. The pool grows to the most numbers shown
    /// at once. A number's fade is cut short by the numbers its fighter showed before it in
    /// the same ten-frame window, and the windows count from the game's first frame, so
    /// where a round's hits fall against them, and so that height, differs from round to
    /// round (the same in every run and build: left to itself the pool gains one widget, 15
    /// objects, in the fourth round). Filled once, later rounds only reuse it.
    void FillNumberPool() {
        DamageTipsManager& numbers = DamageTipsManager::ins();
        for (uint32_t owner = 1; owner <= static_cast<uint32_t>(numbers.maxCount); ++owner)
            numbers.ShowHurtNumber(false, "-1", Vector3(), HURT_TYPE::HURT_TYPE_BAO_JI, 0, owner, 1);
        for (int frame = 0; numbers.activeCount > 0 && frame < 100; ++frame) game->Frames(1);
    }

    Footprint Measure() {
        // Compiled Lua code holds the tables, functions and objects it was specialised on as
        // constants, for as long as it stays compiled: one round's figures now and then, and
        // whatever a census walk went through. Thrown away first, it does not decide the count.
        game->Lua("if jit then jit.flush() end");
        // The script object pool lets go of destroyed objects a few slots at a time on the
        // wall clock; a whole sweep, as at a map change, makes the count not depend on timing.
        if (LuaMain::instance) LuaMain::instance->FullGCCheck();
        // Twice: a collection frees host objects whose release frees Lua references in turn.
        for (int pass = 0; pass < 2; ++pass) {
            LuaState::Main()->FullGC();
            game->Frames(2);
        }
        // What a game does to give memory back between maps.
        Resources::UnloadUnusedAssets();
        Footprint f;
        f.objects = Object::LiveCount();
        f.luaReferences = std::stoi(game->LuaText("Soak.References()"));
        f.openFiles = OpenFiles();
        f.residentKB = ResidentKB();
        f.luaKB = std::stol(game->LuaText("math.floor(collectgarbage('count'))"));
        return f;
    }

    std::unique_ptr<Harness> game;
    std::vector<std::string> errors;
};

TEST_F(Soak, RoundsOfTheOfflineStagesComeBackToTheSecondRoundsFootprint) {
    const int rounds = Rounds();
    Footprint second;
    ObjectCensus::Counts secondCensus;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // From the second round on, the objects that stay are counted by type, so that a
        // round that keeps more can say what it kept.
        if (round == 2) ObjectCensus::Start();
        const auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(PlayRound()) << "the round did not end";
        if (round == 1) FillNumberPool();
        // A stage that stops doing what it shows after some rounds has lost something too.
        std::string failures = game->LuaText("table.concat(Soak.failures, '; ')");
        EXPECT_EQ(failures, "") << "stages that failed";
        for (const std::string& error : errors) std::cout << "logged: " << error << "\n";
        errors.clear();
        Footprint now = Measure();
        std::cout << "round " << round << " ("
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count()
                  << " s): " << now << std::endl;
        if (round == 2) {
            second = now;
            secondCensus = ObjectCensus::TakeNamed();
            game->Lua("Soak.NoteReferences()");
        }
        if (round <= 2) continue;
        EXPECT_EQ(now.luaReferences, second.luaReferences)
            << "held since the second round:\n" << game->LuaText("Soak.NewReferences()");
        EXPECT_EQ(now.openFiles, second.openFiles);
        // A round that holds more shows what it holds; the run must end with the second
        // round's objects.
        if (round < rounds) {
            if (now.objects != second.objects) std::cout << KeptObjects(secondCensus, *game) << "\n";
            continue;
        }
        EXPECT_EQ(now.objects, second.objects) << KeptObjects(secondCensus, *game);
        std::cout << "resident memory against the second round: "
                  << 100.0 * static_cast<double>(now.residentKB - second.residentKB) /
                         static_cast<double>(second.residentKB)
                  << " %\n";
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // The address sanitizer holds freed memory in quarantine and the thread sanitizer's
        // shadow and history grow with the run; only a plain build measures growth.
        EXPECT_LE(now.residentKB, second.residentKB * 105 / 100);
#endif
    }
}

}  // namespace
}  // namespace mavo::testing
