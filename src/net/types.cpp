// The network classes the scripts reach: connections, the message registry, listeners'
// events, byte streams, the log switches, and wire message types by full name.

#include "net/net_types.h"

#include "messages/wire_schemas.h"
#include "net/byte_stream.h"
#include "net/net_event_dispatcher.h"
#include "net/net_log.h"
#include "net/net_work.h"
#include "net/proto_msg_manager.h"
#include "platform/script/types.h"

namespace mavo {

namespace {

// Looks a wire message type up by its full name. A missing name becomes an error that quotes it,
// so the result is never null; WireMessages.New relies on this when it calls New on the result
// without a test.
Ref<RecordType> MessageType(const std::string& fullName) {
    Ref<RecordType> type = WireSchemas().Share(fullName);
    if (!type) throw ArgumentError("no wire message type \"" + fullName + "\"");
    return type;
}

// DeserializeObj is overloaded, so its name alone cannot be bound without choosing a form. This
// picks the one that decodes a whole byte array, with no stream position involved. Scripts get
// null for an id without a type, and an error for a body that does not decode.
Ref<Record> DeserializeForScripts(int msgId, const Bytes& body) {
    return ProtoMsgManager::DeserializeObj(msgId, body);
}

// Members are bound directly where their signature serves as it is. Elsewhere a small wrapper
// spells out the parameters a script passes; the leading + turns the lambda, which captures
// nothing, into a plain function pointer.
void RegisterByteStream(Types& types) {
    using ByteUtil::ByteStream;
    // The quoted strings are the names scripts use, so they must keep their exact spelling,
    // "isBigerEndian" included, even if a C++ member is renamed. `bytesAvailable` and `Length` are
    // bound with a getter alone, while `Position` also has a setter, so a script can rewind a
    // stream.
    types.Class<ByteStream>("ByteUtil.ByteStream")
        .Constructor<>()
        .Constructor<Bytes>()
        .Field("isBigerEndian", &ByteStream::isBigerEndian)
        .Method("ReadBoolean", &ByteStream::ReadBoolean)
        .Method("ReadByte", &ByteStream::ReadByte)
        .Method("ReadShort", &ByteStream::ReadShort)
        .Method("ReadUShort", &ByteStream::ReadUShort)
        .Method("ReadInt", &ByteStream::ReadInt)
        .Method("ReadUInt", &ByteStream::ReadUInt)
        .Method("ReadLong", &ByteStream::ReadLong)
        .Method("ReadUlong", &ByteStream::ReadUlong)
        .Method("ReadFloat", &ByteStream::ReadFloat)
        .Method("ReadDouble", &ByteStream::ReadDouble)
        .Method("ReadUTF", &ByteStream::ReadUTF)
        .Method("ReadUTFBytes", &ByteStream::ReadUTFBytes)
        .Method(
            "ReadMultiByte", +[](ByteStream& s, int length,
                                 const std::string& charSet) { return s.ReadMultiByte(length, charSet); })
        .Method("WriteBoolean", &ByteStream::WriteBoolean)
        .Method("WriteByte", &ByteStream::WriteByte)
        .Method(
            "WriteBytes", +[](ByteStream& s, const Bytes& bytes, int offset,
                              int length) { s.WriteBytes(bytes, offset, length); })
        .Method("WriteShort", &ByteStream::WriteShort)
        .Method("WriteUShort", &ByteStream::WriteUShort)
        .Method("WriteInt", &ByteStream::WriteInt)
        .Method("WriteUInt", &ByteStream::WriteUInt)
        .Method("WriteLong", &ByteStream::WriteLong)
        .Method("WriteUlong", &ByteStream::WriteUlong)
        .Method("WriteFloat", &ByteStream::WriteFloat)
        .Method("WriteDouble", &ByteStream::WriteDouble)
        .Method(
            "WriteUTF", +[](ByteStream& s, const std::string& value) { s.WriteUTF(value); })
        .Method(
            "WriteUTFBytes", +[](ByteStream& s, const std::string& value) { s.WriteUTFBytes(value); })
        .Method(
            "WriteMultiByte", +[](ByteStream& s, const std::string& value,
                                  const std::string& charSet) { s.WriteMultiByte(value, charSet); })
        .Property("bytesAvailable", &ByteStream::bytesAvailable)
        .Property("Length", &ByteStream::Length)
        .Property("Position", &ByteStream::Position, &ByteStream::SetPosition)
        .Method("Clear", &ByteStream::Clear)
        .Method("Dispose", &ByteStream::Dispose)
        .Method("ToArray", &ByteStream::ToArray)
        .Method(
            "GetBuffer", +[](const ByteStream& s) {
                // The script receives a copy of the buffer's bytes: changing it leaves the stream
                // alone, and later writes to the stream do not show in it.
                const auto buffer = s.GetBuffer();
                return Bytes(buffer.begin(), buffer.end());
            });
}

void RegisterConnections(Types& types) {
    // NetWork is bound before GameNetWork, which names it as its base. Dispose and
    // OnNetEventDispatcher are virtual, so calling them through this entry on a GameNetWork runs
    // its overrides. A script can thus pass a complete frame, header included, to
    // OnNetEventDispatcher and have it handled as if it had been received.
    types.Class<NetWork, Behaviour>("NetWork")
        .Method("Connect", &NetWork::Connect)
        .Names({"address"})
        .Method("DisposeWS", &NetWork::DisposeWS)
        .Method("Dispose", &NetWork::Dispose)
        .Property("isConnected", &NetWork::isConnected)
        .Method("SendMessage", &NetWork::SendMessage)
        .Method(
            "OnNetEventDispatcher",
            +[](NetWork& net, const Bytes& bytes) { net.OnNetEventDispatcher(bytes); })
        .Names({"bytes"})
        .Field("onConnect", &NetWork::onConnect)
        .Field("onClose", &NetWork::onClose)
        .Field("onIOError", &NetWork::onIOError)
        .Field("onConnectFailed", &NetWork::onConnectFailed)
        .Field("ws", &NetWork::ws)
        .Field("address", &NetWork::address);
    // No constructor is bound, because a connection has to live on a scene object; GetInstance
    // makes both. TestNoNet is static and so silences the sends of every connection at once. The
    // fields are open to scripts, with effects in the connection: sendCount and maxSendCount set
    // the bounds of a pump, and dicIgnoreLog may even be null, in which case no id is left out of
    // the logs.
    types.Class<GameNetWork, NetWork>("GameNetWork")
        .Static(
            "GetInstance", +[](const std::string& key) { return &GameNetWork::GetInstance(key); })
        .Names({"key"})
        .StaticField("TestNoNet", &GameNetWork::TestNoNet)
        .StaticProperty(
            "NormalKey", +[] { return GameNetWork::NormalKey; })
        .Field("key", &GameNetWork::key)
        .Field("funcOnConnect", &GameNetWork::funcOnConnect)
        .Field("funcOnClose", &GameNetWork::funcOnClose)
        .Field("funcOnIOError", &GameNetWork::funcOnIOError)
        .Field("funcOnConnectFailed", &GameNetWork::funcOnConnectFailed)
        .Field("funcOnReadData", &GameNetWork::funcOnReadData)
        .Field("maxSendCount", &GameNetWork::maxSendCount)
        .Field("sendCount", &GameNetWork::sendCount)
        .Field("dicIgnoreLog", &GameNetWork::dicIgnoreLog)
        .Field("TIME_OUT_TIMES", &GameNetWork::TIME_OUT_TIMES)
        .Field("m_curr_time", &GameNetWork::m_curr_time)
        .Method("Lua_SendByteBuffer", &GameNetWork::Lua_SendByteBuffer)
        .Names({"msgId", "buffer"})
        .Method(
            "BuildSendData",
            +[](GameNetWork& net, int msgId, const Bytes& bytes, int validDataLen, bool toBigEndian) {
                // `validDataLen` may be shorter than the array, and the rest is then left out: 10
                // bytes with a length of 4 give a body of 4. The stream returned has left the pool
                // and goes back only after being sent, so a frame that is built but not passed to
                // SendData is not reused.
                return net.BuildSendData(msgId, bytes, validDataLen, toBigEndian);
            })
        .Method(
            "SendData", +[](GameNetWork& net,
                            ByteUtil::ByteStream& frame) { net.SendData(Ref<ByteUtil::ByteStream>(&frame)); })
        .Method("Cs_Send", &GameNetWork::Cs_Send, {Value(true)})
        .Names({"msgId", "record", "canShowLog"})
        .Method("UpdateSend", &GameNetWork::UpdateSend)
        .Method("Update", &GameNetWork::Update)
        .Method("AddCallBack",
                +[](GameNetWork& net, int msgId, const EventCallBack& callBack, RecordType* type) {
                    // The type may be null. The listener is then added alone, and messages of that
                    // id are decoded only if a type was registered for it some other way, such as
                    // RegisterMsgType.
                    net.AddCallBack(msgId, callBack, type);
                },
                {Value()})
        .Names({"msgId", "callBack", "recordType"})
        .Method("RemoveCallBack", &GameNetWork::RemoveCallBack)
        .Names({"msgId", "callBack"})
        .Method("HasCallBack", &GameNetWork::HasCallBack);
}

void RegisterMessages(Types& types) {
    // The registry's functions are all static, so an instance made through the constructor carries
    // no state of its own. TypeOf is not bound: scripts can register a type but not ask for it
    // here.
    types.Class<ProtoMsgManager>("ProtoMsgManager")
        .Constructor<>()
        .Static("Init", &ProtoMsgManager::Init)
        .Static(
            "RegisterMsgType",
            +[](int msgId, const RecordType& type) { ProtoMsgManager::RegisterMsgType(msgId, type); })
        .Static("RegisterLuaMsg", &ProtoMsgManager::RegisterLuaMsg)
        .Static("HasLuaCallBack", &ProtoMsgManager::HasLuaCallBack)
        .Static("DeserializeObj", &DeserializeForScripts);
    // `data` is the decoded message. A connection refills one holder for all its frames, so a
    // script listener should read `data` during the call.
    types.Class<NetMsgData>("NetMsgData").Constructor<>().Field("data", &NetMsgData::data);
    types.Value<NetEventData>("NetEventData")
        .Constructor<>()
        .Field("eventType", &NetEventData::eventType)
        .Field("data", &NetEventData::data)
        .Field("eventSource", &NetEventData::eventSource);
    // The shape of a listener, under the name scripts know it by: it takes one NetEventData and
    // returns nothing.
    types.Delegate<void(const NetEventData&)>("NetEventDispatcher.EventCallBack");
    // DispatcherEvent is bound twice under one name. The two forms differ in their arguments: an
    // event type with an object, or a ready NetEventData.
    types.Class<NetEventDispatcher>("NetEventDispatcher")
        .Constructor<>()
        .Method("AddEventListener", &NetEventDispatcher::AddEventListener)
        .Method("RemoveEventListener", &NetEventDispatcher::RemoveEventListener)
        .Method("HasEventListener", &NetEventDispatcher::HasEventListener)
        .Method("Clear", &NetEventDispatcher::Clear)
        .Method(
            "DispatcherEvent", +[](NetEventDispatcher& d, uint16_t eventType, Object* data) {
                // The raw pointer from the script is wrapped in a reference, which holds the
                // object while the listeners run.
                d.DispatcherEvent(eventType, Ref<Object>(data));
            })
        .Method(
            "DispatcherEvent", +[](NetEventDispatcher& d, const NetEventData& eventData) { d.DispatcherEvent(eventData); });
    // The two ids are bound as getters without setters, so scripts can read them, as 0 and 1, but
    // not assign them.
    types.Statics("NetConst")
        .StaticProperty(
            "CS_TestNet", +[] { return NetConst::CS_TestNet; })
        .StaticProperty(
            "SC_TestNet", +[] { return NetConst::SC_TestNet; })
        .Static("GetPbIdStrName", &NetConst::GetPbIdStrName);
    // Wire message types by full name: WireMessages.Type("role.Position"):New().
    types.Statics("WireMessages")
        .Static("Type", &MessageType)
        .Static(
            "New", +[](const std::string& fullName) { return MessageType(fullName)->New(); });
}

}  // namespace

void RegisterNetTypes(Types& types) {
    // Byte streams come first because the connection methods take and return them. The listener
    // delegate that AddCallBack works with is bound last, in RegisterMessages, so scripts should
    // run only after all three calls are done.
    RegisterByteStream(types);
    RegisterConnections(types);
    RegisterMessages(types);
}

}  // namespace mavo
