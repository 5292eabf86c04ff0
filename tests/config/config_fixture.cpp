/*
 * Packs text tables through the packer and gives each test a reset engine, a new facade and an
 * empty table store. The constructor resets first, then loads the settings and starts collecting
 * log lines; the destructor drops the Lua state before it resets again. Tests that use Lua must
 * call OpenState before Run, because Run works on the state made there.
 */
#include "config_fixture.h"

#include "engine_reset.h"
#include "lua_checks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "config/config_manager.h"
#include "config/types.h"
#include "lua_host/lua_binder.h"
#include "lua_host/lua_iteration.h"
#include "lua_host/types.h"
#include "lua_host/random_double.h"
#include "platform/engine/engine_types.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/mvc/facade.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/settings.h"
#include "platform/script/types.h"
#include "packer.h"

namespace mavo::test {

fs::path Pack(const fs::path& root, const std::map<std::string, std::string>& sources) {
    fs::path source = root / "src";
    for (const auto& [path, text] : sources) EXPECT_TRUE(files::Replace(source / path, std::string_view(text)));
    std::string output;
    // The packer's output is captured so that a non-zero exit code shows it in the failure
    // message.
    EXPECT_EQ(testing::RunPacker("package " + source.string() + " -o " + (root / "out").string(), &output), 0) << output;
    return root / "out";
}

namespace {

void ResetEngine() {
    mavo::testing::ResetEngine();
    Time::SetFixedFrameStep(1.0 / 30);
    mvc::Facade::Install(Make<mvc::Facade>());
    ConfigManager::Reset();
    ConfigManager::readySteps.clear();
    // The store tests put lambdas here that capture the fixture, so they must not outlive it.
    ConfigManagerLinks::loadedData = nullptr;
    ConfigManagerLinks::disposeData = nullptr;
}

// The classes of the tests' state, once per process.
void DeclareTypes() {
    // Type slots last for the whole process, so one filled slot shows that the declarations below
    // have already run.
    if (TypeSlot<RandomDouble>::info) return;
    Types types;
    RegisterScriptTypes(types);
    RegisterEngineTypes(types);
    RegisterLuaHostTypes(types);
    LuaBinder::RegisterApiTypes(types);
    RegisterConfigTypes(types);
}

}  // namespace

ConfigTest::ConfigTest() {
    ResetEngine();
    Settings::Instance().Clear();
    Settings::Instance().LoadText(kSettingsJson, "test settings");
    Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
}

ConfigTest::~ConfigTest() {
    state.reset();
    ResetEngine();
    // Cleared last: the sink writes into this object's logs, which are still alive while the
    // engine resets.
    Log::SetSink(nullptr);
}

void ConfigTest::OpenState() {
    DeclareTypes();
    state = std::make_unique<LuaMainState>();
    state->OpenLibraries();
    LuaIteration::Open(*state);
    state->BindTypes();
    Run(testing::kLuaChecks);
}

void ConfigTest::Run(const std::string& code) { testing::RunLuaChecked(*state, code); }

int ConfigTest::LogsWith(LogLevel level, const std::string& text) const {
    return testing::CountLogLines(logs, level, text);
}

}  // namespace mavo::test
