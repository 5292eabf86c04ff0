// Every script the game runs comes from its packed script archive, as text: `dofile` and
// `loadfile` find names there as `require` does, and a precompiled chunk is refused with one
// line that names it, wherever it comes from.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

/// A precompiled chunk of `source`, as the runtime's own dump makes it in a game.
std::string Precompiled(const std::string& source) {
    Harness game({"sample/base"});
    // The source goes into a level-two long bracket, so quotes, backslashes and `]]` in it need no
    // escaping; only `]==]` would end it early. `chunk` is a global because a local would be gone
    // before the next call reads it.
    game.Lua("chunk = string.dump(assert(loadstring([==[" + source + "]==])))");
    return game.LuaText("chunk");
}

// Collects the lines logged at Error or above while it lives. The sink holds `this`, so the object
// must stay where it was built, and the destructor detaches the sink before `lines` goes away.
struct ErrorLines {
    ErrorLines() {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) lines.push_back(line);
        });
    }
    ~ErrorLines() { Log::SetSink(nullptr); }
    // Counts lines, not occurrences: a line that holds the text twice still counts once.
    int With(const std::string& text) const {
        int count = 0;
        for (const auto& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    std::vector<std::string> lines;
};

TEST(ScriptLoading, DofileAndLoadfileReadTheArchiveOnly) {
    fs::path content = ScratchFolder("script-loading-files");
    ASSERT_TRUE(files::Replace(content / "Lua/common/util.lua", "return { name = 'util' }"));
    ASSERT_TRUE(files::Replace(content / "Lua/common/pair.lua", "return 1, 2"));
    // `seen` is a free name here, so the chunk's result shows which table it ran in: 5 with the
    // table the script passes.
    ASSERT_TRUE(files::Replace(content / "Lua/common/env.lua", "return seen"));
    // A script beside the package on disk is never read.
    ASSERT_TRUE(files::Replace(content / "disk.lua", "return 'from disk'"));
    Harness game({"sample/base", content.string()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    // The full path of a file that does exist, so a refusal can't be put down to a wrong path. The
    // long bracket keeps its characters literal.
    game.Lua("diskScript = [[" + (content / "disk.lua").string() + "]]");
    // The four spellings differ in separator, extension and case, and must all reach
    // `Lua/common/util.lua`. A missing name raises an error from `dofile` but comes back as nil
    // and a message from `loadfile`. The `1, true` given to `find` makes it a plain search, so
    // characters such as `.` don't act as a pattern.
    game.Lua(R"lua(
        for _, name in ipairs({ "common/util", "common.util", "common/util.lua", "COMMON/Util" }) do
            assert(dofile(name).name == "util", name)
        end
        local a, b = dofile("common/pair")
        assert(a == 1 and b == 2, "every result of the chunk")
        assert(loadfile("common/util")().name == "util")
        assert(loadfile("common/env", "t", { seen = 5 })() == 5, "the chunk runs in the given table")

        local ok, err = pcall(dofile, "common/missing")
        assert(not ok and err:find("no find luaFile common/missing", 1, true), tostring(err))
        local chunk, message = loadfile("common/missing")
        assert(chunk == nil and message:find("no find luaFile common/missing", 1, true), tostring(message))
        ok, err = pcall(dofile, diskScript)
        assert(not ok and err:find("no find luaFile", 1, true), "not read from disk: " .. tostring(err))
        assert(loadfile(diskScript) == nil)
        assert(not pcall(dofile), "a name is needed")
    )lua");
}

TEST(ScriptLoading, PrecompiledChunksAreRefusedWhereverTheyComeFrom) {
    fs::path content = ScratchFolder("script-loading-precompiled");
    // `Precompiled` runs a game of its own and ends it before returning, so two games are never
    // alive together here.
    ASSERT_TRUE(files::Replace(content / "Lua/compiled/answer.lua", Precompiled("return 42")));
    // Declared before the game and so destroyed after it: lines from its start-up are collected
    // too.
    ErrorLines errors;
    Harness game({"sample/base", content.string()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    // Each way in gets the same dumped bytes, and the name in the message follows the way: the
    // script's name, the given chunk name, or `(load)` when there is none. In the damage rounds
    // `at` runs from 2 to `#bytes`, so the first byte, which marks a precompiled chunk, stays.
    // Each write adds 1 to 255 modulo 256, so it changes its byte. The fixed seed 19 makes every
    // run try the same sixteen chunks.
    game.Lua(R"lua(
        local refused = ": a precompiled chunk is refused; scripts load as text"
        local ok, err = pcall(require, "compiled.answer")
        assert(not ok and err:find("compiled/answer" .. refused, 1, true), "require: " .. tostring(err))
        ok, err = pcall(dofile, "compiled/answer")
        assert(not ok and err:find("compiled/answer" .. refused, 1, true), "dofile: " .. tostring(err))
        local chunk, message = loadfile("compiled/answer")
        assert(chunk == nil and message:find(refused, 1, true), "loadfile: " .. tostring(message))

        local dumped = string.dump(function() return 42 end)
        chunk, message = load(dumped, "probe")
        assert(chunk == nil and message == "probe" .. refused, "load: " .. tostring(message))
        chunk, message = loadstring(dumped)
        assert(chunk == nil and message == "(load)" .. refused, "loadstring: " .. tostring(message))
        chunk, message = load(dumped, "asked", "b")
        assert(chunk == nil, "whatever mode is asked for")
        local pieces = { dumped }
        chunk = load(function() return table.remove(pieces, 1) end)
        assert(chunk == nil, "a chunk read piece by piece")
        assert(load("return 7", "text", "b")() == 7, "text loads")

        -- Damaged precompiled chunks are refused before the runtime reads them.
        local bigger = string.dump(function(a, b)
            local t = { a, b, "text", 3.5 }
            for i = 1, #t do t[i] = tostring(t[i]) .. i end
            return table.concat(t, ",")
        end)
        local seed = 19
        for round = 1, 16 do
            local bytes = { bigger:byte(1, -1) }
            for _ = 1, 3 do
                seed = (seed * 1103515245 + 12345) % 2147483648
                local at = 2 + seed % (#bytes - 1)
                bytes[at] = (bytes[at] + 1 + seed % 255) % 256
            end
            local mutated = string.char(unpack(bytes))
            assert(load(mutated, "mutated") == nil, "round " .. round)
        end
    )lua");
    EXPECT_EQ(errors.With("precompiled chunk"), 0) << "a refusal the scripts catch is theirs to report";
}

// The entry script itself: the refusal is one line that names it, and the start-up stops.
TEST(ScriptLoading, APrecompiledEntryScriptIsRefusedWithOneLine) {
    fs::path content = ScratchFolder("script-loading-entry");
    ASSERT_TRUE(files::Replace(content / "Lua/Main.lua", Precompiled("require 'Base'")));
    ErrorLines errors;
    {
        Harness game({"sample/base", content.string()});
        // The wait ends on the later complaint about `Main.Start`, not on the refusal itself, so a
        // second refusal line logged in between would be counted below.
        FramesUntil(game, [&] { return errors.With("Main.Start") > 0; });
        // `rawget` skips any metatable on `_G`, so asking for the missing name can't raise an
        // error or load something.
        EXPECT_EQ(game.LuaText("rawget(_G, 'Main') == nil"), "true") << "nothing of it ran";
    }
    // Counted after the game has ended, so lines from its shutdown are included.
    EXPECT_EQ(errors.With("Main.lua: a precompiled chunk is refused; scripts load as text"), 1);
}

}  // namespace
}  // namespace mavo::testing
