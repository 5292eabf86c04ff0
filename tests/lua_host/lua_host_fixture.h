#pragma once
// A Lua host for tests: the main state with the host's libraries and classes, scripts read
// from an archive packed by the packer, log lines kept, and a clean engine per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lua_host/custom_lua_loader.h"
#include "lua_host/lua_main_state.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "packer.h"
#include "scratch.h"

namespace mavo::test {

namespace fs = std::filesystem;
using testing::RunPacker;
using testing::ScratchFolder;

/// The cipher settings the test packages and the host share.
inline constexpr const char* kSettingsJson =
    R"({"cipherKey": [305419896, 2596069104, 4275878552, 19088743], "cipherDelta": 2654435769})";

/// Loads `kSettingsJson` into the host's settings.
void UseTestSettings();


/// Packs `scripts` (archive path -> text) with the packer and returns the bytes of "Lua.txt".
Bytes PackScripts(const std::map<std::string, std::string>& scripts, const std::string& name);

/// Resets the engine, the routines, the facade and the host's links and caches.
void ResetHost();

class LuaHostTest : public ::testing::Test {
protected:
    LuaHostTest();
    ~LuaHostTest() override;

    /// Builds the main state over an archive of `scripts`, with the host's libraries bound.
    void OpenState(const std::map<std::string, std::string>& scripts = {});
    /// Runs a chunk; a Lua error fails the test with its message.
    void Run(const std::string& code);
    /// Log lines of at least `level` that contain `text`.
    int LogsWith(LogLevel level, const std::string& text) const;

    std::unique_ptr<CustomLuaLoader> loader;
    std::unique_ptr<LuaMainState> state;
    std::vector<std::pair<LogLevel, std::string>> logs;
};

}  // namespace mavo::test
