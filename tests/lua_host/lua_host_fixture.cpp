/*
 * Gives each Lua host test a fresh engine, known settings and, on request, a main state over a
 * packed archive. The constructor resets global state before a test and the destructor resets it
 * again, since hooks, caches and the facade are shared by all tests in the process. `OpenState`
 * runs the path a script takes: files are written to a scratch folder, packed by the packer,
 * decoded by the loader and then available to the state.
 */
#include "lua_host_fixture.h"

#include "engine_reset.h"
#include "lua_checks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "core/log_enable_vars.h"
#include "debug/fps_text.h"
#include "lua_host/lua_config_help.h"
#include "lua_host/lua_facade.h"
#include "lua_host/lua_host_links.h"
#include "lua_host/lua_port.h"
#include "lua_host/lua_table_pack_wrap.h"
#include "lua_host/random_double.h"
#include "lua_host/types.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/mvc/facade.h"
#include "platform/runtime/settings.h"
#include "platform/script/types.h"

namespace mavo::test {

void UseTestSettings() {
    // Cleared first, so that no value from an earlier test shows through the loaded text.
    Settings::Instance().Clear();
    Settings::Instance().LoadText(kSettingsJson, "test settings");
}

Bytes PackScripts(const std::map<std::string, std::string>& scripts, const std::string& name) {
    fs::path root = ScratchFolder(name);
    fs::path source = root / "src";
    // The packer gets the same settings text that `UseTestSettings` loads, so both sides work with
    // the same cipher values.
    EXPECT_TRUE(files::Replace(source / "settings.json", std::string_view(kSettingsJson)));
    for (const auto& [path, text] : scripts) EXPECT_TRUE(files::Replace(source / "Lua" / path, std::string_view(text)));
    std::string output;
    // A failed pack marks the test as failed with the packer's output but does not stop it; the
    // function then returns empty bytes if no archive was written.
    EXPECT_EQ(RunPacker("package " + source.string() + " -o " + (root / "out").string(), &output), 0) << output;
    return files::Read(root / "out" / "Lua.txt").value_or(Bytes{});
}

void ResetHost() {
    mavo::testing::ResetEngine();
    Time::SetFixedFrameStep(1.0 / 30);
    mvc::Facade::Install(Make<mvc::Facade>());
    // These hooks are static and tests fill them with lambdas that capture locals or the fixture.
    // Left set, they would point at dead objects in the next test.
    LuaHostLinks::loadedData = nullptr;
    LuaHostLinks::load = nullptr;
    LuaHostLinks::disposeData = nullptr;
    LuaHostLinks::printDot = nullptr;
    GameVars::isDebug = false;
    FPSText::isActiveFpsShow = false;
    FPSText::moreText.clear();
    LogEnableVars::enableLuaConfigLog = false;
    HostHooks::sendToScripts = nullptr;
    LuaHostLinks::registerTypes = nullptr;
    LuaHostLinks::openIteration = nullptr;
    LuaPort::luaFuncDic.clear();
    LuaFacade::fnNotification = nullptr;
}

LuaHostTest::LuaHostTest() {
    ResetHost();
    UseTestSettings();
    Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
}

LuaHostTest::~LuaHostTest() {
    // The state goes before the loader and before the reset. The sink captures `this` and is
    // removed last, so teardown lines still reach `logs`, which outlives this body.
    state.reset();
    loader.reset();
    ResetHost();
    Log::SetSink(nullptr);
}

void LuaHostTest::OpenState(const std::map<std::string, std::string>& scripts) {
    loader = std::make_unique<CustomLuaLoader>();
    if (!scripts.empty()) loader->DecodeLuaZip(PackScripts(scripts, "state"));
    // Registration is global and outlasts a test, so it happens once per process, with one class's
    // slot as the marker. It has to come before `BindTypes`.
    if (!TypeSlot<RandomDouble>::info) {
        Types types;
        RegisterLuaHostTypes(types);
    }
    state = std::make_unique<LuaMainState>();
    state->OpenLibraries();
    state->BindTypes();
    LuaTablePackWrap::Register(*state);
    Run(testing::kLuaChecks);
    // For example, hex("AB") gives "41 42". The outer parentheses drop the second result of gsub,
    // the number of replacements.
    Run(R"lua(
        -- The bytes of a string as hexadecimal pairs separated by spaces.
        function hex(s)
            return (s:gsub(".", function(c) return string.format("%02X ", c:byte()) end):gsub(" $", ""))
        end
    )lua");
}

void LuaHostTest::Run(const std::string& code) { testing::RunLuaChecked(*state, code); }

int LuaHostTest::LogsWith(LogLevel level, const std::string& text) const {
    return testing::CountLogLines(logs, level, text);
}

}  // namespace mavo::test
