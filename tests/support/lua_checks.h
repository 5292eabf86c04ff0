#pragma once
// What Lua-driven tests share: the check functions scripts call, running a chunk as a test
// failure rather than a crash, and counting log lines.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {

/// `expectEq(expected, actual, what)` and `expectError(text, f, ...)` for test scripts.
inline constexpr const char* kLuaChecks = R"lua(
    function expectEq(expected, actual, what)
        if expected ~= actual then
            error((what or "value") .. ": expected " .. tostring(expected) .. ", got " .. tostring(actual), 2)
        end
    end
    function expectError(text, f, ...)
        local ok, err = pcall(f, ...)
        if ok then error("expected an error with '" .. text .. "'", 2) end
        if not tostring(err):find(text, 1, true) then
            error("expected an error with '" .. text .. "', got: " .. tostring(err), 2)
        end
    end
)lua";

/// Runs a chunk; a Lua error becomes a failure of the running test.
inline void RunLuaChecked(LuaState& state, const std::string& code) {
    try {
        state.DoStringOrThrow(code, "test");
    } catch (const LuaError& e) {
        ADD_FAILURE() << e.what();
    }
}

/// Whether a Lua expression holds in the state (an error fails the running test).
inline bool LuaTrue(LuaState& state, const std::string& expression) {
    RunLuaChecked(state, "__test_check = (" + expression + ") and true or false");
    return state.GetTable("_G").Get<bool>("__test_check");
}

/// A Lua expression's value as `tostring` gives it.
inline std::string LuaText(LuaState& state, const std::string& expression) {
    RunLuaChecked(state, "__test_text = tostring(" + expression + ")");
    return state.GetTable("_G").Get<std::string>("__test_text");
}

using LogLines = std::vector<std::pair<LogLevel, std::string>>;

/// Lines at `level` or above that contain `text`.
inline int CountLogLines(const LogLines& logs, LogLevel level, const std::string& text) {
    int count = 0;
    for (const auto& [lineLevel, line] : logs) {
        if (lineLevel >= level && line.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace mavo::testing
