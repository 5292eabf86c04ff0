// The scripts' side of a connection, end to end against the frame server: a script
// connects, sends a message it made from its type name, and gets the reply through its read
// callback and through a host listener that decodes a registered type.
#include <gtest/gtest.h>

#include "net/net_types.h"
#include "net/net_work.h"
#include "net_fixture.h"
#include "platform/engine/engine_types.h"
#include "platform/records/records_types.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"

namespace mavo::test {
namespace {

// Each test gets a Lua state of its own on top of the engine, log and scratch folder that NetTest
// prepares. Run feeds it code and True reads a result back, so the globals a script sets are the
// shared memory between the steps of one test and end with it.
class LuaNetTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Types types;
        // The type registry is a single instance that outlives a test, so the second test already
        // finds ListBase there. The script types are therefore registered once per process, while
        // the three calls below run before every test.
        if (!TypeRegistry::Instance().FindByCppType(typeid(ListBase))) RegisterScriptTypes(types);
        RegisterEngineTypes(types);
        RegisterRecordsTypes(types);
        RegisterNetTypes(types);
        state = std::make_unique<LuaState>();
        state->BindTypes();
        state->OpenLibraries();
    }
    void TearDown() override {
        // The state goes first, while the scene, the frame loop and the log sink are still in
        // place; a line logged during its destruction still lands in `logged`.
        state.reset();
        NetTest::TearDown();
    }
    void Run(const std::string& code) { state->DoStringOrThrow(code, "test"); }
    // Wraps the expression in a global function and calls it, so each use replaces the previous
    // `__check`. RunUntil calls this between frames, which makes the expression a polling
    // condition; it should read globals without changing them.
    bool True(const std::string& expression) {
        Run("function __check() return " + expression + " end");
        return state->GetFunction("__check").Invoke<bool>();
    }

    std::unique_ptr<LuaState> state;
};

TEST_F(LuaNetTest, AScriptSendsByTypeNameAndHearsTheReplyBothWays) {
    FrameServer server;
    Run("url = '" + server.Url("/reply") + "'");
    // Cs_Send comes before Connect on purpose: the message has to wait for the connection to open
    // and still go out. The callbacks are set before Connect too, so no event can come before its
    // handler. `opened` keeps the number of arguments, which tells "called with nothing" from "not
    // called".
    Run(R"lua(
        order = {}
        local net = GameNetWork.GetInstance(GameNetWork.NormalKey)
        net.funcOnConnect = function(...) opened = select('#', ...) end
        net.funcOnReadData = function(id, body)
            table.insert(order, "script")
            readId, readBody = id, body
        end
        ProtoMsgManager.RegisterLuaMsg(8)
        local Position = WireMessages.Type("role.Position")
        net:AddCallBack(8, function(event)
            table.insert(order, "host")
            heardId, heard = event.eventType, event.data.data
        end, Position)

        local p = Position:New()
        p.x = 2.5
        assert(p.y == 9999999, "a new position holds its default")
        net:Cs_Send(7, p, true)
        net:Connect(url)
    )lua");
    // Two entries mean that both the read callback and the host listener have run, so the checks
    // below need no further waiting.
    ASSERT_TRUE(RunUntil([&] { return True("#order == 2"); }));
    // The body is one field: the key 0d (field 1, four bytes) and 2.5 as a little-endian float, 00
    // 00 20 40. The untouched y keeps its default of 9999999 and is not on the wire.
    EXPECT_EQ(server.ReadLine(), "frame 7 0d00002040");
    EXPECT_TRUE(True("opened == 0"));
    EXPECT_TRUE(True("order[1] == 'script' and order[2] == 'host'"));
    // The read callback gets the raw body, so the script decodes it itself; the listener was
    // handed a decoded message. The reply to message 7 carries id 8 and the same body.
    EXPECT_TRUE(True("readId == 8 and WireMessages.Type('role.Position'):Decode(readBody).x == 2.5"));
    EXPECT_TRUE(True("heardId == 8 and heard.x == 2.5 and heard.y == 9999999"));
    // The literal key finds the connection that was opened through GameNetWork.NormalKey.
    EXPECT_TRUE(True("GameNetWork.GetInstance('SOCKET_NORMAL').isConnected"));

    // A frame the script builds itself, with two of its three bytes.
    Run("local net = GameNetWork.GetInstance('SOCKET_NORMAL'); net:SendData(net:BuildSendData(12, 'abc', 2, "
        "true))");
    // The length argument 2 cuts 'abc' to "ab", hex 61 62.
    EXPECT_EQ(server.ReadLine(), "frame 12 6162");
    EXPECT_TRUE(True("GameNetWork.GetInstance('SOCKET_NORMAL').ws ~= nil"));
    Run("GameNetWork.GetInstance('SOCKET_NORMAL'):DisposeWS()");
    EXPECT_TRUE(True("GameNetWork.GetInstance('SOCKET_NORMAL').ws == nil"));
}

// Covers byte order, counted text, reading past the end and named encodings. WriteInt(257) gives 0
// 0 1 1, high byte first. WriteUTF puts a two-byte count before the text, 6 for "héllo" because é
// takes two bytes. With isBigerEndian set to true, 258 is written low byte first, as 2 1. ReadInt
// on those two bytes raises an error instead of returning a partial number.
TEST_F(LuaNetTest, ByteStreamsFromScripts) {
    Run(R"lua(
        local s = ByteUtil.ByteStream()
        s:WriteInt(257)
        s:WriteUTF("héllo")
        assert(s:ToArray() == "\0\0\1\1\0\6h\195\169llo")
        s.Position = 0
        assert(s:ReadInt() == 257 and s:ReadUTF() == "héllo" and s.bytesAvailable == 0)
        local little = ByteUtil.ByteStream()
        little.isBigerEndian = true
        little:WriteUShort(258)
        assert(little:ToArray() == "\2\1")
        local ok, err = pcall(function() little.Position = 0; little:ReadInt() end)
        assert(not ok and tostring(err):find("Stream is End", 1, true), tostring(err))

        -- Named encodings write the text alone, with no count and no byte-order mark, and
        -- read the same bytes back.
        local forms = {
            {"unicode", "A\0-N"}, {"utf-16", "A\0-N"}, {"UTF-16LE", "A\0-N"}, {"unicodeFFFE", "\0AN-"},
            {"utf-16BE", "\0AN-"}, {"utf-32", "A\0\0\0-N\0\0"}, {"utf-8", "A\228\184\173"},
            {"GBK", "A\214\208"},
        }
        for _, case in ipairs(forms) do
            local s = ByteUtil.ByteStream()
            s:WriteMultiByte("A中", case[1])
            assert(s:ToArray() == case[2], case[1] .. ": " .. s:ToArray():gsub(".", function(c)
                return string.format("%02X ", c:byte()) end))
            s.Position = 0
            assert(s:ReadMultiByte(#case[2], case[1]) == "A中", case[1])
        end
    )lua");
}

// The large body is 16 * 20 * 65536 + 3 = 20971523 bytes. Both messages are handed over right
// after Connect, so they also show that waiting messages keep their order and that the end of the
// big frame is found exactly.
TEST_F(LuaNetTest, AFrameOfTwentyMegabytesArrivesAndSoDoesTheNext) {
    FrameServer server;
    Run("url = '" + server.Url("/echo") + "'");
    Run(R"lua(
        bodies = {}
        local net = GameNetWork.GetInstance("large")
        net.funcOnReadData = function(id, body) table.insert(bodies, {id, body}) end
        net.funcOnIOError = function() failed = true end
        net.funcOnClose = function() failed = true end
        ProtoMsgManager.RegisterLuaMsg(30)
        ProtoMsgManager.RegisterLuaMsg(31)
        large = string.rep("0123456789abcdef", 20 * 65536) .. "end"
        net:Connect(url)
        net:Lua_SendByteBuffer(30, large)
        net:Lua_SendByteBuffer(31, "after")
    )lua");
    // `failed` ends the wait early, so a broken connection shows up at once and not after the full
    // minute.
    ASSERT_TRUE(RunUntil([&] { return True("#bodies == 2 or failed"); }, std::chrono::seconds(60)));
    EXPECT_TRUE(True("not failed"));
    // The length is compared before the content, and the "end" suffix makes a lost tail visible in
    // both.
    EXPECT_TRUE(True("bodies[1][1] == 30 and #bodies[1][2] == #large and bodies[1][2] == large"));
    EXPECT_TRUE(True("bodies[2][1] == 31 and bodies[2][2] == 'after'"));
}

// Ids 11 and 21 answer 10 and 20, while 6 comes from the server without a request. The "boom"
// reply raises an error before the insert, so it adds nothing to `bodies`.
TEST_F(LuaNetTest, BodiesOfEveryLengthAndErrorsThatEndOnlyTheirFrame) {
    FrameServer server;
    Run("url = '" + server.Url("/short") + "'");
    Run(R"lua(
        bodies = {}
        local net = GameNetWork.GetInstance("scripted")
        net.funcOnReadData = function(id, body)
            if body == "boom" then error("the script failed") end
            table.insert(bodies, id .. ":" .. body)
        end
        for _, id in ipairs({6, 11, 21}) do ProtoMsgManager.RegisterLuaMsg(id) end
        heard = 0
        net:AddCallBack(11, function() heard = heard + 1 end, WireMessages.Type("faction.Leave"))
        net:Connect(url)
        net:Lua_SendByteBuffer(10, "boom")
        net:Lua_SendByteBuffer(20, "\0\1")
    )lua");
    // The second entry is the reply to 20, sent after "boom"; its arrival shows that the
    // connection outlived the script's error.
    ASSERT_TRUE(RunUntil([&] { return True("#bodies == 2"); }));
    // The 9-byte message reached nobody; the 10-byte frame brought an empty body.
    EXPECT_TRUE(True("bodies[1] == '6:' and bodies[2] == '21:\\0\\1'"));
    // The script's error left its frame before the host listener.
    EXPECT_TRUE(True("heard == 0"));
    // The error does not reach the test as an exception; it is seen as a log line at error level
    // or above.
    EXPECT_GE(Errors(), 1);

    // No read callback: the scripts' step is skipped and the host still hears.
    Run(R"lua(
        local net = GameNetWork.GetInstance("scripted")
        net.funcOnReadData = nil
        net:Lua_SendByteBuffer(10, "")
    )lua");
    ASSERT_TRUE(RunUntil([&] { return True("heard == 1"); }));
}

// The first half adds one function twice for the same id and lets it remove itself during its own
// call. The second half replaces and disposes the connection from inside its own callbacks.
TEST_F(LuaNetTest, ListenersAndCallbacksFromScripts) {
    FrameServer server;
    Run("url = '" + server.Url("/reply") + "'; dropUrl = '" + server.Url("/drop") + "'");
    Run(R"lua(
        calls = 0
        local net = GameNetWork.GetInstance("listeners")
        local Position = WireMessages.Type("role.Position")
        local function once(event)
            calls = calls + 1
            net:RemoveCallBack(event.eventType, once)
        end
        net:AddCallBack(2, once, Position)
        net:AddCallBack(2, once, Position)
        assert(net:HasCallBack(2))
        net:Connect(url)
        net:Cs_Send(1, nil, true)
        net:Cs_Send(1, nil, true)
    )lua");
    ASSERT_TRUE(RunUntil([&] { return True("calls == 1"); }));
    // A nil message gives an empty body, so the line ends right after the space. Reading both
    // lines proves that two requests went out and that two replies can be expected.
    ASSERT_EQ(server.ReadLine(), "frame 1 ");
    ASSERT_EQ(server.ReadLine(), "frame 1 ");
    // Gives the second reply time to arrive; without it, the count of 1 could simply mean that the
    // reply was still on its way.
    RunFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(True("calls == 1"));
    EXPECT_TRUE(True("not GameNetWork.GetInstance('listeners'):HasCallBack(2)"));

    // The first open is the one the server drops, the error callback connects to the other
    // address, and the second open disposes the socket. That makes `opens` reach 2 by a single
    // path.
    Run(R"lua(
        local net = GameNetWork.GetInstance("listeners")
        opens = 0
        -- Reconnecting from inside the error callback, disposing from inside the open one.
        net.funcOnIOError = function(...)
            failed = select('#', ...)
            net:Connect(url)
        end
        net.funcOnClose = function() closed = true end
        net.funcOnConnect = function()
            opens = opens + 1
            if opens == 2 then net:DisposeWS() end
        end
        net:Connect(dropUrl)
        net:Lua_SendByteBuffer(1, "")
    )lua");
    ASSERT_TRUE(RunUntil([&] { return True("opens == 2"); }));
    // The error callback came without arguments. Neither the drop nor the disposal called the
    // close callback, so a lost connection is reported once, as an error.
    EXPECT_TRUE(True("failed == 0 and closed == nil"));
    EXPECT_TRUE(True("GameNetWork.GetInstance('listeners').ws == nil"));
}

}  // namespace
}  // namespace mavo::test
