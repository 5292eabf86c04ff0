// What the scripts reach of the core: global state, build flags, preference keys, the
// facade and the digest helpers, through a real Lua state.

#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/game_version.h"
#include "core/log_enable_vars.h"
#include "core/types.h"
#include "core_fixture.h"
#include "platform/engine/engine_types.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"

namespace mavo::testing {
namespace {

// Runs Lua snippets against the core and then checks the host side for their effect. The suite
// registers the engine, core and test types once, and a new Lua state binds them for each test, so
// registration has to come before BindTypes. Scripts assert on the values they read, while the
// expectations after Run cover what they wrote. Executed commands leave a line in this vector,
// which outlives a single test and is therefore cleared before use.
std::vector<std::string> commands;

class ScriptCommand : public mvc::Command {
public:
    // A missing body adds nothing after the colon: sending TESTLONG with 5 gives "TESTLONG:5",
    // sending CS_TEST_MESSAGE bare gives "CS_TEST_MESSAGE:".
    void Execute(const mvc::Notification& n) override { commands.push_back(std::string(n.Name()) + ":" + n.Body().ToString()); }
};

class ScriptSurfaceTest : public CoreTest {
protected:
    static void SetUpTestSuite() {
        Types types;
        RegisterEngineTypes(types);
        RegisterCoreTypes(types);
        types.Class<ScriptCommand>("Test.ScriptCommand").Constructor<>();
    }
    void SetUp() override {
        CoreTest::SetUp();
        state = std::make_unique<LuaState>();
        state->BindTypes();
    }
    void TearDown() override {
        // The Lua state goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        state.reset();
        CoreTest::TearDown();
    }
    // A failed Lua assert arrives here as an exception. The ASSERT leaves only this helper, so the
    // expectations that follow a call to Run are still evaluated.
    void Run(const std::string& code) { ASSERT_NO_THROW(state->DoStringOrThrow(code)); }
    std::unique_ptr<LuaState> state;
};

TEST_F(ScriptSurfaceTest, ScriptsReadAndWriteGlobalStateAndBuildFlags) {
    Run(R"lua(
        assert(GameVersion.logicVersion == "20240913172804")
        assert(GameVersion.isHotUpdate == true and GameVersion.isDebug == false)
        GameVersion.targetServerID = "42"
        assert(GameVars.fileStr == "file:///" and GameVars.isInit == false)
        assert(GameVars.commonKey == "GameVars_common" and GameVars.defaultFrameRate == 30)
        GameVars.isLogNotification = true
        assert(GameVars.isSyncLuaShare == false)
        LogEnableVars.enableNetLog = true
        assert(PlayerPrefsMacroAgency.Sound_BGM_Volume == "Sound_BGM_Volume")
        assert(Helps.MD5String("abc") == "900150983CD24FB0D6963F7D28E17F72")
        assert(Helps.md5Null == "[null]")
        local common = GameVars.getCommonObj()
        assert(common.name == "GameVars_common" and GameVars.commonObj == common)
    )lua");
    EXPECT_EQ(GameVersion::targetServerID, "42");
    EXPECT_TRUE(GameVars::isLogNotification);
    EXPECT_TRUE(LogEnableVars::enableNetLog);
    EXPECT_EQ(tips.size(), 0u);
}

TEST_F(ScriptSurfaceTest, ScriptsRegisterCommandsAndSendThroughTheFacade) {
    commands.clear();
    auto names = Make<List<std::string>>(std::vector<std::string>{"CS_TEST_MESSAGE", "TESTLONG"});
    // As a Lua global, the same host list serves both the registration and the removal in the
    // script.
    state->GetTable("_G").Set("names", Value(names));
    Run(R"lua(
        local facade = AppFacade.instance
        facade:RegisterMultiCommand(TypeOf(Test.ScriptCommand), names)
        facade:SendNotification("TESTLONG", 5)
        facade:SendNotification("CS_TEST_MESSAGE")
        assert(facade:HasCommand("TESTLONG"))
        facade:RemoveMultiCommand(names)
        assert(not facade:HasCommand("TESTLONG"))
        GameVars.SetIsUseSdkLogin(false)
    )lua");
    // The order is that of sending, not of the names in the list, which has CS_TEST_MESSAGE first.
    EXPECT_EQ(commands, (std::vector<std::string>{"TESTLONG:5", "CS_TEST_MESSAGE:"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"使用sdk登陆设置为:关闭", "重启游戏生效"}));
}

}  // namespace
}  // namespace mavo::testing
