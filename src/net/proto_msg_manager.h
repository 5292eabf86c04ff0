#pragma once
// The registries that decide where the body of a received frame goes: the message ids
// whose raw bodies go to the scripts, and the message type each id's body is decoded into
// for the host's listeners. Both are process-wide, filled by the scripts and never emptied;
// registering a type again for an id replaces it.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/records/record.h"

namespace mavo {

namespace ByteUtil {
class ByteStream;
}

class ProtoMsgManager final : public Object {
public:
    /// Nothing to set up; start-up calls it once.
    static void Init() {}
    /// Registers `type` for the id; only the low 16 bits of `msgId` count, so 40000 and
    /// -25536 name the same id.
    static void RegisterMsgType(int msgId, const RecordType& type);
    static const RecordType* TypeOf(int msgId);
    static void RegisterLuaMsg(int msgId);
    static bool HasLuaCallBack(int msgId);
    /// Decodes the stream from its position to its end into the id's type. An id without a
    /// type logs an error and gives null; a body that does not decode raises
    /// "Deserialize Error\t" and the id's name.
    static Ref<Record> DeserializeObj(int msgId, ByteUtil::ByteStream& source);
    static Ref<Record> DeserializeObj(int msgId, std::span<const uint8_t> body);

    std::string Describe() const override { return "ProtoMsgManager"; }

private:
    static std::unordered_map<uint16_t, Ref<RecordType>>& Types();
    static std::unordered_map<int, bool>& LuaIds();
};

/// Names of message ids for the logs. Only the two test ids have names.
struct NetConst {
    static constexpr uint16_t CS_TestNet = 0;
    static constexpr uint16_t SC_TestNet = 1;
    /// The name of the constant with that value, or "没找到协议id变量".
    static std::string GetPbIdStrName(uint16_t id);
};

}  // namespace mavo
