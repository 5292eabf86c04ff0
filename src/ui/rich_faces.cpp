#include "ui/rich_faces.h"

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

void ReplaceEvery(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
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
    for (const EncodeUrlInfo& span : spans) ReplaceEvery(value, span.realText, span.relaceText);
    return value;
}

std::string RestoreUrlMarkup(std::string value, const std::vector<EncodeUrlInfo>& spans) {
    for (const EncodeUrlInfo& span : spans) ReplaceEvery(value, span.relaceText, span.realText);
    return value;
}

}  // namespace mavo
