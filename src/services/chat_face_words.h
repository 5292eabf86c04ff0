#pragma once
// Faces and icons in chat text: the trie of face keys and what a search finds.
//
// A face key is a short text (such as "[smile]") that stands for an animated face; an icon
// span ("[icon]name[/icon]") stands for a picture. Rich labels draw them over transparent
// placeholder runs that `ChatUtil::FindFaceFromText` puts in their place.

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/collections.h"
#include "platform/runtime/object.h"
#include "services/word_filter_node.h"

namespace mavo {

class Record;

/// One face or icon found in a text.
class FaceIndexInfo final : public Object {
public:
    Ref<Record> faceInfo;       // the face's row; null for an icon
    int face_index = 0;         // its number in the text, from 0
    int face_text_index = 0;    // its index in the markup-free text, less the line breaks before it
    std::string face_url;       // an icon's picture name
    float face_spaceW = 0;      // pixels its placeholder reserves
    std::string face_key;       // the face key (may be left set for an icon)
    bool isIcon = false;
};

/// What `FindFaceFromText` made of a text.
class FaceTextInfo final : public Object {
public:
    Ref<List<Ref<FaceIndexInfo>>> faces;  // in the order found; made with the first
    float needHeight = 0;                 // the tallest face, in pixels
    std::string oldText;
    std::string newText;
};

/// The trie of every face key of the face table.
class FaceWordsUtil final : public Object {
public:
    explicit FaceWordsUtil(const Map<std::string, Ref<Record>>& faces);

    std::unique_ptr<FilterNode> treeNode;

    void RegFilterWords(const std::string& key);
    /// The earliest face key of the text (the shortest at that start), or null. A key of one
    /// character is never found: a walk tests the nodes after its first.
    Ref<FaceIndexInfo> GetFaceIndexInfo(std::u16string_view text) const;
    Ref<FaceIndexInfo> GetFaceIndexInfo(const std::string& text) const;
    /// True for an empty text or exactly one registered key.
    bool IsFaceWords(const std::string& text) const;
};

}  // namespace mavo
