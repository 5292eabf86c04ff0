#include "ui/rich_faces.h"

#include <map>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_text.h"
#include "platform/records/record.h"
#include "services/chat_util.h"

namespace mavo {

Ref<SceneObject> RichFacePool::Take(const SceneObject* facePrefab) {
    if (!list.empty()) {
        Transform* head = list.front().Get();
        if (head && head->sceneObject().activeSelf()) {
            list.erase(list.begin());
            return Ref<SceneObject>(&head->sceneObject());
        }
    }
    if (!facePrefab) return {};
    return Instantiate(*facePrefab);
}

void RichFacePool::Return(Transform& face, Transform* pool) {
    face.SetParent(pool, true);
    list.emplace_back(&face);
}

Vector2 PrintedSizeWith(UILabel& label, std::string_view text) {
    label.UpdateTextSettings();
    const std::u16string wide = text::ToUtf16(text);
    UIText::Prepare(wide);
    return UIText::CalculatePrintedSize(wide);
}

namespace {

using Swap = std::pair<const std::string*, const std::string*>;

// Replaces, in one pass from the left, every occurrence of an entry's `from` by its `to`.
// Text that a replacement put in is never searched again, so no entry rewrites what another
// has just restored (a link's markup holds its own visible text). Where several entries match
// at one place the longest `from` wins; entries that share a `from` are used in turn, the
// last of them for every occurrence after.
std::string ReplaceInOnePass(const std::string& value, const std::vector<Swap>& entries) {
    std::map<std::string, size_t> turns;
    std::string out;
    out.reserve(value.size());
    size_t at = 0;
    while (at < value.size()) {
        const std::string* best = nullptr;
        for (const auto& [from, to] : entries) {
            if (from->empty() || (best && from->size() <= best->size())) continue;
            if (value.compare(at, from->size(), *from) == 0) best = from;
        }
        if (!best) {
            out += value[at++];
            continue;
        }
        std::vector<const std::string*> choices;
        for (const auto& [from, to] : entries)
            if (*from == *best) choices.push_back(to);
        size_t& turn = turns[*best];
        out += *choices[std::min(turn, choices.size() - 1)];
        ++turn;
        at += best->size();
    }
    return out;
}

}  // namespace

std::vector<EncodeUrlInfo> FindUrlSpans(const std::string& value) {
    std::vector<EncodeUrlInfo> spans;
    const std::u16string text = text::ToUtf16(value);
    ChatUtil::regUrlAll->ForEach(text, [&](const ChatPattern::Match& m) {
        const std::string span = text::ToUtf8(std::u16string_view(text).substr(m.index, m.length));
        EncodeUrlInfo info{span, ChatUtil::ReplaceAllRichTag(span)};
        if (!info.relaceText.empty()) spans.push_back(std::move(info));
    });
    return spans;
}

std::string HideUrlMarkup(std::string value, const std::vector<EncodeUrlInfo>& spans) {
    std::vector<Swap> entries;
    for (const EncodeUrlInfo& span : spans) entries.emplace_back(&span.realText, &span.relaceText);
    return ReplaceInOnePass(value, entries);
}

std::string RestoreUrlMarkup(std::string value, const std::vector<EncodeUrlInfo>& spans) {
    std::vector<Swap> entries;
    for (const EncodeUrlInfo& span : spans) entries.emplace_back(&span.relaceText, &span.realText);
    return ReplaceInOnePass(value, entries);
}

}  // namespace mavo
