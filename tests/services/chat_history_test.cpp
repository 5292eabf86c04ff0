// The private-chat history through the scripts, checked by the bytes of its file on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "messages/wire_schemas.h"
#include "platform/engine/application.h"
#include "platform/runtime/files.h"
#include "services/friend_chat_info_mgr.h"
#include "services_fixture.h"

namespace mavo::test {

namespace {

namespace fs = std::filesystem;

// Feeds encoded chat lines to FriendChatInfoMgr through Lua and checks the file it keeps for each
// player, as raw bytes or decoded records. ReadProtoFromLocal or GetLocalChatLuaByteBufferData
// opens a player's history, and the saving, flagging and clearing calls then work on the open one,
// so opening comes first. The manager takes the time from this variable, in seconds, which lets a
// test move the clock by assigning to it.
int64_t g_now = 1'000'000;

/// A chat line as the server sends it, to partner `privateId` (none: no chat parameters).
std::string ChatLine(const std::string& content, std::optional<uint32_t> privateId) {
    // The privateID inside the line is separate from the partner it is later saved under. Without
    // a privateId the nested record is not touched, which gives the clearing test a line that
    // names nobody.
    Ref<Record> line = Make<Record>(WireSchemas().Get("role.ChatSend"));
    line->SetUInt("channel", 3);
    line->SetText("content", content);
    if (privateId) line->MutableRecord("chatParams").SetUInt("privateID", *privateId);
    return line->Encode();
}

class ChatHistoryTest : public ServicesTest {
protected:
    // Some tests move g_now, so it is reset for each one. The clock reads the variable at every
    // call, so a later assignment takes effect at once.
    void SetUp() override {
        ServicesTest::SetUp();
        g_now = 1'000'000;
        FriendChatInfoMgr::clock = [] { return g_now; };
    }
    // The clock is a static member and would otherwise outlast the fixture with this test's time.
    void TearDown() override {
        FriendChatInfoMgr::clock = nullptr;
        ServicesTest::TearDown();
    }

    fs::path FileOf(uint32_t player) const {
        return fs::path(Application::persistentDataPath()) / "Conf" / "Bytes" / (std::to_string(player) + ".bytes");
    }
    // The marker keeps a missing file apart from an empty one, which would read as an empty
    // string.
    std::string Bytes(uint32_t player) const { return files::ReadText(FileOf(player)).value_or("<missing>"); }
    Ref<Record> Decoded(uint32_t player) const {
        return Record::Decode(ChatHistorySchemas().Get("mavo.history.FriendChatSaveProto"), Bytes(player));
    }
    /// Hands `line` to the scripts as global `name`.
    void Give(const std::string& name, const std::string& line) { lua_->GetTable("_G").Set(name, line); }
};

TEST_F(ChatHistoryTest, DefaultLimitsKeepOnePartnerWithOneMessageInTheFileFormat) {
    std::string a = ChatLine("a", 2), b = ChatLine("b", 2), c = ChatLine("c", 5);
    Give("a", a);
    Give("b", b);
    Give("c", c);
    // Under the default limits b displaces a, then partner 5 displaces partner 2, so c alone is
    // left. The first read finds no stored history and gives an empty string; the second must
    // equal the file byte for byte.
    lua_->DoStringOrThrow(R"(
        local mgr = FriendChatInfoMgr.ins
        first = mgr:GetLocalChatLuaByteBufferData(7, false)
        mgr:SendChatInfoSave(2, 10, a)
        mgr:SendChatInfoSave(2, 11, b)
        mgr:SendChatInfoSave(5, 12, c)
        buffer = mgr:GetLocalChatLuaByteBufferData(7, false)
    )");
    EXPECT_EQ(lua_->GetTable("_G").Get<std::string>("first"), "");
    // lastLoginTime "", flushTime "1000000", one partner {5, 12, [c]}; an unset read flag is left out.
    std::string partner = std::string("\x08\x05\x10\x0c\x1a", 5) + static_cast<char>(c.size()) + c;
    // The length 4 is passed explicitly because the literal holds a zero byte, where a plain C
    // string would end. The \x07 is the length of "1000000". Writing a size as one char works only
    // while c and the partner entry stay below 128 bytes.
    std::string expected = std::string("\x0a\x00\x12\x07", 4) + "1000000" + "\x1a" + static_cast<char>(partner.size()) + partner;
    EXPECT_EQ(Bytes(7), expected);
    EXPECT_EQ(lua_->GetTable("_G").Get<std::string>("buffer"), expected);
}

TEST_F(ChatHistoryTest, LimitsReadFlagsAndClearingAPartner) {
    Give("m1", ChatLine("one", 2));
    Give("m2", ChatLine("two", 2));
    Give("m3", ChatLine("three", 2));
    Give("other", ChatLine("to 3", 3));
    Give("plain", ChatLine("no params", std::nullopt));
    // The limits are two partners with two messages each. Partner 2 gets three lines, so m1 goes.
    // Partners stand here in the order they were first saved, 2 before 3, although 2 has the newer
    // message.
    lua_->DoStringOrThrow(R"(
        local mgr = FriendChatInfoMgr.ins
        mgr:SetChatSaveRoleAndRoleMsg(2, 2)
        mgr:ReadProtoFromLocal(7)
        mgr:SendChatInfoSave(2, 30, m1)
        mgr:SendChatInfoSave(3, 20, other)
        mgr:SendChatInfoSave(3, 21, plain)
        mgr:SendChatInfoSave(2, 31, m2)
        mgr:SendChatInfoSave(2, 32, m3)
        mgr:SendChatIsRead(3, true)
    )");
    Ref<Record> history = Decoded(7);
    RecordList& infos = history->GetList("infos");
    ASSERT_EQ(infos.Count(), 2);
    EXPECT_EQ(infos.At(0).GetList("chatList").Count(), 2);  // the oldest message went
    EXPECT_EQ(infos.At(0).GetList("chatList").Text(0), ChatLine("two", 2));
    EXPECT_TRUE(infos.At(1).GetBool("isRead"));

    // A read flag for a partner not held writes nothing.
    std::string before = Bytes(7);
    // The file stores the time of writing, so moving the clock first makes any write visible as
    // changed bytes.
    g_now += 5;
    lua_->DoStringOrThrow("FriendChatInfoMgr.ins:SendChatIsRead(99, true)");
    EXPECT_EQ(Bytes(7), before);

    // A third partner pushes out the one with the oldest message (3 at 21), keeping the order by time.
    Give("m4", ChatLine("four", 4));
    // Before this call partner 2 is at 32 and partner 3 at 21; the new partner 4 at 40 makes
    // three, one over the limit.
    lua_->DoStringOrThrow("FriendChatInfoMgr.ins:SendChatInfoSave(4, 40, m4)");
    history = Decoded(7);
    ASSERT_EQ(history->GetList("infos").Count(), 2);
    EXPECT_EQ(history->GetList("infos").At(0).GetUInt("tagetId"), 2u);
    EXPECT_EQ(history->GetList("infos").At(1).GetUInt("tagetId"), 4u);

    // Clearing partner 4 empties its list; lines about 4 elsewhere go, a line without chat parameters stays.
    lua_->DoStringOrThrow(R"(
        local mgr = FriendChatInfoMgr.ins
        mgr:SendChatInfoSave(2, 41, plain)
        mgr:SendChatInfoSave(4, 42, m4)
        mgr:ClearOldChatInfo(4)
    )");
    // Partner 2 held "two" and "three"; the plain line saved at 41 pushed out "two". Clearing
    // partner 4 then leaves "three" and the plain line, and partner 4 keeps its entry with an
    // empty list.
    history = Decoded(7);
    EXPECT_EQ(history->GetList("infos").At(1).GetList("chatList").Count(), 0);
    RecordList& kept = history->GetList("infos").At(0).GetList("chatList");
    ASSERT_EQ(kept.Count(), 2);
    EXPECT_EQ(kept.Text(1), ChatLine("no params", std::nullopt));
}

TEST_F(ChatHistoryTest, AnUnreadableStoredLineIsDroppedAndWritten) {
    Give("good", ChatLine("ok", 2));
    // The raw string hands the backslashes to Lua, whose decimal escapes make three 0xff bytes.
    // The limits of 5 leave room for both lines and the good one names partner 2, not 1, so the
    // bad line can go only because it does not decode.
    lua_->DoStringOrThrow(R"(
        local mgr = FriendChatInfoMgr.ins
        mgr:SetChatSaveRoleAndRoleMsg(5, 5)
        mgr:ReadProtoFromLocal(7)
        mgr:SendChatInfoSave(8, 1, good)
        mgr:SendChatInfoSave(8, 2, "\255\255\255")
        mgr:ClearOldChatInfoOtherSend(1)
    )");
    Ref<Record> history = Decoded(7);
    RecordList& lines = history->GetList("infos").At(0).GetList("chatList");
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Text(0), ChatLine("ok", 2));
}

TEST_F(ChatHistoryTest, CleanUpDeletesFilesStampedTenDaysAgoOrNever) {
    struct Case {
        uint32_t player;
        std::optional<int64_t> age;  // none: never stamped
        bool kept;
    };
    // 864000 seconds are 10 × 24 × 3600, exactly ten days, and already count as expired; one
    // second less is kept.
    const Case cases[] = {{1, 864000, false}, {2, 863999, true}, {3, 0, true}, {4, std::nullopt, false}};
    auto* mgr = FriendChatInfoMgr::ins();
    int64_t now = g_now;
    for (const Case& c : cases) {
        mgr->ReadProtoFromLocal(c.player);
        if (c.age) {
            // The stamp takes the clock's time, so the clock is moved back by the age before
            // writing. Player 4 skips this and is left with a file that was opened but never
            // stamped.
            g_now = now - *c.age;
            mgr->WriteProtoToLocalAndChangeLastLoginTime();
        }
    }
    // An empty file that the manager never opened has no stamp either and must go with the rest.
    ASSERT_TRUE(files::Replace(FileOf(5), std::string_view()));
    // Ages are measured from the clock at clean-up, so it has to be back at the present first,
    // whatever the last case left in it.
    g_now = now;
    lua_->DoStringOrThrow("FriendChatInfoMgr.ins:ClearOldChatInfoLastTenDayMsg()");
    for (const Case& c : cases) EXPECT_EQ(fs::exists(FileOf(c.player)), c.kept) << "player " << c.player;
    EXPECT_FALSE(fs::exists(FileOf(5)));
}

TEST_F(ChatHistoryTest, AHistoryWhoseFileWasDeletedIsWrittenAgain) {
    Give("line", ChatLine("hi", 2));
    // The new history's empty file is removed by the clean-up while the history stays open.
    lua_->DoStringOrThrow(R"(
        local mgr = FriendChatInfoMgr.ins
        mgr:ReadProtoFromLocal(7)
        mgr:ClearOldChatInfoLastTenDayMsg()
    )");
    ASSERT_FALSE(fs::exists(FileOf(7)));
    // The history is still open in memory, so saving a line has to create the file again and not
    // depend on its being there.
    lua_->DoStringOrThrow("FriendChatInfoMgr.ins:SendChatInfoSave(2, 5, line)");
    ASSERT_TRUE(fs::exists(FileOf(7)));
    EXPECT_EQ(Decoded(7)->GetList("infos").At(0).GetList("chatList").Text(0), ChatLine("hi", 2));
}

TEST_F(ChatHistoryTest, WithoutAnOpenHistoryWritesLogAndAnUnreadableFileIsReplaced) {
    // No history has been opened in this test, so both calls must log and return without making a
    // file, for player 0 either.
    lua_->DoStringOrThrow(R"(
        local mgr = FriendChatInfoMgr.ins
        mgr:SendChatInfoSave(2, 5, "x")
        mgr:WriteProtoToLocalAndChangeLastLoginTime()
    )");
    EXPECT_FALSE(fs::exists(FileOf(0)));
    EXPECT_NE(LogText().find("no chat history is open"), std::string::npos);

    // Two bytes that do not decode as a history. The read still returns them unchanged but removes
    // the file, and the following write starts a new history stamped with the current clock.
    ASSERT_TRUE(files::Replace(FileOf(9), std::string_view("\x0a\xff", 2)));
    lua_->DoStringOrThrow("raw = FriendChatInfoMgr.ins:GetLocalChatLuaByteBufferData(9, true)");
    EXPECT_EQ(lua_->GetTable("_G").Get<std::string>("raw"), std::string("\x0a\xff", 2));
    EXPECT_FALSE(fs::exists(FileOf(9)));
    lua_->DoStringOrThrow("FriendChatInfoMgr.ins:WriteProtoToLocalAndChangeLastLoginTime()");
    EXPECT_EQ(Decoded(9)->GetText("lastLoginTime"), "1000000");
}

}  // namespace

}  // namespace mavo::test
