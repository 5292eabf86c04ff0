#pragma once
// `ChatUtil`: the text services of chat and input texts. It holds the face table (from the
// configuration table "FaceListInfo") and the markup patterns of the UI toolkit, strips
// markup, reports where tags lie, and puts transparent placeholder runs in place of faces and
// icons so that a rich label can draw pictures over them. Indices count UTF-16 units.

#include <string>
#include <string_view>

#include "platform/runtime/collections.h"
#include "platform/runtime/object.h"
#include "services/chat_face_words.h"
#include "services/chat_pattern.h"
#include "services/word_filter.h"

namespace mavo {

class Record;
class RecordList;

class ChatUtil {
public:
    // The face table, filled by `instance`.
    static inline Ref<Map<std::string, Ref<Record>>> chatInfo = Make<Map<std::string, Ref<Record>>>();
    static inline Ref<Record> faceProto;
    static inline bool isInstance = false;
    static inline Ref<FaceWordsUtil> faceWordsUtil;

    static inline std::string CHNAGE_ROL = "\n";
    static inline Ref<ChatPattern> regN = Make<ChatPattern>("\n");

    // The markup patterns: the text as written, and the pattern compiled from it at start.
    // Writing a text later leaves its compiled pattern as it was.
    static inline std::string strColor = R"(\[[0-9,a-f,A-F]{2,10}\])";
    static inline std::string strEnd = R"(\[-\])";
    static inline std::string strSingle = R"(\[\\{0,1}[b,B,i,I,u,U,s,S,c,C]\])";
    static inline std::string strSubp = R"(\[\\{0,1}[s,S][u,U][p,P,b,B]])";
    static inline std::string strUrl = R"(\[[u,U][r,R][l,L][^\]]*\])";
    static inline std::string strUrlEnd = R"(\[/[u,U][r,R][l,L][^\]]*\])";
    static inline std::string strUrlAll = R"(\[[u,U][r,R][l,L][^\]]*\].*?\[/[u,U][r,R][l,L][^\]]*\])";
    static inline std::string strEquip = R"(\{\[.*?\]\})";
    static inline std::string strFace = R"(\[.*?\])";
    static inline std::string strIcon = R"(\[[i,I][c,C][o,O][n,N][^\]]*\].*?\[/[i,I][c,C][o,O][n,N][^\]]*\])";
    static inline Ref<ChatPattern> regColor = Make<ChatPattern>(strColor);
    static inline Ref<ChatPattern> regEnd = Make<ChatPattern>(strEnd);
    static inline Ref<ChatPattern> regSingle = Make<ChatPattern>(strSingle);
    static inline Ref<ChatPattern> regSubp = Make<ChatPattern>(strSubp);
    static inline Ref<ChatPattern> regUrl = Make<ChatPattern>(strUrl);
    static inline Ref<ChatPattern> regUrlEnd = Make<ChatPattern>(strUrlEnd);
    static inline Ref<ChatPattern> regUrlAll = Make<ChatPattern>(strUrlAll);
    static inline Ref<ChatPattern> regEquip = Make<ChatPattern>(strEquip);
    static inline Ref<ChatPattern> regFace = Make<ChatPattern>(strFace);
    static inline Ref<ChatPattern> regIcon = Make<ChatPattern>(strIcon);

    /// The tag spans of the last `GetRichTagIndexs` call: start to the index after the tag.
    static inline Ref<TagSpans> helpDic = Make<TagSpans>();

    /// Once per run: the face table and its key trie. A missing table raises "db error".
    static void instance();
    /// Forgets the face table (tests).
    static void ResetInstance();

    /// The table's faces, or null before `instance`.
    static RecordList* GetChatFaces();
    /// The key of the first face (table order) with this display name, or null.
    static Value GetKeyFromName(const std::string& faceName);
    /// The text without colour, style, sub/sup and link tags (faces, icons and other
    /// brackets stay).
    static std::string ReplaceAllRichTag(const std::string& text);
    static std::u16string ReplaceAllRichTag(std::u16string_view text);
    /// The tag spans of the text in `helpDic` (refilled by each call).
    static TagSpans& GetRichTagIndexs(std::u16string_view text);
    static Ref<TagSpans> GetRichTagIndexs(const std::string& text);
    /// The same spans as two lists, in the order first recorded.
    static void GetRichTagIndexsToList(const std::string& text, Ref<List<int>>& starts, Ref<List<int>>& ends);
    /// Faces and icons replaced by placeholders for a font of `size` pixels and lines of
    /// `lineWidth` pixels; null when the text holds neither.
    static Ref<FaceTextInfo> FindFaceFromText(const std::string& text, float size, float lineWidth);
    /// Whether the text has "[/" and at least one face key of the table.
    static bool CheckIsBigEmoji(const std::string& text);

    /// "[" and "]" escaped, as a face key would be written into a pattern.
    static std::string GetRegKey(const std::string& str);
    /// The line breaks of `text` before `untilIndex`.
    static int checkChangeRolNum(std::u16string_view text, int untilIndex);
    /// The first face or icon of the text; an icon wins over an earlier face.
    static Ref<FaceIndexInfo> GetOneFace(std::u16string_view text);
};

}  // namespace mavo
