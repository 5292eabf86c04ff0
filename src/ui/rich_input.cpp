/*
 * Switches an input between the plain visible text shown while editing and text with link markup
 * or laid-over faces. Selecting the input records its link spans and hides their markup;
 * submitting puts the markup back from those same spans, so the search must come before the
 * return. convert masks words, swaps face keys for placeholders and lays a face over each. A
 * reported change of the value removes the faces again, and removeAllFace clears faceInfo together
 * with them.
 */
#include "ui/rich_input.h"

#include <algorithm>

#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/toolkit/tulm_expand.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_input.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "services/chat_util.h"
#include "services/word_filter_logic.h"
#include "ui/while_alive.h"

namespace mavo {

void RichInput::OnStart() {
    UIInput* input = labInput.Get();
    if (!input) return;
    input->onSubmit->Add(WhileAlive(this, [this] { onInputSubmit(); }));
    input->onChange->Add(WhileAlive(this, [this] { onInputChange(); }));
    UIEventListener::Get(input->sceneObject()).host.onSelect.Add(this, &RichInput::onInputSelected);
}

std::string RichInput::text() const {
    const UIInput* input = labInput.Get();
    const UILabel* label = input ? input->label.Get() : nullptr;
    return label ? label->text() : std::string();
}

// While faces are laid the label holds placeholders, so the text kept in faceInfo is given
// instead; without faces the label's own text is the real one.
std::string RichInput::realText() const {
    if (faceInfo && faceInfo->faces && faceInfo->faces->Count() > 0) return faceInfo->oldText;
    return text();
}

void RichInput::SetContent(const std::string& content) {
    if (UIInput* input = labInput.Get()) input->SetValue(content);
}

void RichInput::onInputSelected(SceneObject*, bool selected) {
    UIInput* input = labInput.Get();
    if (!input) return;
    if (!selected) {
        // The input submits when it loses the selection, so links get their markup back.
        input->Submit();
        return;
    }
    UILabel* label = input->label.Get();
    if (label) label->SetSupportEncoding(true);
    // A label showing the default text means nothing was entered, so editing starts empty.
    // realText() has to be read before removeAllFace drops faceInfo, or the placeholders would
    // become the value.
    const bool placeholder = label && label->text() == input->defaultText;
    input->SetValue(placeholder ? std::string() : realText());
    removeAllFace();
    SearchUrlEncode();
}

void RichInput::SearchUrlEncode() {
    UIInput* input = labInput.Get();
    if (!input) return;
    encodeUrlInfos = FindUrlSpans(input->value());
    input->SetValue(HideUrlMarkup(input->value(), encodeUrlInfos));
}

// Matches by text, not by position: a visible text the player has altered is no longer found and
// stays plain. With no recorded spans the value is set back unchanged.
void RichInput::ReturnUrlEncode() {
    UIInput* input = labInput.Get();
    if (!input) return;
    input->SetValue(RestoreUrlMarkup(input->value(), encodeUrlInfos));
}

void RichInput::onInputChange() { removeAllFace(); }

void RichInput::onInputSubmit() {
    UIInput* input = labInput.Get();
    if (!input) return;
    if (UILabel* label = input->label.Get()) label->SetSupportEncoding(true);
    ReturnUrlEncode();
}

void RichInput::removeAllFace() {
    for (const Handle<Transform>& face : face_show)
        if (Transform* t = face.Get()) face_pool.Return(*t, objectPool.Get());
    face_show.clear();
    faceInfo = nullptr;
}

void RichInput::convert() {
    removeAllFace();
    UIInput* input = labInput.Get();
    UILabel* label = input ? input->label.Get() : nullptr;
    if (!label) return;
    labelText = StringFilterLogic::ins().replaceFilterWords(input->value(), true);
    label->SetSupportEncoding(true);
    const Vector2 letter = PrintedSizeWith(*label, "a");
    Ref<FaceTextInfo> found = ChatUtil::FindFaceFromText(labelText, letter.x, static_cast<float>(label->width()));
    if (!found || !found->faces || found->faces->Count() == 0) return;
    input->SetValue(found->newText);
    // Setting the value reports a change, which clears faces: the conversion's result is
    // kept from here on.
    faceInfo = found;
    // Widens the line gap by what a face needs beyond a letter: needHeight 30 over a letter 22
    // high gives 8. The spacing is set, not added to, so repeated conversions do not accumulate.
    label->SetSpacing(label->spacingX(), std::max(0, static_cast<int>(found->needHeight - letter.y)));
    const int fontSize = label->fontSize();
    for (int i = 0; i < found->faces->Count(); ++i) {
        const Ref<FaceIndexInfo>& face = (*found->faces)[i];
        if (!face || face->isIcon || !face->faceInfo) continue;  // the input draws no icons
        // The right edge of the character before the placeholder.
        const int idx = std::max(0, 2 * face->face_text_index - 1);
        const Vector3 p = TulmExpand::GetPositionAtCharacterIndex(label, idx, true);
        const float x = p.x + face->face_spaceW / 2;
        // Right edges lie at the top of their line, so the centre is half a font size down;
        // position 0 is a left edge at the bottom, so there it is half a font size up.
        const float y = idx < 1 ? p.y + static_cast<float>(fontSize / 2) : p.y - static_cast<float>(fontSize / 2);
        // Placeholders wrapped or scrolled out of the label's rectangle get no face.
        if (x < 0 || x > static_cast<float>(label->width()) || y < -static_cast<float>(label->height()) || y > 0)
            continue;
        Ref<SceneObject> object = face_pool.Take(facePrefab.Get());
        if (!object) continue;
        Transform& placed = object->transform();
        placed.SetParent(&label->transform(), false);
        face_show.emplace_back(&placed);
        if (UISpriteAnimation* animation = object->GetComponent<UISpriteAnimation>()) {
            animation->namePrefix = face->faceInfo->GetText("face_name");
            animation->RebuildSpriteList();
        }
        // A parked face kept its world position when it was returned, so its local position and
        // scale are set afresh under the label.
        placed.SetLocalPosition(Vector3(x, y, p.z));
        placed.SetLocalScale(Vector3::one());
    }
}

// The pool is shared by every RichInput, so this empties it for the others too; their next
// conversion copies the prefab.
void RichInput::OnDestroy() {
    face_pool.list.clear();
    face_show.clear();
}

}  // namespace mavo
