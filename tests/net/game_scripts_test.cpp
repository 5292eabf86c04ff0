// A started game's scripts on the network layer: texts in named character sets read and written
// through byte streams, and frames the scripts hand to a connection's receive path themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "harness.h"
#include "net_fixture.h"

namespace mavo::test {
namespace {

// What does not convert is replaced, as the platform's text decoders do, so a name the server
// cut inside its last character still reads.
TEST(GameScripts, TextThatDoesNotConvertIsReplacedAndTheRestReads) {
    testing::Harness game({"sample/base"});
    ASSERT_TRUE(testing::FramesUntilStartedUp(game));
    game.Lua(R"lua(
        local function read(bytes, charSet)
            local s = ByteUtil.ByteStream(bytes)
            return s:ReadMultiByte(#bytes, charSet), s.bytesAvailable
        end
        local function written(text, charSet)
            local s = ByteUtil.ByteStream()
            s:WriteMultiByte(text, charSet)
            return s:ToArray()
        end
        local function hex(s) return (s:gsub(".", function(c) return string.format("%02X ", c:byte()) end)) end
        local bad = "\239\191\189"
        local reads = {
            {"\214\208\206", "GBK", "中" .. bad},           -- cut inside its last character
            {"A\255B", "utf-8", "A" .. bad .. "B"},        -- a byte that begins nothing
            {"\255\254A", "gb2312", bad .. bad .. "A"},
            {"A\0B", "unicode", "A" .. bad},               -- half a UTF-16 unit at the end
            {"\214\208", "GBK", "中"},
        }
        for _, case in ipairs(reads) do
            local text, left = read(case[1], case[2])
            assert(text == case[3], case[2] .. ": " .. hex(text))
            assert(left == 0, case[2] .. ": every byte is read")
        end
        local writes = {
            {"hé中", "ascii", "h??"},
            {"é中", "big5", "?\164\164"},
            {"A\255B", "GBK", "A?B"},                      -- a byte of the text that is no UTF-8
            {"Aé", "unicode", "A\0\233\0"},
        }
        for _, case in ipairs(writes) do
            local bytes = written(case[1], case[2])
            assert(bytes == case[3], case[2] .. ": " .. hex(bytes))
        end
        for _, name in ipairs({"no-such-set", ""}) do
            local ok, err = pcall(written, "x", name)
            assert(not ok and tostring(err):find("unknown character set", 1, true), tostring(err))
        end
    )lua");
}

// A frame the scripts hand in (one they recorded, say) takes the path of a received one: the
// scripts' read callback first, then the host listeners of its id; a short one is dropped.
TEST(GameScripts, AFrameHandedInIsReceivedLikeOneFromTheServer) {
    testing::Harness game({"sample/base"});
    ASSERT_TRUE(testing::FramesUntilStartedUp(game));
    game.Lua(R"lua(
        local net = GameNetWork.GetInstance("replay")
        local heard = {}
        ProtoMsgManager.RegisterLuaMsg(300)
        net.funcOnReadData = function(id, body) heard[#heard + 1] = "script " .. id .. " " .. #body end
        net:AddCallBack(300, function(event) heard[#heard + 1] = "host " .. event.data.data.k end,
            WireMessages.Type("role.Map"))
        local body = "\8\7\16\1"
        net:OnNetEventDispatcher("\44\1\14\0\0\0\188\0\0\0" .. body)
        net:OnNetEventDispatcher("\44\1\14\0\0\0\188\0\0")
        assert(table.concat(heard, ", ") == "script 300 4, host 7", table.concat(heard, ", "))
    )lua");
}

// Frames of the game until `done` holds or the wall clock runs out: the server's answers take
// real time.
bool FramesUntilHeard(testing::Harness& game, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + testing::kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        game.Frames(1);
    }
    return true;
}

// The scripts assign a connection's socket events to watch them; the connection still starts
// its time-out clock again on an open and calls the scripts' functions, before the fields.
TEST(GameScripts, SocketEventsTheScriptsAssignKeepTheConnectionsOwnSteps) {
    FrameServer server;
    testing::Harness game({"sample/base"});
    ASSERT_TRUE(testing::FramesUntilStartedUp(game));
    game.Lua("replyUrl = '" + server.Url("/reply") + "'; dropUrl = '" + server.Url("/drop") + "'");
    game.Lua(R"lua(
        heard = {}
        local function saw(what) return function() heard[#heard + 1] = what end end
        net = GameNetWork.GetInstance("watched")
        net.m_curr_time = 3
        for _, event in ipairs({"Connect", "Close", "IOError"}) do
            net["funcOn" .. event] = saw("func" .. event)
            net["on" .. event] = saw("on" .. event)
        end
        function Heard() local text = table.concat(heard, ","); heard = {}; return text end
        net:Connect(replyUrl)
    )lua");
    const struct {
        const char* provoke;  // what the script does next, once the previous event was heard
        const char* heard;
    } cases[] = {
        {"", "funcConnect,onConnect"},
        // A header the server refuses: it closes the socket.
        {"net:SendData(net:BuildSendData(5, 'x', 1, false))", "funcClose,onClose"},
        {"net:Connect(dropUrl); net:Lua_SendByteBuffer(1, '')", "funcConnect,onConnect,funcIOError,onIOError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        game.Lua(c.provoke);
        const std::string count = std::to_string(std::ranges::count(std::string_view(c.heard), ',') + 1);
        EXPECT_TRUE(FramesUntilHeard(game, [&] { return game.LuaText("#heard >= " + count) == "true"; }));
        const std::string text = game.LuaText("Heard()");
        EXPECT_EQ(text, c.heard);
        if (text.starts_with("funcConnect")) {
            EXPECT_EQ(game.LuaText("net.m_curr_time"), "0");
        }
    }
}

}  // namespace
}  // namespace mavo::test
