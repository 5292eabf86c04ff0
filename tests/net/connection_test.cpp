// Connections against a server that is not ours (Debian's python3-websockets on loopback):
// frames out in order with their header, the typed receive path, what is dropped, disposing,
// destroying, TLS, and dropped connections.
#include <gtest/gtest.h>

#include "messages/wire_schemas.h"
#include "core/log_enable_vars.h"
#include "net/net_log.h"
#include "net/net_work.h"
#include "net/proto_msg_manager.h"
#include "net_fixture.h"
#include "platform/engine/engine.h"
#include "platform/transport/trust.h"

namespace mavo::test {
namespace {

/// A host listener that keeps what it was handed.
struct Received final : Object {
    // An event without a NetMsgData, or whose data is no Record, is stored as a null message. Both
    // vectors therefore grow together, and the same index in each belongs to the same event.
    void OnEvent(const NetEventData& event) {
        auto* holder = dynamic_cast<NetMsgData*>(event.data.Get());
        messages.push_back(holder ? Ref<Record>(dynamic_cast<Record*>(holder->data.Get())) : nullptr);
        ids.push_back(event.eventType);
    }
    // Each call builds a new callback, but one that binds the same object and method as the last.
    // RemoveCallBack can therefore be given a fresh one and still find the one that was added.
    EventCallBack Listener() {
        EventCallBack callBack;
        callBack.Add(this, &Received::OnEvent);
        return callBack;
    }
    std::vector<Ref<Record>> messages;
    std::vector<uint16_t> ids;
};

/// Counts the raises of a connection's open, close and error events.
struct Events {
    // The lambdas hold this and nothing here removes them, so the object must stay in place for as
    // long as the connection can raise.
    explicit Events(NetWork& net) {
        net.onConnect.Add([this] { ++opens; });
        net.onClose.Add([this] { ++closes; });
        net.onIOError.Add([this] { ++errors; });
    }
    // A connection can end with a close or with an error; a test that only waits for the end uses
    // the sum.
    int Ends() const { return closes + errors; }
    int opens = 0;
    int closes = 0;
    int errors = 0;
};

class ConnectionTest : public NetTest {};

TEST_F(ConnectionTest, FramesWaitForTheOpenAndLeaveInOrderWithTheirHeader) {
    FrameServer server;
    GameNetWork& net = GameNetWork::GetInstance(GameNetWork::NormalKey);
    // The constant and the literal must lead to one and the same object, so addresses are
    // compared.
    EXPECT_EQ(&net, &GameNetWork::GetInstance("SOCKET_NORMAL"));
    EXPECT_EQ(net.sceneObject().name(), "SOCKET_NORMAL");
    EXPECT_EQ(net.sceneObject().hideFlags, HideFlags::HideAndDontSave);

    // Connect returns before the socket is open. No frame runs until RunUntil below, so the three
    // sends can only queue, and the checks on the queue and on isConnected don't depend on timing.
    net.Connect(server.Url("/reply"));
    net.Lua_SendByteBuffer(7, {1, 2, 3});
    net.Cs_Send(9, nullptr, true);
    auto position = WireSchemas().Get("role.Position").New();
    position->SetNumber("x", 0.0);
    net.Cs_Send(40000, position.Get(), true);
    EXPECT_EQ(net.cacheSendQueue.size(), 3u);
    EXPECT_FALSE(net.isConnected());

    ASSERT_TRUE(RunUntil([&] { return net.cacheSendQueue.empty(); }));
    EXPECT_TRUE(net.isConnected());
    // The server checked each header's length and constant; x = 0 is written, y left out.
    EXPECT_EQ(server.ReadLine(), "frame 7 010203");
    EXPECT_EQ(server.ReadLine(), "frame 9 ");
    // 0d is 1 * 8 + 5, the tag of field 1 with a 32-bit value; the four zero bytes after it are
    // the float 0.0.
    EXPECT_EQ(server.ReadLine(), "frame 40000 0d00000000");
    // Sent streams went back to the pool.
    EXPECT_EQ(net.objectPoolStream.Count(), 3);

    // Once open, a frame leaves inside the send call.
    net.Lua_SendByteBuffer(65535, {});
    EXPECT_TRUE(net.cacheSendQueue.empty());
    // 65535 is the largest id the header's two bytes can hold. The empty body shows as nothing
    // after it.
    EXPECT_EQ(server.ReadLine(), "frame 65535 ");
}

TEST_F(ConnectionTest, BuiltFramesAndWhatIsNotSent) {
    GameNetWork& net = GameNetWork::GetInstance("builder");
    const Bytes three = {1, 2, 3};
    // The id 7 takes two bytes, then comes the length of the whole message, 10 bytes of header + 3
    // of body = 13 (0x0D), then the constant, all little-endian, and last the body.
    EXPECT_EQ(net.BuildSendData(7, three, 3, true)->ToArray(),
              (Bytes{0x07, 0x00, 0x0D, 0x00, 0x00, 0x00, 0xBC, 0x00, 0x00, 0x00, 1, 2, 3}));
    // The count decides how much of the array is sent, not its size: 10 + 2 = 12.
    EXPECT_EQ(net.BuildSendData(7, three, 2, true)->Length(), 12);
    EXPECT_THROW(net.BuildSendData(7, three, 4, true), ArgumentError);
    EXPECT_THROW(net.BuildSendData(7, three, -1, true), ArgumentError);

    LogEnableVars::enableNetLog = true;
    // With this flag a send is neither queued nor logged. It is static and so applies to every
    // connection, which is why it is put back before the sends that have to count.
    GameNetWork::TestNoNet = true;
    net.Cs_Send(1, nullptr, true);
    net.Lua_SendByteBuffer(1, three);
    EXPECT_TRUE(net.cacheSendQueue.empty());
    EXPECT_TRUE(logged.empty());
    GameNetWork::TestNoNet = false;

    // The send log names the id; an ignored id is sent without a log.
    net.Cs_Send(1, nullptr, true);
    // This test never connects, so the line is written when the frame is handed over and not when
    // it leaves.
    EXPECT_TRUE(Logged("<color=#00ff00ff>SendData:</color>\nMsgId:1(SC_TestNet)"));
    logged.clear();
    (*net.dicIgnoreLog)[2] = true;
    // Id 2 is quiet because of dicIgnoreLog, id 3 because of its false argument. Both still join
    // the queue, which makes 3 with id 1.
    net.Cs_Send(2, nullptr, true);
    net.Cs_Send(3, nullptr, false);
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(net.cacheSendQueue.size(), 3u);
}

TEST_F(ConnectionTest, NoPassesNoSending) {
    FrameServer server;
    GameNetWork& net = GameNetWork::GetInstance("paused");
    // Set before Connect, so that the open itself can't send the frame either. With 0 the frame
    // stays queued although the socket is open.
    net.maxSendCount = 0;
    net.Connect(server.Url("/reply"));
    net.Lua_SendByteBuffer(1, {});
    ASSERT_TRUE(RunUntil([&] { return net.isConnected(); }));
    RunFor(std::chrono::milliseconds(100));
    EXPECT_EQ(net.cacheSendQueue.size(), 1u);
    // The new limit takes effect on the live connection, with no second Connect.
    net.maxSendCount = 1;
    RunFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(net.cacheSendQueue.empty());
    EXPECT_EQ(server.ReadLine(), "frame 1 ");
}

TEST_F(ConnectionTest, ListenersGetDecodedMessagesOfTheirRegisteredType) {
    FrameServer server;
    GameNetWork& net = GameNetWork::GetInstance("typed");
    auto received = Make<Received>();
    net.AddCallBack(41, received->Listener(), &WireSchemas().Get("role.Item"));
    net.AddCallBack(51, received->Listener(), nullptr);  // a listener without a type
    EXPECT_TRUE(net.HasCallBack(41));
    net.Connect(server.Url("/reply"));

    auto item = WireSchemas().Get("role.Item").New();
    item->SetUInt("m_id", 12);
    item->SetUInt("m_count", 3);
    // On this path the server answers with the id plus one and the body it was sent: 40 comes back
    // as 41, 50 as 51 and 60 as 61.
    net.Cs_Send(40, item.Get(), true);
    net.Cs_Send(50, item.Get(), true);
    LogEnableVars::enableNetLog = true;
    LogEnableVars::enableErrorNetLog = true;
    net.Cs_Send(60, nullptr, true);
    // 61 has neither a listener nor a type. Its answer is the last of the three, so once its line
    // is logged the other two have been handled.
    ASSERT_TRUE(
        RunUntil([&] { return Logged("<color=#ffff00ff>ReceiveData:</color> 协议没注册!\nMsgId:61"); }));

    ASSERT_EQ(received->ids, (std::vector<uint16_t>{41}));
    ASSERT_TRUE(received->messages[0]);
    EXPECT_EQ(received->messages[0]->GetUInt("m_id"), 12u);
    EXPECT_EQ(received->messages[0]->GetUInt("m_count"), 3u);
    // The sender left this field unset; 1 is its default.
    EXPECT_EQ(received->messages[0]->GetInt("m_level"), 1);
    // The id with a listener but no type is an error and reaches nobody.
    EXPECT_TRUE(Logged("协议类型没注册\tmsgId51"));

    net.RemoveCallBack(41, received->Listener());
    EXPECT_FALSE(net.HasCallBack(41));
    // The type outlives the listener, because it is kept by id in ProtoMsgManager and not with the
    // connection's callbacks.
    EXPECT_EQ(ProtoMsgManager::TypeOf(41), &WireSchemas().Get("role.Item"));
}

TEST_F(ConnectionTest, ShortAndTextMessagesAreDropped) {
    FrameServer server;
    GameNetWork& net = GameNetWork::GetInstance("short");
    auto received = Make<Received>();
    // Id 6 arrives after the short message and id 3 after the text, so each arrival proves that
    // the message before it has already been dealt with.
    net.AddCallBack(6, received->Listener(), &WireSchemas().Get("faction.Leave"));
    net.AddCallBack(3, received->Listener(), &WireSchemas().Get("faction.Leave"));
    LogEnableVars::enableNetLog = true;
    LogEnableVars::enableErrorNetLog = true;
    net.Connect(server.Url("/short"));
    ASSERT_TRUE(RunUntil([&] { return !received->ids.empty(); }));
    // The 9 bytes before it left no trace beyond the transport's own line.
    EXPECT_EQ(received->ids, (std::vector<uint16_t>{6}));
    // The error log is switched on above; without it a count of zero would prove nothing.
    EXPECT_EQ(Errors(), 0);

    // Connecting again keeps the listeners, so the same object goes on collecting and its count
    // reaches 2.
    net.Connect(server.Url("/text"));
    ASSERT_TRUE(RunUntil([&] { return received->ids.size() == 2; }));
    EXPECT_TRUE(Logged("Receive: hello"));
    EXPECT_EQ(received->ids[1], 3);
}

TEST_F(ConnectionTest, ADisposedSocketSaysNothingAndTheQueueMovesToTheNextOne) {
    FrameServer first;
    FrameServer second;
    GameNetWork& net = GameNetWork::GetInstance("moving");
    Events events(net);
    net.Connect(first.Url("/reply"));
    ASSERT_TRUE(RunUntil([&] { return events.opens == 1; }));
    // Only the socket goes. The connection, its events and its queue stay, so the two frames sent
    // below wait for the next Connect.
    net.DisposeWS();
    EXPECT_FALSE(net.ws);
    EXPECT_EQ(net.address, "");
    EXPECT_EQ(first.ReadLine(), "closed");
    net.Lua_SendByteBuffer(1, {0xAA});
    net.Lua_SendByteBuffer(2, {0xBB});
    // Leaves time for a late close to come in. An end asked for on this side must raise neither
    // close nor error.
    RunFor(std::chrono::milliseconds(100));
    EXPECT_EQ(events.Ends(), 0);
    EXPECT_EQ(net.cacheSendQueue.size(), 2u);

    net.Connect(second.Url("/reply"));
    ASSERT_TRUE(RunUntil([&] { return net.cacheSendQueue.empty(); }));
    EXPECT_EQ(second.ReadLine(), "frame 1 aa");
    EXPECT_EQ(second.ReadLine(), "frame 2 bb");
}

TEST_F(ConnectionTest, ADroppedConnectionIsAnErrorForTheScripts) {
    FrameServer server;
    GameNetWork& net = GameNetWork::GetInstance("dropped");
    Events events(net);
    net.Connect(server.Url("/drop"));
    net.Lua_SendByteBuffer(1, {});
    ASSERT_TRUE(RunUntil([&] { return events.Ends() > 0; }));
    // The wait above accepts either kind of end; this line insists that a drop counts as an error.
    EXPECT_EQ(events.errors, 1);
    EXPECT_TRUE(Logged("Socket Connect Error : " + server.Url("/drop")));
    EXPECT_FALSE(net.isConnected());
}

TEST_F(ConnectionTest, ADestroyedConnectionClosesItsSocketQuietly) {
    FrameServer server;
    GameNetWork& net = GameNetWork::GetInstance("doomed");
    Events events(net);
    net.Connect(server.Url("/reply"));
    ASSERT_TRUE(RunUntil([&] { return events.opens == 1; }));
    // Taken before the destroy, since the reference must not be used after it. The handle turns
    // false once its object is gone.
    Handle<GameNetWork> doomed(&net);
    // The scene object is destroyed, not the connection directly; the connection goes with it and
    // closes its socket on the way.
    DestroyImmediate(&net.sceneObject());
    EXPECT_EQ(server.ReadLine(), "closed");
    RunFor(std::chrono::milliseconds(100));
    EXPECT_EQ(events.Ends(), 0);
    EXPECT_FALSE(doomed);

    // The key makes a live connection again.
    GameNetWork& again = GameNetWork::GetInstance("doomed");
    // The state is asked and addresses aren't compared, because a new object may lie where the old
    // one was.
    EXPECT_FALSE(again.IsDestroyed());
    again.Connect(server.Url("/reply"));
    again.Lua_SendByteBuffer(4, {});
    ASSERT_TRUE(RunUntil([&] { return again.cacheSendQueue.empty(); }));
    EXPECT_EQ(server.ReadLine(), "frame 4 ");
}

TEST_F(ConnectionTest, SecureConnectionsVerifyTheServer) {
    auto good = MakeCertificate(scratch / "good", "IP:127.0.0.1");
    auto other = MakeCertificate(scratch / "other", "DNS:other.invalid");
    FrameServer server({"--cert", good.cert.string(), "--key", good.key.string()});

    // The server presents the good certificate while the other one is added as trusted, so the
    // connection must fail before it opens and its frame must stay in the queue.
    transport::SetExtraTrustedCertificates(other.cert);
    GameNetWork& refused = GameNetWork::GetInstance("refused");
    Events events(refused);
    refused.Connect(server.Url("/reply", "wss"));
    refused.Lua_SendByteBuffer(1, {});
    ASSERT_TRUE(RunUntil([&] { return events.Ends() > 0; }));
    EXPECT_EQ(events.opens, 0);
    EXPECT_EQ(refused.cacheSendQueue.size(), 1u);

    // Now the server's own certificate is trusted, and it names the loopback address. It has to be
    // set before the Connect that relies on it.
    transport::SetExtraTrustedCertificates(good.cert);
    GameNetWork& secure = GameNetWork::GetInstance("secure");
    auto received = Make<Received>();
    secure.AddCallBack(8, received->Listener(), &WireSchemas().Get("role.Position"));
    secure.Connect(server.Url("/reply", "wss"));
    auto position = WireSchemas().Get("role.Position").New();
    position->SetNumber("y", -1.5);
    secure.Cs_Send(7, position.Get(), true);
    ASSERT_TRUE(RunUntil([&] { return !received->ids.empty(); }));
    EXPECT_EQ(received->messages[0]->GetNumber("y"), -1.5);
}

}  // namespace
}  // namespace mavo::test
