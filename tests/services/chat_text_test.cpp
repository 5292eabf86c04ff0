// Chat text through the scripts' door: the forbidden-word filter, faces and icons turned
// into placeholders, tag spans and signatures, over configuration tables as the archive
// holds them; and arbitrary bytes through every text service.

#include <random>

#include "config/config_manager.h"
#include "config/records/config_schemas.h"
#include "lua_checks.h"
#include "platform/records/record.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/text.h"
#include "services/chat_util.h"
#include "services/word_filter_logic.h"
#include "services_fixture.h"

namespace mavo::test {
namespace {

// Stores filter-word and face tables as encoded bytes, then runs chat text through
// StringFilterLogic and ChatUtil, mostly from Lua and at the end with random bytes from C++. Both
// services read their table when their instance is first made, so a test stores its tables before
// it touches either one. Instances and tables are static, so the fixture drops them before and
// after every test.
struct Face {
    std::string key, name;
    int width = 0, height = 0;
};

class ChatText : public ServicesTest {
protected:
    // An instance made by an earlier test would still hold that test's words or faces, so both are
    // dropped along with the tables. The loaded script supplies the expectEq and expectError used
    // below.
    void SetUp() override {
        ServicesTest::SetUp();
        ConfigManager::datas.clear();
        ChatUtil::ResetInstance();
        StringFilterLogic::ResetInstance();
        lua_->DoStringOrThrow(testing::kLuaChecks, "checks");
    }
    void TearDown() override {
        ChatUtil::ResetInstance();
        StringFilterLogic::ResetInstance();
        ConfigManager::datas.clear();
        ServicesTest::TearDown();
    }

    /// The tables as the configuration archive holds them.
    static void FilterTable(const std::vector<std::string>& words, const std::vector<std::string>& fillers) {
        Ref<Record> table = ConfigSchemas().Get("com.zark.proto.DB_FilterWords").New();
        for (const auto& w : words) table->GetList("dataList").AddText(w);
        for (const auto& f : fillers) table->GetList("filterList").AddText(f);
        Store("FilterWords", *table);
    }
    // Rows are added in the given order with repeated keys kept, so a test can see which of two
    // equal keys wins.
    static void FaceTable(const std::vector<Face>& faces) {
        Ref<Record> table = ConfigSchemas().Get("com.zark.proto.FaceProto").New();
        table->SetText("saveTime", "2026");
        for (const Face& f : faces) {
            Record& row = table->GetList("faces").AddRecord();
            row.SetText("face_key", f.key);
            row.SetText("face_name", f.name);
            row.SetInt("face_width", f.width);
            row.SetInt("face_height", f.height);
        }
        Store("FaceListInfo", *table);
    }
    // The services get encoded bytes, as they do from the archive, so decoding is tested too. A
    // table stored after an instance was made does not reach that instance.
    static void Store(const std::string& name, const Record& table) {
        std::string bytes = table.Encode();
        ConfigManager::datas[name] = Bytes(bytes.begin(), bytes.end());
    }
    void Lua(const std::string& code) { testing::RunLuaChecked(*lua_, code); }
};

TEST_F(ChatText, FilterMasksTheLongestWordFromEveryStart) {
    // Every character of a filler entry counts as a break-in by itself: " _" allows a space or an
    // underscore, which is why "f_o o.l" is still found as "fool".
    FilterTable({"ab", "abcd", "bad", "evil", "fool"}, {".", " _"});
    // In "abcx" the search follows "abcd" as far as "abc", finds no end there and falls back to
    // "ab", the last complete word, giving "**cx". Break-in characters are passed over while
    // matching but are not masked. The second check ties the two methods together: a word is
    // reported exactly when masking changes the text.
    Lua(R"lua(
        local filter = StringFilterLogic.ins
        for _, case in ipairs({
            {"abcx", "**cx", "the longest complete word, then on after it"},
            {"abcd!", "****!", "the longer word"},
            {"badevil", "*******", "words side by side"},
            {"b.ad", "*.**", "a break-in character inside a word stays"},
            {"f_o o.l", "*_* *.*", "several break-ins"},
            {"bad or bad", "*** or ***", "one masking step takes every occurrence"},
            {"nothing here", "nothing here", "clean text"},
            {"", "", "empty text"},
        }) do
            expectEq(case[2], filter:replaceFilterWords(case[1], false), case[3])
            expectEq(case[1] ~= case[2], filter:containsFilterWords(case[1], false), case[3])
        end
        expectEq(false, filter:containsFilterWords(nil, false), "no text")
        expectEq(5, filter.filterWords.dataList.Count, "the table read")
    )lua");
    EXPECT_NE(LogText().find("Debug gc StringFilterLogic old: "), std::string::npos);
    EXPECT_NE(LogText().find("NodeCount: "), std::string::npos);
}

TEST_F(ChatText, AWordInsideAnUnfinishedLongerWordAtTheEndIsFound) {
    FilterTable({"abcd", "bc"}, {});
    // From "a" the search follows "abcd" and runs out of text without a complete word. It must
    // then start again at "b", where "bc" is complete; moving on past the letters already read
    // would miss it. With the full "abcd" the longer word wins from the first start.
    Lua(R"lua(
        local filter = StringFilterLogic.ins
        expectEq("a**", filter:replaceFilterWords("abc", false), "at the end of the text")
        expectEq("a**x", filter:replaceFilterWords("abcx", false), "before another letter")
        expectEq(true, filter:containsFilterWords("zabc", false))
        expectEq("****", filter:replaceFilterWords("abcd", false))
    )lua");
}

TEST_F(ChatText, RichTextSkipsTagsButNotTheColourEnd) {
    // The colour end "[-]" is itself put in the word list, so the test can show that it is
    // examined as text even when rich text is on, while "[bad]" is skipped as a tag.
    FilterTable({"bad", "[-]"}, {});
    Lua(R"lua(
        local filter = StringFilterLogic.ins
        expectEq(false, filter:containsFilterWords("[bad]ok", true), "a colour tag is not examined")
        expectEq(true, filter:containsFilterWords("[bad]ok", false), "as plain text it is")
        expectEq("[bad]x***", filter:replaceFilterWords("[bad]x[-]", true), "the colour end is text")
        filter:insertFilterWords({"ok"}, {"~"})
        expectEq("[bad]**", filter:replaceFilterWords("[bad]ok", true), "an added word")
        expectEq("*~*", filter:replaceFilterWords("o~k", false), "an added break-in")
    )lua");
}

TEST_F(ChatText, SignaturesDigestSortedPairsAndTheKey) {
    // The pairs come in as b, a but are joined in key order as key and value, with the secret key
    // last: "a1b2K". A key given twice has no single order, so it raises an error.
    std::string expected = crypto::Md5Hex(std::string_view("a1b2K"));
    Lua(R"lua(
        expectEq(")lua" + expected + R"lua(", StringFilterLogic.GenSignature("K", {{"b", "2"}, {"a", "1"}}))
        expectError("given twice", StringFilterLogic.GenSignature, "K", {{"a", "1"}, {"a", "2"}})
    )lua");
}

TEST_F(ChatText, TagsAreStrippedAndTheirSpansReported) {
    // A span maps the index of a tag's first character to the index just past its last. In
    // "[b]x[-][ff00ff]y[url=q]" the style tag covers 0 to 2 and ends at 3, the colour tag starts
    // at 7 and ends at 15, and the link starts at 16 and ends at 23. Unknown tags such as
    // "[smile]" and "[x]" are left in the text.
    Lua(R"lua(
        -- The style pattern's optional escape is a backslash, so "[/b]" and "[/sub]" stay.
        expectEq("red bold[/b] link s[/sub] [smile] [x]",
                 ChatUtil.ReplaceAllRichTag("[ff0000]red[-] [b]bold[/b] [url=a]link[/url] [sub]s[/sub] [smile] [x]"))
        local spans = ChatUtil.GetRichTagIndexs("[b]x[-][ff00ff]y[url=q]")
        expectEq(3, spans:get_Item(0), "style tag")
        expectEq(15, spans:get_Item(7), "colour tag")
        expectEq(23, spans:get_Item(16), "link tag")
        expectEq(3, spans.Count, "the colour end is no span")
        local starts, ends = ChatUtil.GetRichTagIndexsToList("[url=x]a[u]")
        expectEq(2, starts.Count, "spans in the order recorded: styles before links")
        expectEq(8, starts[0]) expectEq(11, ends[0]) expectEq(0, starts[1]) expectEq(7, ends[1])
        expectEq(true, ChatUtil.regUrlAll:IsMatch("[url=1]go[/url]"))
    )lua");
}

TEST_F(ChatText, FacesAndIconsBecomeTransparentPlaceholders) {
    // The repeated "[smile]" row is logged and the first one is used, as its width of 40 below
    // shows. "x" is there to prove that a one-letter key does not turn ordinary letters into
    // faces.
    FaceTable({{"[smile]", "Smile", 40, 30}, {"[cry]", "Cry", 20, 50}, {"[smile]", "Again", 1, 1}, {"x", "Letter", 9, 9}});
    // Making the instance here reads the table, so the message about the repeated key is in the
    // log before the next line looks for it.
    ChatUtil::instance();
    EXPECT_NE(LogText().find("[ChatUtil regionFaceInfo] repeate region face key : [smile]"), std::string::npos);
    // At size 20 one placeholder letter stands for 20 units, so the 40-wide smile becomes "aa" and
    // the 20-wide cry "a". An icon needs 20 + 6 = 26, which rounds up to two letters, or 40. The
    // needed height is that of the tallest item: 50 from 30 and 50. Icons come first in the faces
    // list, but newText keeps the order of the text. With a line width of 30 the 40-wide smile
    // does not fit, so a line break goes before it.
    Lua(R"lua(
        expectEq(nil, ChatUtil.FindFaceFromText("plain x text", 20, 500), "no face, and one-letter keys are never found")
        local info = ChatUtil.FindFaceFromText("a[smile]b[cry]", 20, 500)
        expectEq("a[00000000]aa[-]b[00000000]a[-]", info.newText)
        expectEq("a[smile]b[cry]", info.oldText)
        expectEq(50, info.needHeight)
        expectEq(2, info.faces.Count)
        local smile, cry = info.faces[0], info.faces[1]
        expectEq("[smile]", smile.face_key) expectEq(1, smile.face_text_index) expectEq(40, smile.face_spaceW)
        expectEq(40, smile.faceInfo.face_width) expectEq(0, smile.face_index)
        expectEq(1, cry.face_index) expectEq(20, cry.face_spaceW)

        local icons = ChatUtil.FindFaceFromText("[cry][icon]abc[/icon]", 20, 500)
        local icon = icons.faces[0]
        expectEq(true, icon.isIcon, "an icon goes before an earlier face")
        expectEq("abc", icon.face_url) expectEq(nil, icon.faceInfo) expectEq(5, icon.face_text_index)
        expectEq(40, icon.face_spaceW, "size + 6 rounded up to whole letters")
        expectEq(50, icons.needHeight, "the crying face is the taller")
        expectEq(26, ChatUtil.FindFaceFromText("[icon]abc[/icon]", 20, 500).needHeight, "an icon is size + 6 high")
        expectEq("[00000000]a[-][00000000]aa[-]", icons.newText)

        local wrapped = ChatUtil.FindFaceFromText("[smile]", 20, 30)
        expectEq("\n[00000000]aa[-]", wrapped.newText, "a face past the line width starts a line")

        expectEq("[smile]", ChatUtil.GetKeyFromName("Smile"))
        expectEq(nil, ChatUtil.GetKeyFromName("Nobody"))
        expectEq(false, ChatUtil.CheckIsBigEmoji("[smile]"), "no closing tag")
        expectEq(true, ChatUtil.CheckIsBigEmoji("[smile][/b]"))
        expectEq(4, ChatUtil.GetChatFaces().Count, "the table's rows, the repeated one too")
        local made = com.zark.proto.FaceInfoProto.New()
        made.face_key = "[new]"
        expectEq("", made.face_name) expectEq("com.zark.proto.FaceInfoProto", made.Type.FullName)
    )lua");
}

TEST_F(ChatText, PlaceholdersSurviveLineBreaksPatternKeysAndNoFontSize) {
    // "(+)*" and "[/1]" hold characters with a meaning in patterns, so a key used unescaped in a
    // search would match the wrong text or fail to compile.
    FaceTable({{"[ok]", "Ok", 16, 16}, {"(+)*", "Plus", 16, 16}, {"[/1]", "One", 16, 16}});
    ChatUtil::instance();
    // Breaks around a face are removed and its index moves back with them. In the second case
    // "[/1]" starts at 4 and five breaks are counted, the one after it included, which gives -1,
    // so users of face_text_index must expect a negative value. At font size 0 the placeholder is
    // an empty colour span of width 0, but the face is still listed.
    Lua(R"lua(
        -- Each break taken away moves the rest of the text forward, and the first one left is
        -- tested again: a break just after the face may count as one before it.
        for _, case in ipairs({{"x\n\n[ok]\n\n\n", 1}, {"\n\n\n\n[/1]\n", -1}, {"\n[ok]", 0}, {"[ok]\n", 0},
                               {"ab[ok]", 2}}) do
            local found = ChatUtil.FindFaceFromText(case[1], 16, 500)
            expectEq(case[2], found.faces[0].face_text_index, case[1])
        end
        local plus = ChatUtil.FindFaceFromText("a(+)*b(+)*", 16, 500)
        expectEq("a[00000000]a[-]b[00000000]a[-]", plus.newText, "a key with pattern characters, literally")
        local flat = ChatUtil.FindFaceFromText("[ok][icon]p[/icon]", 0, 500)
        expectEq("[00000000][-][00000000][-]", flat.newText, "no letters at font size 0")
        expectEq(0, flat.faces[0].face_spaceW)
    )lua");
}

TEST_F(ChatText, MissingTablesRaiseTheirNames) {
    Lua(R"lua(
        expectError("db error FilterWords", function() return StringFilterLogic.ins end)
    )lua");
    // The fixture cleared the tables, so the instance cannot be built. The flag has to stay false
    // after the exception, or callers would take the failed build for a usable instance.
    EXPECT_THROW(ChatUtil::instance(), std::exception);
    EXPECT_FALSE(ChatUtil::isInstance);
}

TEST_F(ChatText, AnyBytesAreSafeChatText) {
    // One word and one break-in are multi-byte characters, so matching is also tried on text whose
    // characters and bytes do not line up.
    FilterTable({"ab", "abcd", "\xe5\x9d\x8f", "bc"}, {".", "\xe3\x80\x80"});
    FaceTable({{"[a]", "A", 16, 16}, {"ab", "B", 30, 10}});
    ChatUtil::instance();
    StringFilterLogic& filter = StringFilterLogic::ins();
    // The seed is fixed and the numbers are used through plain remainders, so a failing round
    // comes up again on every run and platform.
    std::mt19937 random(20261229);
    // The letters are those of the words, tags and break-ins, which makes matches and half-written
    // tags frequent. Multi-byte characters are picked one byte at a time, so most of them come out
    // broken.
    const std::string alphabet = "ab.cd[]/-=ulicon0f\n\xe5\x9d\x8f\xe3\x80\x80\xff\xc3";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            // About one byte in eight is drawn from all 256 values, zero included; the rest come
            // from the alphabet.
            text += random() % 8 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        bool rich = random() % 2 == 0;
        std::string masked = filter.replaceFilterWords(text, rich);
        // With no word found, masking must give back the very same bytes, even where the text is
        // not valid UTF-8.
        if (!filter.containsFilterWords(text, rich)) {
            EXPECT_EQ(masked, text);
        }
        // Lengths are compared in UTF-16 units and not bytes, because a masked three-byte
        // character becomes a single star.
        EXPECT_EQ(text::ToUtf16(masked).size(), text::ToUtf16(text).size()) << "masking keeps the length";
        // The other direction of the check above: text that comes back unchanged must not hold a
        // word.
        EXPECT_FALSE(filter.containsFilterWords(masked, rich) && masked == text);
        // The results of these two calls are not compared; an exception from either would fail the
        // test.
        ChatUtil::ReplaceAllRichTag(text);
        ChatUtil::GetRichTagIndexs(text::ToUtf16(text));
        // The font size is 0, 8 or 16, so the case without placeholder letters is met often, and
        // the narrow width of 60 brings in line wrapping. A null result means that no face was
        // found, so a result that exists must list at least one.
        Ref<FaceTextInfo> faces = ChatUtil::FindFaceFromText(text, static_cast<float>(random() % 3) * 8, 60);
        if (faces) {
            EXPECT_GT(faces->faces->Count(), 0);
        }
    }
}

}  // namespace
}  // namespace mavo::test
