/*
 * Loads the face table once, then serves markup stripping, tag positions and face search from it
 * and from the shared patterns. `FindFaceFromText` is the main path: it strips the tags, asks
 * `GetOneFace` for one face or icon at a time, and swaps each for a placeholder in both the marked
 * and the stripped text until none is left. Without a call to `instance` first, icons are still
 * found but faces are not.
 */
#include "services/chat_util.h"

#include <cmath>

#include "config/config_manager.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_text.h"

namespace mavo {

namespace {

/// The first occurrence of `key` replaced by `replacement`, literally.
std::u16string ReplaceFirstLiteral(std::u16string_view text, std::u16string_view key, std::u16string_view replacement) {
    std::u16string out(text);
    if (key.empty()) return out;
    if (size_t at = out.find(key); at != std::u16string::npos) out.replace(at, key.size(), replacement);
    return out;
}

/// Printed width of `text[from, to)` with the UI toolkit's current text settings.
float PrintedWidth(std::u16string_view text, int from, int to) {
    // The bounds are forced into the text and into order, so a `from` beyond `to` measures an
    // empty text: from 12 to 8 becomes 12 to 12.
    int length = static_cast<int>(text.size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    return UIText::CalculatePrintedSize(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from))).x;
}

}  // namespace

// The flag is set last, so a table read that throws leaves it false and the next call tries again.
// The map and the record list share the rows. When a key occurs twice, the first row wins and the
// later one is only logged.
void ChatUtil::instance() {
    if (isInstance) return;
    faceProto = ConfigManager::ReadDBData("com.zark.proto.FaceProto", "FaceListInfo");
    chatInfo->Clear();
    const RecordList& faces = faceProto->GetList("faces");
    for (int i = 0; i < faces.Count(); ++i) {
        Record& face = faces.At(i);
        const std::string& key = face.GetText("face_key");
        if (chatInfo->Contains(key)) {
            Log::Warning("[ChatUtil regionFaceInfo] repeate region face key : " + key);
            continue;
        }
        chatInfo->Set(key, Ref<Record>(&face));
    }
    faceWordsUtil = Make<FaceWordsUtil>(*chatInfo);
    isInstance = true;
}

void ChatUtil::ResetInstance() {
    isInstance = false;
    faceProto.Reset();
    faceWordsUtil.Reset();
    chatInfo->Clear();
}

RecordList* ChatUtil::GetChatFaces() { return faceProto ? &faceProto->GetList("faces") : nullptr; }

Value ChatUtil::GetKeyFromName(const std::string& faceName) {
    for (const Ref<Record>& face : chatInfo->Values()) {
        if (face->GetText("face_name") == faceName) return Value(face->GetText("face_key"));
    }
    return Value();
}

std::u16string ChatUtil::ReplaceAllRichTag(std::u16string_view text) {
    std::u16string out(text);
    // Each pattern works on what the previous one left. "[ff0000]Hi[-]" loses its colour tag in
    // the first pass and "[-]" in the second, which leaves "Hi".
    for (const Ref<ChatPattern>* pattern : {&regColor, &regEnd, &regSingle, &regSubp, &regUrl, &regUrlEnd}) {
        out = (*pattern)->ReplaceAll(out, u"");
    }
    return out;
}

std::string ChatUtil::ReplaceAllRichTag(const std::string& text) {
    return text::ToUtf8(ReplaceAllRichTag(text::ToUtf16(text)));
}

// Positions refer to the text as passed in, tags included: "[b]x" records 0 to 3. "[-]" is not
// among these patterns, so it gets no span here.
TagSpans& ChatUtil::GetRichTagIndexs(std::u16string_view text) {
    helpDic->Clear();
    for (const Ref<ChatPattern>* pattern : {&regColor, &regSingle, &regSubp, &regUrl, &regUrlEnd}) {
        (*pattern)->ForEach(text, [](ChatPattern::Match m) { helpDic->Set(m.index, m.index + m.length); });
    }
    return *helpDic;
}

Ref<TagSpans> ChatUtil::GetRichTagIndexs(const std::string& text) {
    GetRichTagIndexs(text::ToUtf16(text));
    return helpDic;
}

void ChatUtil::GetRichTagIndexsToList(const std::string& text, Ref<List<int>>& starts, Ref<List<int>>& ends) {
    TagSpans& spans = GetRichTagIndexs(text::ToUtf16(text));
    starts = Make<List<int>>();
    ends = Make<List<int>>();
    for (int start : spans.Keys()) {
        starts->Add(start);
        ends->Add(spans.At(start));
    }
}

// The search for "[/" is a cheap first test that spares most texts the walk over the keys. Empty
// keys are skipped because an empty text is found in every text.
bool ChatUtil::CheckIsBigEmoji(const std::string& text) {
    if (text.find("[/") == std::string::npos) return false;
    for (const std::string& key : chatInfo->Keys()) {
        if (!key.empty() && text.find(key) != std::string::npos) return true;
    }
    return false;
}

std::string ChatUtil::GetRegKey(const std::string& str) { return text::ReplaceAll(text::ReplaceAll(str, "[", "\\["), "]", "\\]"); }

int ChatUtil::checkChangeRolNum(std::u16string_view text, int untilIndex) {
    // Breaks are taken away from the front one by one while the first one left stands before
    // `untilIndex` in the shortened text, so a break just after the face may count as well.
    // The k-th break of the text stands at its position less k once the earlier ones are gone.
    int count = 0;
    // For "a\nb\nc" and `untilIndex` 3, the breaks stand at 1 and 3. The first counts as 1, the
    // second as 3 - 1 = 2, both below 3, so the result is 2.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n') continue;
        if (static_cast<int>(i) - count >= untilIndex) break;
        ++count;
    }
    return count;
}

Ref<FaceIndexInfo> ChatUtil::GetOneFace(std::u16string_view text) {
    Ref<FaceIndexInfo> found = faceWordsUtil ? faceWordsUtil->GetFaceIndexInfo(text) : Ref<FaceIndexInfo>();
    if (found) {
        // The trie knows only keys, so the row comes from the map; it stays null if the map lacks
        // the key.
        Ref<Record>* face = chatInfo->Find(found->face_key);
        found->faceInfo = face ? *face : Ref<Record>();
    }
    ChatPattern::Match icon = regIcon->Find(text);
    if (icon.Success() && icon.length >= 1) {
        if (!found) found = Make<FaceIndexInfo>();
        found->faceInfo.Reset();
        found->face_text_index = icon.index;
        found->isIcon = true;
        // "[icon]" before the name, "[/icon]" after it.
        int nameLength = std::max(0, icon.length - 13);
        // "[icon]cat[/icon]" has 16 units, so the name has 16 - 13 = 3 of them and starts 6 after
        // the match.
        found->face_url = text::ToUtf8(text.substr(static_cast<size_t>(icon.index + 6), static_cast<size_t>(nameLength)));
    }
    return found;
}

Ref<FaceTextInfo> ChatUtil::FindFaceFromText(const std::string& text, float size, float lineWidth) {
    auto result = Make<FaceTextInfo>();
    result->oldText = text;
    std::u16string marked = text::ToUtf16(text);
    std::u16string input = ReplaceAllRichTag(marked);
    int count = 0;
    int lineStart = 0;
    // Every face found is replaced, so the markup-free text holds no more faces than units.
    const size_t bound = input.size();
    // The bound also ends the loop if a placeholder's letters should form a face key again.
    for (Ref<FaceIndexInfo> face; count <= static_cast<int>(bound) && (face = GetOneFace(input));) {
        const bool isIcon = face->isIcon;
        const Record* row = face->faceInfo.Get();
        float height = isIcon ? size + 6 : static_cast<float>(row ? row->GetInt("face_height") : 0);
        float width = isIcon ? size + 6 : static_cast<float>(row ? row->GetInt("face_width") : 0);
        // Takes the breaks before the face off its index. In "x\n[smile]" the face stands at 2
        // with one break before it, so the index becomes 1.
        face->face_text_index -= checkChangeRolNum(input, face->face_text_index + 1);

        // A font size of zero or less leaves no room for placeholder letters.
        int letters = size > 0 ? static_cast<int>(std::ceil(width / size)) : 0;
        letters = std::max(0, letters);
        // The width is rounded up to whole letters: at size 20 an icon is 26 pixels wide, which
        // gives 2 letters and 40 reserved pixels.
        std::u16string placeholder(static_cast<size_t>(letters), u'a');
        float reserved = letters < 1 ? 0 : static_cast<float>(letters) * size;
        std::u16string markedPlaceholder = u"[00000000]" + placeholder + u"[-]";

        // Measured before the face is replaced, because the index belongs to the text as it is
        // now.
        float printed = PrintedWidth(input, lineStart, face->face_text_index);
        face->face_spaceW = reserved;
        if (isIcon) {
            marked = regIcon->ReplaceFirst(marked, markedPlaceholder);
            input = regIcon->ReplaceFirst(input, placeholder);
        } else {
            // With 180 pixels printed, 2 letters of size 20 and a line of 200, the sum 220 reaches
            // the limit, so the face moves to a new line. The break goes into the marked text
            // only; `lineStart` carries it for later measurements.
            if (printed + static_cast<float>(letters) * size >= lineWidth) {
                lineStart = face->face_text_index;
                markedPlaceholder = u"\n" + markedPlaceholder;
            }
            // The key is taken literally, whatever characters it holds.
            std::u16string key = text::ToUtf16(face->face_key);
            marked = ReplaceFirstLiteral(marked, key, markedPlaceholder);
            input = ReplaceFirstLiteral(input, key, placeholder);
        }

        face->face_index = count;
        if (!result->faces) result->faces = Make<List<Ref<FaceIndexInfo>>>();
        result->faces->Add(face);
        result->needHeight = std::max(result->needHeight, height);
        ++count;
    }
    result->newText = text::ToUtf8(marked);
    return count == 0 ? Ref<FaceTextInfo>() : result;
}

}  // namespace mavo
