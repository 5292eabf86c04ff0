/*
 * Carries script and host messages over a WebSocket and hands received frames back to both. On the
 * way out, a send builds a header and body in a pooled stream, queues it and pumps; a pass sends
 * what is queued if the socket is open and returns the streams to the pool. On the way in, a
 * binary message reaches the virtual OnNetEventDispatcher, where GameNetWork reads the header and
 * offers the body to the script callback first, then to typed listeners. Open, close and error
 * events run the connection's own step before the assignable callback. Connections are shared by
 * key through GetInstance.
 */
#include "net/net_work.h"

#include <fmt/format.h>

#include "net/frame.h"
#include "core/log_enable_vars.h"
#include "net/net_log.h"
#include "net/proto_msg_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {

constexpr size_t kLoggedBytes = 64;

/// The received bytes as the log shows them: hexadecimal, cut after the first few.
std::string BytesText(const Bytes& data) {
    std::string text;
    for (size_t i = 0; i < data.size() && i < kLoggedBytes; ++i) {
        if (i) text += ' ';
        text += fmt::format("{:02X}", data[i]);
    }
    // A message of exactly 64 bytes is shown whole; one of 65 shows its first 64 and then the
    // dots.
    if (data.size() > kLoggedBytes) text += " ...";
    return text;
}

// The number is printed as passed, but the name is looked up by its low 16 bits: 65537 gives
// "MsgId:65537(SC_TestNet)", since it cuts down to 1.
std::string IdCaption(int msgId) {
    return fmt::format("MsgId:{}({})", msgId, NetConst::GetPbIdStrName(static_cast<uint16_t>(msgId)));
}

}  // namespace

// ---- NetWork --------------------------------------------------------------------------------

void NetWork::Connect(const std::string& to) {
    // The old socket goes first because DisposeWS clears the address, which is set only
    // afterwards.
    if (ws) DisposeWS();
    address = to;
    Log::Info("ws connect : " + address);
    ws = Make<WebSocketClient>();
    // The handlers are attached before Connect so that no event of the attempt is missed. Each Add
    // here needs its matching Remove in DisposeWS.
    ws->onMessage.Add(this, &NetWork::OnSocketMessage);
    ws->onClose.Add(this, &NetWork::OnSocketClose);
    ws->onError.Add(this, &NetWork::OnSocketError);
    ws->onOpen.Add(this, &NetWork::OnSocketOpen);
    ws->Connect(address);
}

void NetWork::DisposeWS() {
    if (!ws) return;
    // Handlers go first, so the scripts never hear the close of a socket let go this way.
    Ref<WebSocketClient> socket = std::move(ws);
    // The local reference holds the socket until Close has returned, after the member has already
    // let go of it.
    socket->onMessage.Remove(this, &NetWork::OnSocketMessage);
    socket->onClose.Remove(this, &NetWork::OnSocketClose);
    socket->onError.Remove(this, &NetWork::OnSocketError);
    socket->onOpen.Remove(this, &NetWork::OnSocketOpen);
    socket->Close();
    Log::Info("DisposeWS this.address : " + address);
    address.clear();
}

void NetWork::SendMessage() {
    if (!ws || !ws->IsOpen()) return;
    while (!cacheSendQueue.empty()) {
        // The frame leaves the queue before it is sent, so a send that throws does not put it
        // back.
        Ref<ByteUtil::ByteStream> frame = std::move(cacheSendQueue.front());
        cacheSendQueue.pop_front();
        ws->SendBinary(frame->Contents());
        // BuildSendData writes the header into a pooled stream without clearing it, so the stream
        // must be empty before it goes back, and may be emptied only after the send.
        frame->Clear();
        objectPoolStream.RecoverObject(std::move(frame));
    }
}

// Nothing is sent here. Frames queued before the open leave with the next pump, ahead of a frame
// that a connect callback queues itself.
void NetWork::OnSocketOpen() {
    Log::Info(fmt::format("Connected: {}", address));
    HandleConnect();
    onConnect();
}

// The log lines come first because HandleClose may run a script that calls Connect or DisposeWS,
// which changes the address. The closed socket stays in ws until one of those two is called.
void NetWork::OnSocketClose(int code, const std::string& reason) {
    Log::Info(fmt::format("Socket Connect Close : {}", address));
    Log::Info(fmt::format("Socket Closed : StatusCode: {}, Reason: {}", code, reason));
    HandleClose();
    onClose();
}

void NetWork::OnSocketError(const std::string& error) {
    Log::Warning(fmt::format("Socket Connect Error : {}", address));
    Log::Warning(fmt::format("Socket Error: {}", error));
    HandleIOError();
    onIOError();
}

void NetWork::OnSocketMessage(const Bytes& data, bool isBinary) {
    // Text messages are logged whatever the log switches say, and go no further.
    if (!isBinary) {
        Log::Info(fmt::format("Receive: {}",
                              std::string_view(reinterpret_cast<const char*>(data.data()), data.size())));
        return;
    }
    // The hexadecimal text is built only with the switch on. The arguments are indexed, so three
    // bytes read "Socket Receive Bytes (3): 0A FF 00".
    if (LogEnableVars::enableNetLog)
        Log::Info(fmt::format("Socket Receive Bytes ({1}): {0}", BytesText(data), data.size()));
    OnNetEventDispatcher(data);
}

// ---- GameNetWork ----------------------------------------------------------------------------

GameNetWork::GameNetWork() {
    // Nothing raises this event; a script may, and then hears it through its function.
    onConnectFailed.Add(CallbackIdentity{}, [this] {
        // The function is looked up when the event is raised, so one assigned long after
        // construction is still called.
        if (funcOnConnectFailed) funcOnConnectFailed.Call();
    });
}

void GameNetWork::HandleConnect() {
    m_curr_time = 0;
    if (funcOnConnect) funcOnConnect.Call();
}

void GameNetWork::HandleClose() {
    if (funcOnClose) funcOnClose.Call();
}

void GameNetWork::HandleIOError() {
    if (funcOnIOError) funcOnIOError.Call();
}

// Entries are not erased when a connection is destroyed; the handle left behind then tests false
// and GetInstance overwrites it under the same key.
std::map<std::string, Handle<GameNetWork>>& GameNetWork::cacheNetWork() {
    static std::map<std::string, Handle<GameNetWork>> connections;
    return connections;
}

GameNetWork& GameNetWork::GetInstance(const std::string& key) {
    auto& cache = cacheNetWork();
    auto it = cache.find(key);
    if (it != cache.end() && it->second) return *it->second;
    // A connection whose object was destroyed is made again rather than handed out dead.
    auto holder = SceneObject::Create(key);
    holder->hideFlags = HideFlags::HideAndDontSave;
    SceneManager::DontDestroyOnLoad(*holder);
    auto& connection = holder->AddComponent<GameNetWork>();
    connection.key = key;
    cache[key] = Handle<GameNetWork>(&connection);
    return connection;
}

Ref<ByteUtil::ByteStream> GameNetWork::BuildSendData(int msgId, std::span<const uint8_t> byteData,
                                                     int validDataLen, bool toBigEndian) {
    // Checked before a stream is taken from the pool. With an array of 4 bytes, a length of 5 or
    // -1 throws, while 0 builds a frame with an empty body.
    if (validDataLen < 0 || static_cast<size_t>(validDataLen) > byteData.size()) {
        throw ArgumentError(
            fmt::format("BuildSendData: {} valid bytes of an array of {}", validDataLen, byteData.size()));
    }
    Ref<ByteUtil::ByteStream> stream = objectPoolStream.CreateObject();
    // The header has to be written before the body. Only the low 16 bits of the id travel: 65537
    // goes out as 1.
    FrameHeader::Write(*stream, static_cast<uint16_t>(msgId), static_cast<size_t>(validDataLen), toBigEndian);
    stream->WriteBytes(byteData, 0, validDataLen);
    return stream;
}

// The connection takes the frame over: once sent, the stream is cleared and pooled for a later
// frame, so a caller must not go on using it.
void GameNetWork::SendData(Ref<ByteUtil::ByteStream> sendData) {
    if (!sendData) throw NullReferenceError("SendData: no frame");
    cacheSendQueue.push_back(std::move(sendData));
    Pump();
}

void GameNetWork::Lua_SendByteBuffer(int msgId, const Bytes& buffer) {
    if (TestNoNet) return;
    SendData(BuildSendData(msgId, buffer, static_cast<int>(buffer.size()), true));
}

void GameNetWork::Cs_Send(int msgId, Record* pbData, bool canShowLog) {
    if (TestNoNet) return;
    // The buffer is shared between sends. Without this, a null record would send the previous
    // message's body again.
    csSerializeMs.clear();
    if (canShowLog && LogEnableVars::enableNetLog && !IgnoresLog(msgId)) {
        std::string line = "<color=#00ff00ff>SendData:</color>\n" + IdCaption(msgId);
        if (pbData) line += "\n" + DumpMessage(Value(pbData));
        Log::Info(line);
    }
    if (pbData) pbData->EncodeTo(csSerializeMs);
    // This only views csSerializeMs; BuildSendData writes the bytes into the frame before the next
    // send reuses the buffer.
    auto body = std::span(reinterpret_cast<const uint8_t*>(csSerializeMs.data()), csSerializeMs.size());
    SendData(BuildSendData(msgId, body, static_cast<int>(body.size()), true));
}

// One pass empties the whole queue, so later passes matter only for frames queued meanwhile. The
// defaults 0 and 5 give five passes; a sendCount at or above maxSendCount gives none, and the
// frames wait.
void GameNetWork::Pump() {
    // The bound is read again after every pass: a pass may run script code that changes it.
    for (int pass = sendCount; pass < maxSendCount; ++pass) SendMessage();
}

// Without the reset the pump starts from the sendCount a script has set: 3 with a maximum of 5
// makes two passes.
void GameNetWork::UpdateSend(bool resetCount) {
    if (resetCount) sendCount = 0;
    Pump();
}

void GameNetWork::Update() {
    sendCount = 0;
    Pump();
}

// The listener belongs to this connection, but the type is registered for the whole process. A
// null type leaves an earlier registration of the id in place.
void GameNetWork::AddCallBack(int msgId, const EventCallBack& funCallBack, const RecordType* msgType) {
    if (msgType) ProtoMsgManager::RegisterMsgType(msgId, *msgType);
    dispatcher->AddEventListener(static_cast<uint16_t>(msgId), funCallBack);
}

void GameNetWork::RemoveCallBack(int msgId, const EventCallBack& funCallBack) {
    dispatcher->RemoveEventListener(static_cast<uint16_t>(msgId), funCallBack);
}

bool GameNetWork::HasCallBack(int msgId) const {
    return dispatcher->HasEventListener(static_cast<uint16_t>(msgId));
}

void GameNetWork::OnNetEventDispatcher(std::span<const uint8_t> bytes) {
    auto header = FrameHeader::Read(bytes);
    // A message whose header cannot be read is dropped before it touches the shared body stream.
    if (!header) return;
    uint16_t id = header->id;
    if (LogEnableVars::enableNetLog) {
        Log::Info(fmt::format("<color=#ffff00ff>ReceiveData:</color> 收到协议，协议号!\nMsgId:{}", id));
    }
    csDeserializeMs.Clear();
    auto body = FrameHeader::Body(bytes);
    csDeserializeMs.WriteBytes(body, 0, static_cast<int>(body.size()));
    csDeserializeMs.SetPosition(0);

    // The scripts first, then the host, from the same body. An error of either leaves
    // this frame; the next one is unaffected.
    bool forScripts = ProtoMsgManager::HasLuaCallBack(id);
    if (forScripts) ReadForScripts(id);
    // Tested after the script step, so a listener that the script adds while handling this frame
    // already hears it.
    if (dispatcher->HasEventListener(id)) {
        ReadForListeners(id);
    } else if (!forScripts && LogEnableVars::enableNetLog && LogEnableVars::enableErrorNetLog) {
        // Reached only when neither side takes the id and both switches are on; otherwise such a
        // frame is dropped silently.
        Log::Error(fmt::format("<color=#ffff00ff>ReceiveData:</color> 协议没注册!\nMsgId:{}", id));
    }
}

void GameNetWork::ReadForScripts(uint16_t id) {
    // No callback, or one into a state that has closed: the scripts' step is skipped.
    if (!funcOnReadData || !funcOnReadData.IsAlive()) return;
    auto body = csDeserializeMs.Contents();
    funcOnReadData.InvokeOrThrow<void>(static_cast<int>(id),
                                       std::string(reinterpret_cast<const char*>(body.data()), body.size()));
}

void GameNetWork::ReadForListeners(uint16_t id) {
    // DeserializeObj decodes from the stream's position to its end, so it has to start at 0 to see
    // the whole body.
    csDeserializeMs.SetPosition(0);
    Ref<Record> message = ProtoMsgManager::DeserializeObj(id, csDeserializeMs);
    // Null means the id has no registered type, which DeserializeObj has already logged.
    if (!message) return;
    if (LogEnableVars::enableNetLog && !IgnoresLog(id)) {
        Log::Info("<color=#ffff00ff>ReceiveData:</color>\n" + IdCaption(id) + "\n" +
                  DumpMessage(Value(message)));
    }
    // The same holder serves every frame. A listener that wants to keep the message must keep
    // `data`, not the holder, whose content the next frame replaces.
    buildCsMsgNetData->data = message;
    dispatcher->DispatcherEvent(id, buildCsMsgNetData);
}

void GameNetWork::OnDestroy() {
    funcOnConnect = nullptr;
    funcOnClose = nullptr;
    funcOnIOError = nullptr;
    funcOnConnectFailed = nullptr;
    funcOnReadData = nullptr;
    // The socket's handlers point at this object: close it quietly.
    DisposeWS();
}

}  // namespace mavo
