/*
 * Drives the transport types from Lua against local Python servers. Each test runs a chunk that
 * starts the work, pumps the main thread until a Lua condition holds, then asserts the results in
 * another chunk. Lua locals end with their chunk, so values shared between chunks, such as request
 * and ws, are globals.
 */
#include <gtest/gtest.h>

#include "loopback.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"
#include "platform/transport/types.h"

namespace mavo {
namespace {

using testing::PumpUntil;
using testing::ServerProcess;

class TransportLuaTest : public ::testing::Test {
protected:
    TransportLuaTest() {
        Types types;
        // The types are registered before BindTypes, which is given no list of its own.
        RegisterTransportTypes(types);
        state = std::make_unique<LuaState>();
        state->BindTypes();
        state->OpenLibraries();
    }

    // A failed Lua assert arrives here as an exception and fails the test, but ASSERT leaves only
    // this helper, so the test body goes on.
    void Run(const std::string& code) { ASSERT_NO_THROW(state->DoStringOrThrow(code)); }
    /// Evaluates a Lua expression as a condition.
    bool Check(const std::string& expression) {
        // "and true or false" turns nil or any other value into a real boolean for
        // InvokeOrThrow<bool>.
        state->DoStringOrThrow("function __probe() return (" + expression + ") and true or false end");
        return state->GetFunction("__probe").InvokeOrThrow<bool>();
    }

    std::unique_ptr<LuaState> state;
};

TEST_F(TransportLuaTest, ScriptsPostFormsAndReadTheAnswer) {
    ServerProcess server("http_server.py");
    Run("URL = '" + server.Url("http", "/echo") + "'");
    // pcall catches the error expected from the header with a line break and stores the outcome in
    // refused, so the chunk finishes and the next one can assert it.
    Run(R"(
        local form = Engine.WebForm()
        form:AddField("b", "2")
        form:AddField("a", "x y")
        request = Engine.WebRequest.Post(URL, form)
        request:SetRequestHeader("X-Lua", "yes")
        request.timeout = 10
        request:Send()
        refused = not pcall(function() request:SetRequestHeader("X-Bad", "a\r\nb") end)
    )");
    ASSERT_TRUE(PumpUntil([&] { return Check("request.isDone"); }));
    // Lua counts from 1, so fields[1][1] is the first field's name. Finding "b" there shows that
    // the form keeps insertion order.
    Run(R"(
        assert(refused)
        assert(request.error == "", request.error)
        assert(request.responseCode == 200)
        assert(request.downloadProgress == 1)
        local answer = require("cjson").decode(request.text)
        assert(answer.headers["x-lua"] == "yes")
        assert(answer.fields[1][1] == "b" and answer.fields[2][2] == "x y")
        assert(#request.data == #request.text)
    )");
}

TEST_F(TransportLuaTest, ScriptsTalkOverAWebSocket) {
    ServerProcess server("ws_server.py");
    Run("URL = '" + server.Url("ws", "/echo") + "'");
    // The handlers are set before Connect so that no event can precede them. The binary message
    // begins with a zero byte, which would be lost if data crossed the binding as a C string.
    Run(R"(
        got = {}
        ws = Engine.WebSocketClient()
        ws.onOpen = function() ws:SendBinary("\0\1\2"); ws:SendText("hello") end
        ws.onMessage = function(data, binary) got[#got + 1] = (binary and "b:" or "t:") .. data end
        ws.onClose = function(code, reason) closed = code .. " " .. reason end
        ws:Connect(URL)
        assert(ws.state == Engine.WebSocketState.Connecting)
    )");
    ASSERT_TRUE(PumpUntil([&] { return Check("#got == 2"); }));
    Run(R"(
        assert(got[1] == "b:\0\1\2" and got[2] == "t:hello")
        assert(ws.isOpen)
        ws:Close(4000, "bye")
    )");
    ASSERT_TRUE(PumpUntil([&] { return Check("closed ~= nil"); }));
    Run(R"(assert(closed == "4000 bye", closed))");
}

}  // namespace
}  // namespace mavo
