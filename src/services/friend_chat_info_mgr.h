#pragma once
// `FriendChatInfoMgr`: the private-chat history of the local player on this device. One
// record file per player under the persistent data path, holding per partner the last
// messages (serialized chat lines), the time of the last one and a read flag. The scripts
// drive it: they set the limits, open a player's history and decode its bytes themselves,
// store messages and clean up files of players who have not logged in for ten days.
//
// Every write replaces the file atomically and creates it when it is missing, so a history
// whose file was removed (by the clean-up, say) is written again on its next change.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/records/record.h"
#include "platform/runtime/link.h"
#include "platform/runtime/object.h"

namespace mavo {

/// The schemas of the history file.
RecordSchemas& ChatHistorySchemas();

class FriendChatInfoMgr final : public Object {
public:
    static FriendChatInfoMgr* ins();

    static inline const std::string data_loader_url = "//Conf//Bytes//";
    static inline const std::string data_loader_name = ".bytes";
    /// Unix seconds now; replaceable so that the ten-day clean-up can be checked.
    static inline Link<int64_t()> clock{"FriendChatInfoMgr::clock", LinkRole::TestSeam};

    uint32_t curPlayerUseId = 0;
    Ref<Record> chatDataProto;
    std::string chatLuaByteBufferData;
    int32_t privateChatSaveRoleCount = 1;
    int32_t privateChatSaveRoleMsgCount = 1;

    void SetChatSaveRoleAndRoleMsg(int32_t roleCount, int32_t msgCount);
    const std::string& GetLocalChatLuaByteBufferData(uint32_t playerId, bool isForce);
    void ReadProtoFromLocal(uint32_t playerId);
    void WriteProtoToLocalAndChangeLastLoginTime();
    void SendChatInfoSave(uint32_t targetId, uint64_t time, const std::string& chatSend);
    void SendChatIsRead(uint32_t targetId, bool isRead);
    void ClearOldChatInfo(uint32_t targetId);
    void ClearOldChatInfoMySend(uint32_t targetId);
    void ClearOldChatInfoOtherSend(uint32_t targetId);
    void ClearOldChatInfoLastTenDayMsg();
    void SaveChatInfo(Record& target, const std::string& bytes);
    void SaveLuaByteBuffer(const std::string& data) { chatLuaByteBufferData = data; }
    static void DeleteFile(const std::string& path);

    void WriteProtoToLocal();
    void WriteProtoToLocalAndChangeFlushTime();
    Record* GetPlayerById(uint32_t tagetId) const;
    static std::string ConvertPathToOSX(std::string path);

    static std::filesystem::path Folder();
    static std::filesystem::path FileOf(uint32_t playerId);
    static int64_t Now();
    /// A UTC calendar time as whole seconds since 1970-01-01 00:00; throws `ArgumentError`
    /// for a date that does not exist or a time of day outside 00:00:00 to 23:59:60.
    static int64_t ConvertUnixTimeStamp(int year, int month, int day, int hour, int minute, int second);

private:
    /// Whether a history is open; logs for `operation` when not.
    bool IsOpen(const char* operation) const;
    Ref<Record> NewRecord() const;
};

}  // namespace mavo
