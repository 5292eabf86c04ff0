// Wire messages from Lua: fields read and written by name, nested messages, lists, and the
// bytes a script gets from a message.
#include <gtest/gtest.h>

#include "messages/wire_schemas.h"
#include "platform/records/records_types.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"

namespace mavo::test {
namespace {

// Tests messages without a connection: scripts reach the schemas through a small `Test` table that
// exists only for these tests.
class RecordLuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Types types;
        // The registry is shared by the whole process, so later tests find ListBase and skip this
        // step.
        if (!TypeRegistry::Instance().FindByCppType(typeid(ListBase))) RegisterScriptTypes(types);
        RegisterRecordsTypes(types);
        // The plus sign turns the lambda into a plain function pointer. Scripts then call
        // Test.Type(name) to get a schema.
        types.Statics("Test").Static(
            "Type", +[](const std::string& name) { return WireSchemas().Share(name); });
        state = std::make_unique<LuaState>();
        state->BindTypes();
        state->OpenLibraries();
    }
    void Run(const std::string& code) { state->DoStringOrThrow(code, "test"); }
    std::unique_ptr<LuaState> state;
};

// Assigning m_level its construction value 1 does not mark it as present, while m_id = 12 does.
// The decoded copy still reads 1, because an absent field falls back to its default. Unknown names
// and values of the wrong type raise errors that pcall can catch.
TEST_F(RecordLuaTest, FieldsByName) {
    Run(R"lua(
        local Item = Test.Type("role.Item")
        assert(Item.FullName == "role.Item")
        local item = Item:New()
        assert(item.m_level == 1 and item.m_id == 0, "construction values")
        item.m_id = 12
        item.m_count = 3
        item.m_level = 1
        assert(not item:Has("m_level") and item:Has("m_id"))
        local copy = Item:Decode(item:Encode())
        assert(copy.m_id == 12 and copy.m_count == 3 and copy.m_level == 1)
        assert(copy.Type.FullName == "role.Item")
        local ok, err = pcall(function() return item.no_such_field end)
        assert(not ok and tostring(err):find("no_such_field", 1, true), tostring(err))
        ok, err = pcall(function() item.m_id = "twelve" end)
        assert(not ok, "a text is no number")
    )lua");
}

// A list grows in two ways: AddRecord creates an element in place, and Add takes a message made
// elsewhere. get_Item counts from 0, unlike Lua tables. Setting x to 0 writes five bytes, the key
// 13 and a four-byte zero, since zero is not the default of x.
TEST_F(RecordLuaTest, NestedMessagesAndLists) {
    Run(R"lua(
        local Ret = Test.Type("login.LoginSubmitRet")
        local ret = Ret:New()
        ret.returnCode = 2
        assert(ret.serverList.Count == 0)
        local first = ret.serverList:AddRecord()
        first.serverName = "north"
        first.serverID = 4
        local List = Test.Type("login.ServerList")
        local second = List:New()
        second.serverName = "south"
        ret.serverList:Add(second)
        local back = Ret:Decode(ret:Encode())
        assert(back.serverList.Count == 2)
        assert(back.serverList:get_Item(0).serverName == "north")
        assert(back.serverList:get_Item(1).serverName == "south")
        assert(back.version == "", "an optional text that never came holds the empty text")

        local Position = Test.Type("role.Position")
        local p = Position:New()
        assert(p:Encode() == "", "defaults are not written")
        p.x = 0
        assert(p:Encode() == "\13\0\0\0\0")
    )lua");
}

}  // namespace
}  // namespace mavo::test
