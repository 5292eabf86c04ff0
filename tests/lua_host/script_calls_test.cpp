// By-name calls into the scripts: kept and fresh look-ups, notifications to the scripts'
// callback, and the script-held configuration with its fallbacks.

#include "core/log_enable_vars.h"
#include "lua_host/lua_config_help.h"
#include "lua_host/lua_facade.h"
#include "lua_host/lua_host_links.h"
#include "lua_host/lua_main_state.h"
#include "lua_host/lua_port.h"
#include "lua_host_fixture.h"

namespace mavo::test {
namespace {

using ScriptCallsTest = LuaHostTest;

TEST_F(ScriptCallsTest, KeptLookUpsKeepTheirFirstResult) {
    // Without a state there is nothing to search. Storing that miss would hide the function even
    // after a state opens, so the dictionary has to stay empty.
    EXPECT_FALSE(LuaPort::GetPoolLuaFun("AddLuaComponent")) << "no state";
    EXPECT_TRUE(LuaPort::luaFuncDic.empty()) << "a miss without a state is not kept";
    EXPECT_FALSE(LuaPort::GetLuaFun("Late.Fn"));
    OpenState();
    // Now a state is open, so this miss does go into the dictionary. That is why the same request
    // still fails below, after the script has defined its functions.
    EXPECT_FALSE(LuaPort::GetPoolLuaFun(LuaPort::call_addLuaComponet)) << "not defined yet";
    Run(R"lua(function AddLuaComponent() return 1 end  Late = { Fn = function() return 2 end })lua");
    EXPECT_FALSE(LuaPort::GetPoolLuaFun(LuaPort::call_addLuaComponet)) << "the first miss is kept";
    EXPECT_EQ(LuaPort::GetLuaFun("Late.Fn").Invoke<int>(), 2) << "a fresh look-up finds late functions";
    // GetLuaFun left nothing in the dictionary, neither on its early miss nor on its later hit.
    // This is therefore the first kept look-up of the name, and it stores the function that
    // returns 2.
    EXPECT_EQ(LuaPort::GetPoolLuaFun("Late.Fn").Invoke<int>(), 2);
    state->DoStringOrThrow("Late.Fn = function() return 3 end");
    // Replacing the field in Lua does not touch the stored reference: the kept look-up still runs
    // the old function and gives 2, not 3.
    EXPECT_EQ(LuaPort::GetPoolLuaFun("Late.Fn").Invoke<int>(), 2) << "the kept reference is the first function";
}

TEST_F(ScriptCallsTest, TheMainStateAndItsProfiler) {
    EXPECT_EQ(LuaMainState::instance(), nullptr);
    OpenState();
    ASSERT_EQ(LuaMainState::instance(), state.get());
    EXPECT_EQ(state->GetIntPtr(), state->Raw());
    state->AttachProfiler();
    ASSERT_TRUE(state->profiler);
    // Holding the table itself allows the identity check below. A second attach that built a new
    // table would fail it even if the contents were equal.
    LuaTableRef first = state->profiler;
    state->AttachProfiler();
    EXPECT_TRUE(state->profiler == first) << "attached once";
    state->DetachProfiler();
    EXPECT_FALSE(state->profiler);
    EXPECT_EQ(LogsWith(LogLevel::Error, ""), 0);
    // Destroy clears the shared instance although the fixture still holds the state object. After
    // that even the built-in print cannot be looked up.
    state->Destroy();
    EXPECT_EQ(LuaMainState::instance(), nullptr);
    EXPECT_FALSE(LuaPort::GetLuaFun("print")) << "no state, no look-up";
}

TEST_F(ScriptCallsTest, NotificationsReachTheScriptsCallbackOnly) {
    OpenState();
    // No callback is set yet, so this message is lost rather than queued. The exact list at the
    // end of the test would show EARLY if it were delivered late.
    LuaFacade::SendNamed("EARLY", Value(1), "t");
    EXPECT_EQ(LogsWith(LogLevel::Info, ""), 0) << "dropped without a word";
    Run(R"lua(
        got = {}
        LuaFacade.fnNotification = function(name, body, kind)
            got[#got + 1] = name .. ":" .. tostring(body) .. ":" .. tostring(kind)
        end
        LuaFacade.SendNotification("FROM_LUA", 5)
    )lua");
    // The three calls leave out both the body and the kind, then only the kind, then neither. What
    // is left out reaches the script as nil.
    LuaFacade::SendNamed("ONE");
    LuaFacade::SendNamed("TWO", Value("body"));
    LuaFacade::SendNamed("THREE", Value(2.5), "kind");
    Run(R"lua(expectEq("FROM_LUA:5:nil,ONE:nil:nil,TWO:body:nil,THREE:2.5:kind", table.concat(got, ",")))lua");
}

TEST_F(ScriptCallsTest, ConfigurationFallbacksAndWarnings) {
    EXPECT_EQ(LuaConfigHelp::GetUIText("k", "default"), "default") << "no state";
    OpenState();
    EXPECT_EQ(LuaConfigHelp::GetUIText("k", "default"), "default") << "no function yet";
    // These functions stand in for the scripts' side of the configuration. The `and` guards make
    // an unknown table or row come back as nil instead of raising an error, which is what the
    // host's fallbacks react to.
    Run(R"lua(
        local texts = { hello = "Hello", empty = "" }
        function LuaPort_Get_UIText(key) return texts[key] end
        local db = { hero = { [1] = { name = "Ann", power = 2.5, speed = 3.5, tag = "x" } },
                     raceFightSoulTarget = { { mapID = 4 }, { mapID = 9 }, { } },
                     digCommonConfig = { digMonsterTypeID = "17" } }
        function LuaPort_Get_DBData(name) return db[name] end
        function LuaPort_Get_DBSingleCfg(name, id) return db[name] and db[name][id] end
        function LuaPort_Get_DBSingleCfgValue(name, id, key)
            local row = db[name] and db[name][id]
            return row and row[key]
        end
        function LuaPort_GetLuaDBDataByField(name, id, key) return LuaPort_Get_DBSingleCfgValue(name, id, key) end
        function LuaPort_GetServerTime() return 1234.5 end
    )lua");
    EXPECT_EQ(LuaConfigHelp::GetUIText("hello", "default"), "Hello");
    // The default serves only while the scripts cannot be asked. Once LuaPort_Get_UIText exists, a
    // nil answer becomes an empty string and the default is ignored.
    EXPECT_EQ(LuaConfigHelp::GetUIText("unknown", "default"), "") << "a key the scripts do not know is empty";
    EXPECT_EQ(LuaConfigHelp::GetUIText("empty", "default"), "");

    EXPECT_FALSE(LuaConfigHelp::GetDBTable("nothing"));
    EXPECT_EQ(LogsWith(LogLevel::Warning, "nothing"), 0) << "silent while the switch is off";
    LogEnableVars::enableLuaConfigLog = true;
    EXPECT_FALSE(LuaConfigHelp::GetDBTable("nothing"));
    // The count is 1 although the table was requested twice, since the first request came before
    // the switch was turned on.
    EXPECT_EQ(LogsWith(LogLevel::Warning, "[没有找到表名为[nothing]的配置"), 1);
    EXPECT_TRUE(LuaConfigHelp::GetDBTableSingleConfig("hero", 1));
    EXPECT_FALSE(LuaConfigHelp::GetDBTableSingleConfig("hero", 2));
    EXPECT_EQ(LogsWith(LogLevel::Warning, "[没有找到表名为[hero], id为2的配置"), 1);
    EXPECT_TRUE(LuaConfigHelp::GetDBTableSingleConfigValue("hero", 1, "gone").IsNull());
    EXPECT_EQ(LogsWith(LogLevel::Warning, "key为gone"), 1);

    struct IntCase {
        const char* field;
        int expected;
    };
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Plain truncation would give
    // 3 for the second, and rounding halves up would give 3 for the first.
    for (IntCase c : {IntCase{"power", 2}, IntCase{"speed", 4}, IntCase{"missing", 0}}) {
        EXPECT_EQ(LuaConfigHelp::GetLuaConfigIntField("hero", 1, c.field), c.expected) << c.field;
    }
    // Of the three fields only the missing one warns.
    EXPECT_EQ(LogsWith(LogLevel::Warning, "[hero]没有找到id为[1]的配置"), 1);
    EXPECT_THROW(LuaConfigHelp::GetLuaConfigIntField("hero", 1, "tag"), ArgumentError) << "text is no number";
    EXPECT_FLOAT_EQ(LuaConfigHelp::GetLuaConfigFloatField("hero", 1, "power"), 2.5f);
    EXPECT_EQ(LuaConfigHelp::GetLuaConfigStringField("hero", 1, "name"), "Ann");
    EXPECT_DOUBLE_EQ(LuaConfigHelp::GetServerTime(), 1234.5);
    // The maps are rows of raceFightSoulTarget. Map 9 is in the second row, while the search for 5
    // also has to get past the last row, which has no mapID.
    EXPECT_TRUE(LuaConfigHelp::IsHangUpMap(9));
    EXPECT_FALSE(LuaConfigHelp::IsHangUpMap(5));
    // The configuration holds the type id as the text "17", and the host turns it into a list of
    // integers.
    EXPECT_EQ(LuaConfigHelp::GetNotShowTypeList(), std::vector<int>{17});
}

TEST_F(ScriptCallsTest, MissingFunctionsGiveZeroOrNull) {
    OpenState();
    EXPECT_EQ(LuaConfigHelp::GetRunningManMountsTypeId(), 0);
    EXPECT_EQ(LuaConfigHelp::GetAvatarDisplayId(1, 2, 3, 4), 0);
    // This check must come before the calls below, because GetItemNameColor does log an error when
    // its function is absent.
    EXPECT_EQ(LogsWith(LogLevel::Error, ""), 0) << "these fall back silently";
    EXPECT_EQ(LuaConfigHelp::GetPetModelId(1, 2), 0);
    EXPECT_TRUE(LuaConfigHelp::GetItemConfig(1, "name").IsNull());
    EXPECT_EQ(LuaConfigHelp::GetItemNameColor(3), "");
    EXPECT_EQ(LogsWith(LogLevel::Error, "the scripts do not define LuaPort_GetItemNameColor"), 1);
    EXPECT_FALSE(LuaConfigHelp::IsHangUpMap(1)) << "no table";
    EXPECT_EQ(LuaConfigHelp::GetMapType(3), 0);

    // Defined after the first use: found at the next one.
    Run(R"lua(
        function LuaPort_GetAspectDisplayId(a, b, c, d) return a * 1000 + b * 100 + c * 10 + d end
        function LuaPort_GetRoleAspectDisplayId(roleId, kind) return roleId % 1000 + kind end
        function LuaPort_GetItemNameColor(color) return "#" .. color end
    )lua");
    // Each argument lands in its own decimal place, so 1234 also proves that the four arguments
    // arrive in order.
    EXPECT_EQ(LuaConfigHelp::GetAvatarDisplayId(1, 2, 3, 4), 1234);
    // 4000000123 % 1000 is 123, plus 5 gives 128. Passed as a signed 32-bit number the id would be
    // -294967173, and Lua's remainder would lead to 832.
    EXPECT_EQ(LuaConfigHelp::GetAvatarDisplayIdByRoleId(4000000123u, 5), 128) << "ids above 2^31 stay positive";
    EXPECT_EQ(LuaConfigHelp::GetItemNameColor(3), "#3");
}

TEST_F(ScriptCallsTest, MapPositionsBecomeWorldPositions) {
    OpenState();
    EXPECT_EQ(LuaHelps::GetWorldPosByCurMapPos(Vector3(1, 2, 3)), Vector3(1, 2, 3)) << "no function: unchanged";
    Run(R"lua(function LuaPort_GetWorldPosByCurMapPos(x, y, z) return { x = x * 10 } end)lua");
    // The script returns only x. The absent y and z become 0 and do not fall back to the 2 and 3
    // that were passed in.
    EXPECT_EQ(LuaHelps::GetWorldPosByCurMapPos(Vector3(1, 2, 3)), Vector3(10, 0, 0)) << "absent fields are 0";
}

}  // namespace
}  // namespace mavo::test
