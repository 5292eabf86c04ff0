/*
 * Keeps the process-wide tables of message types and script ids, and decodes bodies with the
 * registered type. The stream form of DeserializeObj passes its unread bytes to the span form,
 * which looks the type up and decodes.
 */
#include "net/proto_msg_manager.h"

#include <fmt/format.h>

#include <utility>

#include "net/byte_stream.h"
#include "platform/runtime/log.h"

namespace mavo {

std::unordered_map<uint16_t, Ref<RecordType>>& ProtoMsgManager::Types() {
    static std::unordered_map<uint16_t, Ref<RecordType>> types;
    return types;
}

std::unordered_map<int, bool>& ProtoMsgManager::LuaIds() {
    static std::unordered_map<int, bool> ids;
    return ids;
}

void ProtoMsgManager::RegisterMsgType(int msgId, const RecordType& type) {
    // The const is cast away only so that the table can share ownership; nothing here changes the
    // type.
    Types()[static_cast<uint16_t>(msgId)] = Ref<RecordType>(const_cast<RecordType*>(&type));
}

const RecordType* ProtoMsgManager::TypeOf(int msgId) {
    auto it = Types().find(static_cast<uint16_t>(msgId));
    return it == Types().end() ? nullptr : it->second.Get();
}

void ProtoMsgManager::RegisterLuaMsg(int msgId) {
    // Unlike the types, script ids are kept as the full int. Received ids are looked up as 0 to
    // 65535, so 40000 must be registered as 40000, not as -25536.
    LuaIds()[msgId] = true;
}

bool ProtoMsgManager::HasLuaCallBack(int msgId) {
    return LuaIds().count(msgId) != 0;
}

Ref<Record> ProtoMsgManager::DeserializeObj(int msgId, ByteUtil::ByteStream& source) {
    auto all = source.Contents();
    // A position beyond the end is cut back to it and gives an empty body.
    size_t from = std::min(static_cast<size_t>(source.Position()), all.size());
    Ref<Record> record = DeserializeObj(msgId, all.subspan(from));
    // The stream counts as read only on success; after a null or an error its position is
    // unchanged.
    if (record) source.SetPosition(static_cast<int>(all.size()));
    return record;
}

Ref<Record> ProtoMsgManager::DeserializeObj(int msgId, std::span<const uint8_t> body) {
    auto id = static_cast<uint16_t>(msgId);
    const RecordType* type = TypeOf(id);
    if (!type) {
        Log::Error(fmt::format("协议类型没注册\tmsgId{}", id));
        return nullptr;
    }
    try {
        return Record::Decode(*type, body);
    } catch (const std::exception&) {
        // The decoder's own message is not passed on; the caller gets one error type naming the
        // id.
        throw RecordFormatError("Deserialize Error\t" + NetConst::GetPbIdStrName(id));
    }
}

std::string NetConst::GetPbIdStrName(uint16_t id) {
    // Built on first use from the named constants; a later name of the same value wins.
    static const std::unordered_map<uint16_t, std::string> names = [] {
        std::unordered_map<uint16_t, std::string> byValue;
        const std::pair<const char*, uint16_t> constants[] = {{"CS_TestNet", CS_TestNet},
                                                              {"SC_TestNet", SC_TestNet}};
        for (const auto& [name, value] : constants) byValue[value] = name;
        return byValue;
    }();
    auto it = names.find(id);
    return it == names.end() ? "没找到协议id变量" : it->second;
}

}  // namespace mavo
