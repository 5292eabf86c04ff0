// The state itself: the file source, references, errors, libraries and routines.

#include <map>

#include "platform/runtime/async_operation.h"
#include "script_fixture.h"

namespace mavo::test {
namespace {

// Matches a substring in any kept line, for checks where other errors may have been logged after
// the one looked for.
bool Contains(const std::vector<std::string>& lines, std::string_view text) {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST_F(ScriptTest, ScriptsComeOnlyFromTheFileSource) {
    std::map<std::string, std::string> files{
        {"Main.lua", "require 'game.util'\nMain = { Start = function(debug) started = debug end }"},
        {"game/util", "util = { twice = function(x) return x * 2 end }\nreturn util"},
    };
    // Records each name as the state asks for it, which shows both the order of loads and how
    // names are rewritten. The source captures these locals by reference, so it must not be used
    // once the test body ends.
    std::vector<std::string> asked;
    state->SetFileSource([&](std::string_view name) -> std::optional<std::string> {
        asked.emplace_back(name);
        auto it = files.find(std::string(name));
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
    ASSERT_TRUE(state->DoFile("Main.lua"));
    // DoFile passes its name through unchanged, while require turns the dot of 'game.util' into a
    // slash before asking.
    EXPECT_EQ(asked, (std::vector<std::string>{"Main.lua", "game/util"}));
    // Dotted look-up; a miss gives null and logs nothing.
    LuaFunctionRef start = state->GetFunction("Main.Start");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start.Call(true));
    Run("expectEq(true, started)");
    EXPECT_EQ(state->GetFunction("util.twice").Invoke<int>(21), 42);
    // Three ways to miss: the first name does not exist, the path goes on past a function, and the
    // name leads to a table instead of a function.
    EXPECT_FALSE(state->GetFunction("GameHeartbeat.Update"));
    EXPECT_FALSE(state->GetFunction("Main.Start.deeper"));
    EXPECT_FALSE(state->GetFunction("Main"));
    Run(R"lua(expectError("no file 'missing/mod' in the script source", require, "missing.mod"))lua");
    // Unlike require, which raises a Lua error, DoFile returns false and logs the missing script.
    EXPECT_FALSE(state->DoFile("Nope.lua"));
    EXPECT_TRUE(Contains(errors, "cannot find the script 'Nope.lua'"));
}

// Takes a function, a table and a callback from a live state, closes it, and checks that each can
// still be used without effect. The live calls come first, so the later defaults are known to come
// from the closing: answer(1) gives 2 before it and 0 after.
TEST_F(ScriptTest, ReferencesOutliveTheState) {
    Run("function answer(x) return x + 1 end\nconfig = { name = 'cfg', size = 3 }");
    LuaFunctionRef answer = state->GetFunction("answer");
    LuaTableRef config = state->GetTable("config");
    EXPECT_EQ(answer.Invoke<int>(1), 2);
    EXPECT_EQ(config.Get<std::string>("name"), "cfg");
    config.Set("size", 4);
    EXPECT_EQ(config.Get<int>("size"), 4);
    // An absent key reads as the type's default, so Get cannot tell it from a stored 0.
    EXPECT_EQ(config.Get<int>("absent"), 0);
    Callback<void(int)> callback;
    Run("function remember(v) remembered = v end");
    {
        lua_State* L = state->Raw();
        // Push leaves the function on the Lua stack, Check reads it from the top as a callback,
        // and Pop restores the stack height. The callback is used later, so it must not depend on
        // that stack slot.
        state->GetFunction("remember").Push(L);
        callback = LuaType<Callback<void(int)>>::Check(L, -1);
        lua::Pop(L, 1);
    }
    state->Close();
    EXPECT_FALSE(answer.IsAlive());
    EXPECT_FALSE(answer.Call(1));
    // Invoke falls back to a default value where InvokeOrThrow reports the dead reference with an
    // exception.
    EXPECT_EQ(answer.Invoke<int>(1), 0);
    EXPECT_THROW(answer.InvokeOrThrow<int>(1), LuaError);
    EXPECT_EQ(config.Get<std::string>("name"), "");
    config.Set("size", 5);
    callback(3);  // a callback into a closed state does nothing
    EXPECT_FALSE(state->GetFunction("answer"));
    EXPECT_FALSE(state->DoString("x = 1"));
}

TEST_F(ScriptTest, DroppedReferencesAreReleasedByCollect) {
    Run("function f() end");
    // Clears garbage from the setup, so that the baseline holds only what is really in use.
    state->FullGC();
    double before = state->MemoryKB();
    {
        std::vector<LuaTableRef> tables;
        // The references die at the end of this block, but their 2000 tables stay reachable for
        // Lua until Collect lets go of them.
        for (int i = 0; i < 2000; ++i) tables.push_back(state->NewTable());
    }
    state->FullGC();
    double held = state->MemoryKB();
    // The 20 KB margin asks for only about 10 bytes per table, so small shifts in memory use do
    // not decide the result.
    EXPECT_GT(held, before + 20) << "dropped references hold their tables until Collect";
    // Order matters: Collect releases the dropped references, and only then can a full collection
    // free the tables.
    state->Collect();
    state->FullGC();
    EXPECT_LT(state->MemoryKB(), held - 20);
}

TEST_F(ScriptTest, ErrorsCarryTheLuaTraceback) {
    // inner and outer are called without `return`, so neither is a tail call and outer's frame is
    // still there for the traceback. The second argument names the chunk, which gives the
    // "boom:1:" prefix.
    EXPECT_FALSE(state->DoString(
        "local function inner() error('broken here') end\nfunction outer() inner() end\nouter()", "boom"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("boom:1: broken here"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("stack traceback:"), std::string::npos);
    EXPECT_NE(errors.back().find("in function 'outer'"), std::string::npos) << errors.back();
    // A syntax error is reported, not run.
    EXPECT_FALSE(state->DoString("this is not lua", "syntax"));
    EXPECT_NE(errors.back().find("syntax:1:"), std::string::npos);
    // A host exception under a Lua call is a Lua error the script can catch...
    Run(R"lua(
        local ok, err = pcall(function() Test.Badge():Fail() end)
        expectEq(false, ok)
        expectEq(true, err:find("the badge refuses", 1, true) ~= nil)
    )lua");
    // ...and a Lua error under a host call is logged, or thrown when the caller asks.
    Run("function bad() error('from lua') end");
    LuaFunctionRef bad = state->GetFunction("bad");
    // Counted just before the call, so the check proves that one failing Call logs exactly one
    // line.
    size_t logged = errors.size();
    EXPECT_FALSE(bad.Call());
    EXPECT_EQ(errors.size(), logged + 1);
    try {
        bad.InvokeOrThrow<void>();
        ADD_FAILURE() << "no exception";
    } catch (const LuaError& e) {
        EXPECT_NE(std::string(e.what()).find("from lua"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("stack traceback:"), std::string::npos);
    }
    Run("Debugger.LogError('from the script')");
    // An exact match: text logged by a script arrives with no position or traceback added.
    EXPECT_EQ(errors.back(), "from the script");
    // Lua -> host -> Lua -> host: the innermost error reaches the outer script.
    Run(R"lua(
        local b = Test.Badge()
        expectError("the badge refuses", function() b:CallBack(function() b:Fail() end, 1) end)
    )lua");
}

TEST_F(ScriptTest, BundledLibrariesWork) {
    // cjson.safe returns nil and a message where plain cjson would raise. The socket part runs on
    // one thread: port 0 lets the system pick a free port, getsockname reads it back, and connect
    // can finish before accept because the listening socket queues the connection. The profiler
    // report names busy with the chunk name "test", which is what Run passes.
    Run(R"lua(
        local cjson = require "cjson"
        local decoded = cjson.decode('{"a":[1,2,3],"b":"x"}')
        expectEq(3, #decoded.a); expectEq("x", decoded.b)
        expectEq('[1,2]', cjson.encode({1, 2}))
        local safe = require "cjson.safe"
        local value, err = safe.decode("{broken")
        expectEq(nil, value); expectEq(true, err ~= nil)
        local lpeg = require "lpeg"
        local digits = lpeg.C(lpeg.R("09")^1)
        expectEq("123", digits:match("123abc"))
        local socket = require "socket.core"
        expectEq("function", type(socket.tcp))
        local server = assert(socket.tcp())
        assert(server:bind("127.0.0.1", 0))
        assert(server:listen(1))
        local _, port = server:getsockname()
        local client = assert(socket.tcp())
        assert(client:connect("127.0.0.1", port))
        local peer = assert(server:accept())
        client:send("ping\n")
        expectEq("ping", peer:receive("*l"))
        peer:close(); client:close(); server:close()
        expectEq(struct, require "struct")
        local profiler = require "profiler"
        profiler:start()
        local function busy() local s = 0; for i = 1, 1000 do s = s + i end; return s end
        for i = 1, 3 do busy() end
        local report = profiler:stop()
        expectEq(true, report:find("busy (test:", 1, true) ~= nil, report)
    )lua");
}

TEST_F(ScriptTest, StructPacksAndUnpacks) {
    // Each case holds a format, the values and the expected bytes; unpack returns the values and
    // then the next position, so "<i" with 4 bytes ends with 5. "!4<bi" places b at offset 0 and i
    // at offset 4 after three padding bytes, 8 in all. "c4" pads "ab" with zeros and unpack keeps
    // them, hence the special case in the loop. The "<s" error case declares a length of
    // 2147483647 with two bytes behind it, which must fail instead of reading past the end.
    Run(R"lua(
        local cases = {
            {"<i", {1}, "\1\0\0\0"},
            {">i", {1}, "\0\0\0\1"},
            {"<h", {-2}, "\254\255"},
            {"<BbHI2", {255, -1, 513, 7}, "\255\255\1\2\7\0"},
            {">i3", {-2}, "\255\255\254"},
            {"<l", {2^53}, "\0\0\0\0\0\0\32\0"},
            {"<d", {1.5}, "\0\0\0\0\0\0\248\63"},
            {"<f", {-2}, "\0\0\0\192"},
            {"z", {"ab"}, "ab\0"},
            {"<s2", {"abc"}, "\3\0abc"},
            {"c4", {"ab"}, "ab\0\0"},
            {"bxb", {1, 2}, "\1\0\2"},
            {"!4<bi", {1, 2}, "\1\0\0\0\2\0\0\0"},
        }
        for _, case in ipairs(cases) do
            local format, values, bytes = case[1], case[2], case[3]
            local packed = struct.pack(format, unpack(values))
            expectEq(bytes, packed, "pack " .. format)
            local out = {struct.unpack(format, packed)}
            expectEq(#bytes + 1, out[#out], "next position for " .. format)
            for i, v in ipairs(values) do
                local expected = format == "c4" and "ab\0\0" or v
                expectEq(expected, out[i], "unpack " .. format)
            end
        end
        expectEq(12, struct.size("<iHhI"))
        expectEq(8, struct.size("!4bi"))
        local big = Int64("-9000000000000000000")
        expectEq(big, (struct.unpack("<l", struct.pack("<l", big))))
        expectEq(4294967295, (struct.unpack("<I", "\255\255\255\255")))
        expectEq(2, select(2, struct.unpack("<b", "\1\2", 2)) - 1, "start position")
        expectError("struct.unpack: data string too short", struct.unpack, "<i", "\1\2")
        expectError("struct.unpack: data string too short", struct.unpack, "<s", "\255\255\255\127ab")
        expectError("struct.pack: invalid format option 'q'", struct.pack, "q", 1)
        expectError("struct.pack: bad argument #2 (number expected, got string)", struct.pack, "i", "x")
        expectError("struct.size: variable-length option", struct.size, "z")
    )lua");
}

// Gives the tests a routine owner they can destroy on demand; the Ref keeps the C++ object itself
// in memory after Destroy.
class Owner final : public Object {
public:
    void Destroy() { MarkDestroyed(); }
};

TEST_F(ScriptTest, RoutinesRunOverFramesAndDieWithTheirOwner) {
    auto owner = Make<Owner>();
    auto operation = Make<AsyncOperation>();
    // Routines that the script starts belong to this host, which is why destroying it later ends
    // them.
    state->SetRoutineHost(owner.Get());
    // The script reads Test.Badge.instance.owned, so the instance has to exist before the routine
    // gets there.
    Badge::instance = Make<Badge>();
    Run(R"lua(
        steps = {}
        local function note(s) steps[#steps + 1] = s end
        routine = StartRoutine(function(label)
            note(label .. "0")
            coroutine.yield()
            note("frame1")
            coroutine.yield(WaitForFrames(2))
            -- Host calls that call back into Lua work from inside a routine.
            local b = Test.Badge()
            expectEq(6, b:CallBack(function(x) coroutine.wrap(function() end)(); return x * 2 end, 3))
            local lazy = Test.LazyThing()
            expectEq(42, lazy:Answer())
            note("frame3")
            coroutine.yield(0.5)
            note("half")
            coroutine.yield(WaitForEndOfFrame())
            note("end")
            coroutine.yield(Test.Badge.instance.owned)
            note("done")
        end, "start")
        expectEq("start0", steps[1], "runs to its first wait at once")
        failing = StartRoutine(function() coroutine.yield(); error("routine broke") end)
    )lua");
    auto& runner = RoutineRunner::Instance();
    double time = 0;
    // One frame advances the clock by 0.2 and runs the normal tick before the end-of-frame tick,
    // so a routine can pass both in a single frame.
    auto frame = [&] {
        time += 0.2;
        runner.Tick(time, time);
        runner.TickEndOfFrame();
    };
    auto steps = [&] { return state->GetTable("steps").Length(); };
    frame();
    // "start0" was noted on starting and "frame1" in this tick. The second routine breaks in the
    // same tick, and its error is logged without stopping the first.
    EXPECT_EQ(steps(), 2);
    EXPECT_TRUE(Contains(errors, "routine broke"));
    EXPECT_TRUE(Contains(errors, "stack traceback:"));
    frame();
    EXPECT_EQ(steps(), 2);
    frame();
    EXPECT_EQ(steps(), 3) << "two frames later";
    frame();
    // The 0.5 wait began in the third frame at 0.6 and is due at 1.1. This fifth frame is at 1.0;
    // the sixth, at 1.2, notes "half" in its tick and "end" in its end-of-frame tick, which takes
    // the count from 3 to 5.
    frame();
    EXPECT_EQ(steps(), 3) << "half a second not yet gone";
    frame();
    EXPECT_EQ(steps(), 5) << "then the end of that frame";
    // A yielded operation is waited for; the owner's death stops the routine there.
    Badge::instance->owned = nullptr;
    Run("expectEq(false, routine.IsDone)");
    // Destroyed before the next tick, so "done" is never noted and the count stays at 5.
    owner->Destroy();
    frame();
    frame();
    EXPECT_EQ(steps(), 5);
    Run("expectEq(true, routine.IsDone)");
    (void)operation;
}

TEST_F(ScriptTest, RoutinesWaitForOperationsAndOtherRoutines) {
    auto operation = Make<AsyncOperation>();
    struct Holder : Object {
        Ref<AsyncOperation> operation;
    };
    Run(R"lua(
        order = {}
        function waitFor(op)
            local inner = StartRoutine(function() coroutine.yield(); coroutine.yield(); order[#order + 1] = "inner" end)
            coroutine.yield(inner)
            order[#order + 1] = "after inner"
            coroutine.yield(op)
            order[#order + 1] = "after operation"
        end
    )lua");
    lua_State* L = state->Raw();
    state->GetFunction("waitFor").Push(L);
    LuaFunctionRef waitFor = LuaFunctionRef::FromStack(L, -1);
    lua::Pop(L, 1);
    // Started by the host with an argument-free function: wrap it to pass the operation.
    Run("function start(op) return StartRoutine(waitFor, op) end");
    // waitFor runs at once up to its wait on the inner routine, and the host gets the routine back
    // as an object.
    auto routine = state->GetFunction("start").Invoke<Ref<Object>>(Ref<Object>(operation));
    ASSERT_TRUE(routine);
    auto& runner = RoutineRunner::Instance();
    // The inner routine needs two ticks to pass its two yields. Four ticks leave room for waitFor
    // to resume and then stay blocked on the operation, with "inner" and "after inner" noted.
    for (int i = 1; i <= 4; ++i) runner.Tick(i, i);
    EXPECT_EQ(state->GetTable("order").Length(), 2);
    operation->Complete();
    runner.Tick(5, 5);
    EXPECT_EQ(state->GetTable("order").Length(), 3);
    // The host can start one too, owned by an object of its own.
    auto owner = Make<Owner>();
    Run("function forever() while true do counted = (counted or 0) + 1; coroutine.yield() end end");
    // The first step runs on starting and makes counted 1; tick 6 makes it 2. Ticks 7 and 8 come
    // after the owner's death and add nothing, so the endless loop ends at 2.
    Ref<RoutineState> forever = state->StartRoutine(owner.Get(), state->GetFunction("forever"));
    runner.Tick(6, 6);
    owner->Destroy();
    runner.Tick(7, 7);
    runner.Tick(8, 8);
    EXPECT_EQ(state->GetTable("_G").Get<int>("counted"), 2);
    EXPECT_TRUE(forever->IsDone());
}

}  // namespace
}  // namespace mavo::test
