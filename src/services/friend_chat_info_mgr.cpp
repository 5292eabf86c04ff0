/*
 * Keeps one player's private chat history in memory as a record and mirrors it to a file per
 * player. `GetLocalChatLuaByteBufferData` opens the history; until then the changing methods log
 * an error and do nothing. Changes are made on `chatDataProto`, then stamped, encoded into the
 * byte buffer and written as a whole file. `ClearOldChatInfoLastTenDayMsg` works apart from this,
 * on the files of the folder and not on the open record.
 */
#include "services/friend_chat_info_mgr.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "lua_host/lua_config_help.h"
#include "messages/wire_schemas.h"
#include "platform/engine/application.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

std::span<const std::uint8_t> ChatHistoryDescriptorSet();

namespace {

// Ten days are 864000 seconds, so with the strict comparison an age of 863999 is kept and 864000
// is removed.
constexpr int64_t kKeepSeconds = 863999;  // a stamp older than this (ten days or more) goes

const RecordType& SaveType() { return ChatHistorySchemas().Get("mavo.history.FriendChatSaveProto"); }

// Only a view: the string must outlive it and stay unchanged meanwhile.
std::span<const uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// The integer "chatSendPrivateID" of the scripts' table "chat", 0 when absent.
uint32_t ConfiguredPrivateId() {
    LuaTableRef chat = LuaConfigHelp::GetDBTable("chat");
    if (!chat) return 0;
    double id = chat.Get<double>("chatSendPrivateID");
    // The range is tested before the cast, since converting a double that doesn't fit is
    // undefined. A NaN fails the comparisons and gives 0 too.
    return id > 0 && id <= UINT32_MAX ? static_cast<uint32_t>(id) : 0;
}

}  // namespace

// The descriptor set is loaded on the first call only; later calls return the same schemas.
RecordSchemas& ChatHistorySchemas() {
    static Ref<RecordSchemas> schemas = [] {
        Ref<RecordSchemas> loaded = Make<RecordSchemas>();
        loaded->Load(ChatHistoryDescriptorSet());
        return loaded;
    }();
    return *schemas;
}

FriendChatInfoMgr* FriendChatInfoMgr::ins() {
    static Ref<FriendChatInfoMgr> instance = Make<FriendChatInfoMgr>();
    return instance.Get();
}

// A set `clock` replaces the system time for every stamp and age computed here.
int64_t FriendChatInfoMgr::Now() {
    if (clock) return clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t FriendChatInfoMgr::ConvertUnixTimeStamp(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // The date is taken as UTC. `ok` refuses days the month doesn't have, such as 30 February,
    // while the tests for values below 1 catch negative numbers that the casts would have turned
    // into large ones. 1970-1-2 0:01:00 gives 1 * 86400 + 60 = 86460.
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (month < 1 || day < 1 || !date.ok()) {
        throw ArgumentError(fmt::format("ConvertUnixTimeStamp: {}-{}-{} is not a date", year, month, day));
    }
    // 60 seconds: a leap second, which Unix time counts as the next minute's first.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) {
        throw ArgumentError(fmt::format("ConvertUnixTimeStamp: {}:{}:{} is not a time of day", hour, minute, second));
    }
    const int64_t days = sys_days(date).time_since_epoch().count();
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::filesystem::path FriendChatInfoMgr::Folder() {
    return Application::persistentDataPath() + data_loader_url + "//";
}

// The name is the player's number followed by `data_loader_name`. The clean-up compares that same
// text with the file's extension, so it must be a dot and a suffix.
std::filesystem::path FriendChatInfoMgr::FileOf(uint32_t playerId) {
    return Application::persistentDataPath() + data_loader_url + "//" + std::to_string(playerId) + data_loader_name;
}

Ref<Record> FriendChatInfoMgr::NewRecord() const {
    Ref<Record> record = Make<Record>(SaveType());
    record->SetText("lastLoginTime", "");
    record->SetText("flushTime", "");
    return record;
}

bool FriendChatInfoMgr::IsOpen(const char* operation) const {
    if (chatDataProto) return true;
    Log::Error("FriendChatInfoMgr.{}: no chat history is open", operation);
    return false;
}

void FriendChatInfoMgr::SetChatSaveRoleAndRoleMsg(int32_t roleCount, int32_t msgCount) {
    privateChatSaveRoleCount = roleCount;
    privateChatSaveRoleMsgCount = msgCount;
}

const std::string& FriendChatInfoMgr::GetLocalChatLuaByteBufferData(uint32_t playerId, bool isForce) {
    // An open history is returned without looking at `playerId`, so changing to another player
    // needs `isForce`. The result refers to the member buffer, which the next read or write
    // changes.
    if (!chatDataProto || isForce) {
        chatLuaByteBufferData.clear();
        ReadProtoFromLocal(playerId);
    }
    return chatLuaByteBufferData;
}

void FriendChatInfoMgr::ReadProtoFromLocal(uint32_t playerId) {
    // Starts from a fresh record, so a history is open even if the file turns out to be missing,
    // empty or unreadable.
    chatDataProto = NewRecord();
    std::error_code ignored;
    std::filesystem::create_directories(Folder(), ignored);
    std::filesystem::path path = FileOf(playerId);
    if (!files::Exists(path) && !files::Replace(path, std::string_view())) {
        Log::Error("FriendChatInfoMgr: cannot create the chat history of player {}", playerId);
    }
    // Set before the early return below, because later writes choose their file by this number.
    curPlayerUseId = playerId;
    std::optional<Bytes> bytes = files::Read(path);
    if (!bytes || bytes->empty()) {
        chatDataProto->SetText("flushTime", std::to_string(Now()));
        return;
    }
    chatLuaByteBufferData.assign(bytes->begin(), bytes->end());
    try {
        // A failed decode throws before the assignment, so the fresh record from above stays in
        // place.
        chatDataProto = Record::Decode(SaveType(), std::span<const uint8_t>(*bytes));
    } catch (const RecordFormatError& error) {
        Log::Warning("FriendChatInfoMgr: unreadable chat history of player {} removed ({})", playerId, error.what());
        files::Remove(path);
    }
}

void FriendChatInfoMgr::WriteProtoToLocal() {
    if (!IsOpen("WriteProtoToLocal")) return;
    std::string bytes = chatDataProto->Encode();
    // The buffer is renewed before the file is written, so readers of it get the current state
    // even when the write fails.
    chatLuaByteBufferData = bytes;
    if (curPlayerUseId == 0) Log::Error("WriteProtoToLocal");
    if (!files::Replace(FileOf(curPlayerUseId), AsBytes(bytes))) {
        Log::Error("FriendChatInfoMgr: cannot write the chat history of player {}", curPlayerUseId);
    }
}

void FriendChatInfoMgr::WriteProtoToLocalAndChangeFlushTime() {
    if (!IsOpen("WriteProtoToLocalAndChangeFlushTime")) return;
    // The stamp must be set before the write, which encodes the record as it stands.
    chatDataProto->SetText("flushTime", std::to_string(Now()));
    WriteProtoToLocal();
}

void FriendChatInfoMgr::WriteProtoToLocalAndChangeLastLoginTime() {
    if (!IsOpen("WriteProtoToLocalAndChangeLastLoginTime")) return;
    chatDataProto->SetText("lastLoginTime", std::to_string(Now()));
    WriteProtoToLocal();
}

Record* FriendChatInfoMgr::GetPlayerById(uint32_t tagetId) const {
    if (!chatDataProto) return nullptr;
    const RecordList& infos = chatDataProto->GetList("infos");
    for (int i = 0; i < infos.Count(); ++i) {
        // Returns a pointer to the record inside the list, not a copy, so changes through it go
        // into the history. Don't keep it across changes to "infos".
        if (infos.At(i).GetUInt("tagetId") == tagetId) return &infos.At(i);
    }
    return nullptr;
}

void FriendChatInfoMgr::SaveChatInfo(Record& target, const std::string& bytes) {
    RecordList& chatList = target.GetList("chatList");
    // At most one message leaves per call: with a limit of 50, a full list drops its oldest and
    // stays at 50, and a list already longer keeps its length. The second test protects an empty
    // list when the limit is 0 or less; one message is then still kept.
    if (chatList.Count() >= privateChatSaveRoleMsgCount && chatList.Count() > 0) chatList.RemoveAt(0);
    chatList.AddText(bytes);
}

void FriendChatInfoMgr::SendChatInfoSave(uint32_t targetId, uint64_t time, const std::string& chatSend) {
    if (!IsOpen("SendChatInfoSave")) return;
    if (Record* target = GetPlayerById(targetId)) {
        target->SetUInt("lastChatT", time);
        target->SetBool("isRead", false);
        SaveChatInfo(*target, chatSend);
    } else {
        RecordList& infos = chatDataProto->GetList("infos");
        if (infos.Count() >= privateChatSaveRoleCount && infos.Count() > 0) {
            // The partners stay ordered by their last message; the oldest one leaves.
            std::vector<Value> partners;
            for (int i = 0; i < infos.Count(); ++i) partners.push_back(infos.GetValue(i));
            // Sorting by time puts the partner to drop at index 0: times 30, 10, 20 become 10, 20,
            // 30, and the loop below starts at 1 to leave out 10. The sort is stable, so of equal
            // times the one listed first goes.
            std::stable_sort(partners.begin(), partners.end(), [](const Value& a, const Value& b) {
                return a.As<Record>()->GetUInt("lastChatT") < b.As<Record>()->GetUInt("lastChatT");
            });
            infos.Clear();
            for (size_t i = 1; i < partners.size(); ++i) infos.AddValue(partners[i]);
        }
        Record& partner = infos.AddRecord();
        partner.SetUInt("tagetId", targetId);
        partner.SetUInt("lastChatT", time);
        partner.SetBool("isRead", false);
        partner.GetList("chatList").AddText(chatSend);
    }
    WriteProtoToLocalAndChangeFlushTime();
}

void FriendChatInfoMgr::SendChatIsRead(uint32_t targetId, bool isRead) {
    if (!IsOpen("SendChatIsRead")) return;
    Record* target = GetPlayerById(targetId);
    // An unknown partner changes nothing, so neither the stamp nor the file is touched.
    if (!target) return;
    target->SetBool("isRead", isRead);
    WriteProtoToLocalAndChangeFlushTime();
}

void FriendChatInfoMgr::ClearOldChatInfo(uint32_t targetId) {
    if (!IsOpen("ClearOldChatInfo")) return;
    // The first step empties the partner's own list; the second looks through the lists of all
    // partners for messages that name this one. The write comes last so that it holds both
    // results.
    ClearOldChatInfoMySend(targetId);
    ClearOldChatInfoOtherSend(targetId);
    WriteProtoToLocalAndChangeFlushTime();
}

void FriendChatInfoMgr::ClearOldChatInfoMySend(uint32_t targetId) {
    if (Record* target = GetPlayerById(targetId)) target->GetList("chatList").Clear();
}

void FriendChatInfoMgr::ClearOldChatInfoOtherSend(uint32_t targetId) {
    if (!IsOpen("ClearOldChatInfoOtherSend")) return;
    const RecordType& chatSendType = WireSchemas().Get("role.ChatSend");
    uint32_t configured = ConfiguredPrivateId();
    RecordList& infos = chatDataProto->GetList("infos");
    for (int i = 0; i < infos.Count(); ++i) {
        RecordList& chatList = infos.At(i).GetList("chatList");
        // Runs from the end so that removing an entry doesn't shift the ones still to be visited.
        for (int j = chatList.Count() - 1; j >= 0; --j) {
            Ref<Record> message;
            try {
                message = Record::Decode(chatSendType, chatList.Text(j));
            } catch (const RecordFormatError&) {
                chatList.RemoveAt(j);
                WriteProtoToLocalAndChangeFlushTime();
                return;
            }
            // A line without chat parameters names no partner and stays.
            Record* params = message->GetRecord("chatParams");
            if (!params) continue;
            uint64_t privateId = params->GetUInt("privateID");
            // The configured id matches for whichever partner is being cleared; 0 means there is
            // none and must not match.
            if (privateId == targetId || (configured != 0 && privateId == configured)) chatList.RemoveAt(j);
        }
    }
}

void FriendChatInfoMgr::ClearOldChatInfoLastTenDayMsg() {
    std::error_code error;
    std::filesystem::path folder = Folder();
    std::filesystem::create_directories(folder, error);
    std::vector<std::filesystem::path> found;
    // The paths are collected first and the files removed afterwards, so the folder doesn't change
    // while it is being listed. With the error code, a folder that can't be opened yields no
    // entries.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == data_loader_name) found.push_back(entry.path());
    }
    int64_t now = Now();
    for (const auto& path : found) {
        std::optional<Bytes> bytes = files::Read(path);
        if (!bytes) continue;
        if (bytes->empty()) {
            files::Remove(path);
            continue;
        }
        Ref<Record> record;
        try {
            record = Record::Decode(SaveType(), std::span<const uint8_t>(*bytes));
        } catch (const RecordFormatError&) {
            files::Remove(path);
            return;
        }
        const std::string& stamp = record->GetText("lastLoginTime");
        int64_t login = 0;
        // The whole stamp must be a number: "12x" stops early and counts as unparsed. A history
        // that was saved without ever getting a login stamp has an empty one and is removed as
        // well.
        auto [end, status] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), login);
        bool parsed = status == std::errc() && end == stamp.data() + stamp.size() && !stamp.empty();
        if (!parsed || now - login > kKeepSeconds) files::Remove(path);
    }
}

void FriendChatInfoMgr::DeleteFile(const std::string& path) {
    if (files::Exists(path)) files::Remove(path);
}

std::string FriendChatInfoMgr::ConvertPathToOSX(std::string path) {
    // Double slashes go first, or each would become two backslashes: "a//b/c" turns into "a\b\c".
    path = text::ReplaceAll(std::move(path), "//", "\\");
    return text::ReplaceAll(std::move(path), "/", "\\");
}

}  // namespace mavo
