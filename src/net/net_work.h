#pragma once
// Named connections to the game server: one WebSocket binary message per frame.
//
// `NetWork` holds the socket, the queue of built frames and the four events of a socket.
// Frames handed in while the socket is not open wait in the queue, which nothing bounds, and
// leave in order at the first pump after a socket opens; every frame's update pumps. The
// scripts drive everything else: they connect, choose the message ids, send, and receive
// the bodies. There is no heartbeat, reconnect or time-out here.
//
// `GameNetWork` is the connection the scripts see, one per key on a hidden scene object of
// its own: it adds the frame header, the scripts' callbacks, the typed receive path to host
// listeners and the logs. A connection that is destroyed closes its socket without a word
// to the scripts.

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "net/byte_stream.h"
#include "net/net_event_dispatcher.h"
#include "assets/object_pool_util.h"
#include "platform/engine/component.h"
#include "platform/records/record.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_ref.h"
#include "platform/transport/web_socket_client.h"

namespace mavo {

class NetWork : public Behaviour {
public:
    /// Replaces any socket with a new one to `address` and starts connecting. The queue
    /// stays as it is.
    void Connect(const std::string& address);
    /// Forgets the socket without a word to the scripts: the handlers are removed first,
    /// then the socket is asked to close. The queue stays as it is.
    void DisposeWS();
    virtual void Dispose() { DisposeWS(); }
    /// A socket exists and is open.
    bool isConnected() const { return ws && ws->IsOpen(); }
    /// One pump pass: hands every queued frame, oldest first, to an open socket.
    void SendMessage();

    /// Receives the raw bytes of each binary message.
    virtual void OnNetEventDispatcher(std::span<const uint8_t> bytes) {}

    /// The streams outgoing frames are built in (a small pool of this folder's own).
    ObjectPoolUtil<Ref<ByteUtil::ByteStream>> objectPoolStream;
    /// Built frames not yet handed to a socket, oldest first.
    std::deque<Ref<ByteUtil::ByteStream>> cacheSendQueue;
    Callback<void()> onConnect;
    Callback<void()> onClose;
    Callback<void()> onIOError;
    /// Never raised: a failed attempt arrives as an error or a close. `GameNetWork` forwards
    /// it to the scripts' `funcOnConnectFailed` from an entry of its own, there for a script
    /// that raises it.
    Callback<void()> onConnectFailed;
    Ref<WebSocketClient> ws;
    std::string address;

protected:
    /// The connection's own step on each socket event, run just before the event's callback
    /// is raised. It is not one of the callback's entries: the scripts write those fields, and
    /// a script that assigns one must not turn the connection's own working off.
    virtual void HandleConnect() {}
    virtual void HandleClose() {}
    virtual void HandleIOError() {}

    void OnSocketOpen();
    void OnSocketMessage(const Bytes& data, bool isBinary);
    void OnSocketClose(int code, const std::string& reason);
    void OnSocketError(const std::string& error);
};

class GameNetWork final : public NetWork {
public:
    static inline const std::string NormalKey = "SOCKET_NORMAL";
    /// When true, both send operations return at once and send nothing.
    static inline bool TestNoNet = false;

    GameNetWork();

    /// The connection of that key, made on first use on a hidden scene object named after
    /// the key that survives scene loads.
    static GameNetWork& GetInstance(const std::string& key);
    /// Every connection made, by key.
    static std::map<std::string, Handle<GameNetWork>>& cacheNetWork();

    /// Sends the bytes of a script string as the body of a frame.
    void Lua_SendByteBuffer(int msgId, const Bytes& buffer);
    /// Sends a message (or, for null, an empty body) as the body of a frame.
    void Cs_Send(int msgId, Record* pbData, bool canShowLog);
    /// A pooled stream holding the header and the first `validDataLen` bytes of `byteData`.
    /// `toBigEndian` true writes the header little-endian, as the server reads it; false
    /// goes through the stream's big-endian writers. A length beyond the array is refused.
    Ref<ByteUtil::ByteStream> BuildSendData(int msgId, std::span<const uint8_t> byteData, int validDataLen,
                                            bool toBigEndian);
    /// Queues a built frame and pumps.
    void SendData(Ref<ByteUtil::ByteStream> sendData);
    /// A pump, from pass 0 when `resetCount`.
    void UpdateSend(bool resetCount);
    /// Every frame: `sendCount` back to 0, then a pump of `maxSendCount` passes.
    void Update() override;

    /// Host listeners of decoded messages. A type, when given, is registered for the id.
    void AddCallBack(int msgId, const EventCallBack& funCallBack, const RecordType* msgType);
    void RemoveCallBack(int msgId, const EventCallBack& funCallBack);
    bool HasCallBack(int msgId) const;

    void Dispose() override { DisposeWS(); }
    void OnNetEventDispatcher(std::span<const uint8_t> bytes) override;
    void OnDestroy() override;

    std::string key;
    LuaFunctionRef funcOnConnect;
    LuaFunctionRef funcOnClose;
    LuaFunctionRef funcOnIOError;
    LuaFunctionRef funcOnConnectFailed;
    /// Called with the id and the body of every frame whose id the scripts registered.
    LuaFunctionRef funcOnReadData;
    Ref<NetEventDispatcher> dispatcher = Make<NetEventDispatcher>();
    int maxSendCount = 5;
    int sendCount = 0;
    /// Ids whose contents are never logged; only the presence of a key counts, whatever
    /// the scripts store under it.
    Ref<Map<int, Value>> dicIgnoreLog = Make<Map<int, Value>>();
    float TIME_OUT_TIMES = 5.0f;
    float m_curr_time = 0;

    std::string Describe() const override { return "GameNetWork " + key; }

private:
    /// The time-out clock starts again and the scripts' callback of the event is called.
    void HandleConnect() override;
    void HandleClose() override;
    void HandleIOError() override;

    void Pump();
    void ReadForScripts(uint16_t id);
    void ReadForListeners(uint16_t id);
    bool IgnoresLog(int msgId) const { return dicIgnoreLog && dicIgnoreLog->Contains(msgId); }

    /// Reused for every typed send.
    std::string csSerializeMs;
    /// Reused for every received body.
    ByteUtil::ByteStream csDeserializeMs;
    /// Reused holder of the decoded message handed to host listeners.
    Ref<NetMsgData> buildCsMsgNetData = Make<NetMsgData>();
};

}  // namespace mavo
