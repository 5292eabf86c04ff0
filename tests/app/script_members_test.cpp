// Members the scripts reach on the started game, used as a script writer would.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "lua_checks.h"

namespace mavo::testing {
namespace {

class ScriptMembers : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base"});
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        game->Lua(kLuaChecks);
    }

    std::unique_ptr<Harness> game;
};

TEST_F(ScriptMembers, WrappedFunctionsAreCallbacksTakingAModuleOrItsParameters) {
    game->Lua(R"lua(
        local shown
        local module = Module()
        module.moduleName = 'probe'
        module.onShow = LuaTools.Wrap_Action_Module(function(m) shown = m end)
        module:TriggerShow()
        expectEq(module, shown, 'the module the show callback was given')

        local given
        local callback = LuaTools.wrap_Action_ModuleParams(function(p) given = p end)
        local params = ModuleParams('probe')
        callback(params)
        expectEq('probe', given and given.moduleName, 'the parameters the callback was given')
    )lua");
}

}  // namespace
}  // namespace mavo::testing
