#pragma once
// Shared set-up of the table store's tests: temporary folders, the packer, a Lua state with
// the bound classes, kept log lines and a clean engine per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lua_host/lua_main_state.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "scratch.h"

namespace mavo::test {

namespace fs = std::filesystem;

inline constexpr const char* kSettingsJson =
    R"({"cipherKey": [305419896, 2596069104, 4275878552, 19088743], "cipherDelta": 2654435769})";

using testing::ScratchFolder;
/// Packs `files` (source path -> text) with the packer into `root`/out and returns that folder.
fs::path Pack(const fs::path& root, const std::map<std::string, std::string>& files);

class ConfigTest : public ::testing::Test {
protected:
    ConfigTest();
    ~ConfigTest() override;

    /// A main state with the scripts' classes bound and the "LuaIteration" library open.
    void OpenState();
    void Run(const std::string& code);
    int LogsWith(LogLevel level, const std::string& text) const;

    std::unique_ptr<LuaMainState> state;
    std::vector<std::pair<LogLevel, std::string>> logs;
};

}  // namespace mavo::test
