/*
 * Builds a character trie from the keys of the face map at construction, then searches it: one
 * search finds where the earliest key starts in a text, the other tells whether a text is exactly
 * one key. UTF-8 input becomes UTF-16 before a walk.
 */
#include "services/chat_face_words.h"

#include "platform/records/record.h"
#include "platform/runtime/text.h"

namespace mavo {

FaceWordsUtil::FaceWordsUtil(const Map<std::string, Ref<Record>>& faces) : treeNode(std::make_unique<FilterNode>(0, nullptr)) {
    for (const std::string& key : faces.Keys()) RegFilterWords(key);
}

void FaceWordsUtil::RegFilterWords(const std::string& key) { treeNode->AddWord(text::ToUtf16(key)); }

Ref<FaceIndexInfo> FaceWordsUtil::GetFaceIndexInfo(std::u16string_view text) const {
    for (size_t i = 0; i < text.size(); ++i) {
        const FilterNode* node = treeNode->Child(text[i]);
        // With the key "[ab]" and the text "x[ab]", i = 1 enters at "[" and j runs from 2 to 4,
        // where "]" ends the key, so 1 is reported.
        for (size_t j = i + 1; node && j < text.size(); ++j) {
            node = node->Child(text[j]);
            if (node && node->isEnd) {
                auto found = Make<FaceIndexInfo>();
                found->face_text_index = static_cast<int>(i);
                found->face_key = text::ToUtf8(node->getFullWord());
                return found;
            }
        }
    }
    return {};
}

Ref<FaceIndexInfo> FaceWordsUtil::GetFaceIndexInfo(const std::string& text) const {
    return GetFaceIndexInfo(text::ToUtf16(text));
}

bool FaceWordsUtil::IsFaceWords(const std::string& text) const {
    if (text.empty()) return true;
    const FilterNode* node = treeNode.get();
    for (char16_t c : text::ToUtf16(text)) {
        node = node->Child(c);
        if (!node) return false;
    }
    return node->isEnd;
}

}  // namespace mavo
