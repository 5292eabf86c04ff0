/*
 * Replaces the face keys and icon spans of a label's text by placeholders and lays a sprite object
 * over each. SetContent and OnStart both end in convert, which first parks the faces of the
 * previous run, then measures, rewrites the text and places new ones. faceInfo keeps the text from
 * before the rewrite, which is why it must be read before ClearFace drops it.
 */
#include "ui/rich_label.h"

#include <algorithm>

#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/toolkit/tulm_expand.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "services/chat_util.h"
#include "ui/ui_atlas_help.h"

namespace mavo {

std::string RichLabel::text() const {
    const UILabel* l = label.Get();
    return l ? l->text() : std::string();
}

void RichLabel::SetText(const Value& value) { SetContent(value.IsNull() ? std::string() : value.ToString()); }

std::string RichLabel::realText() const {
    if (faceInfo && faceInfo->faces && faceInfo->faces->Count() > 0) return faceInfo->oldText;
    return text();
}

void RichLabel::SetContent(const std::string& content) {
    if (UILabel* l = label.Get()) l->SetText(content);
    convert();
}

// Parks the faces but leaves the label's text alone, placeholders included; HideFace is the
// variant that also puts the earlier text back.
void RichLabel::ClearFace() {
    for (const Handle<Transform>& face : face_show)
        if (Transform* t = face.Get()) face_pool.Return(*t, objectPool.Get());
    face_show.clear();
    faceInfo = nullptr;
}

void RichLabel::HideFace() {
    if (faceInfo)
        if (UILabel* l = label.Get()) l->SetText(faceInfo->oldText);
    ClearFace();
}

// The depth is kept as well as applied, because convert gives it to faces laid later.
void RichLabel::SetDepth(int depth) {
    m_depth = depth;
    for (const Handle<Transform>& face : face_show)
        if (Transform* t = face.Get())
            if (UISprite* sprite = t->sceneObject().GetComponent<UISprite>()) sprite->SetDepth(depth);
    if (UILabel* l = label.Get()) l->SetDepth(depth);
}

// Parses whatever the label shows now, so a label already converted needs its earlier text back
// first; otherwise the placeholders would be read and the face keys lost.
void RichLabel::convert() {
    ClearFace();
    UILabel* l = label.Get();
    if (!l) return;
    labelText = l->text();
    const Vector2 letter = PrintedSizeWith(*l, "a");
    Ref<FaceTextInfo> found =
        ChatUtil::FindFaceFromText(labelText, static_cast<float>(static_cast<int>(letter.x)), static_cast<float>(l->width()));
    if (!found || !found->faces || found->faces->Count() == 0) return;
    faceInfo = found;
    l->SetText(found->newText);
    l->UpdateTextSettings();
    if (l->maxLineCount() != 1) {
        // With an own spacing of 4, needHeight 30 and a letter 22 high, the spacing becomes 12,
        // and a second conversion gives 12 again, not 20.
        if (ownSpacingY_ < 0) ownSpacingY_ = l->spacingY();
        const int extra = std::max(0, static_cast<int>(found->needHeight) - static_cast<int>(letter.y));
        l->SetSpacing(l->spacingX(), ownSpacingY_ + extra);
    }
    const Vector2 pivot = l->pivotOffset();
    const int fontSize = l->fontSize();
    for (int i = 0; i < found->faces->Count(); ++i) {
        const Ref<FaceIndexInfo>& face = (*found->faces)[i];
        if (!face) continue;
        // Two printed positions per visible character: 2k is the left edge of character k.
        const int idx = std::max(0, 2 * face->face_text_index);
        const Vector3 p = TulmExpand::GetPositionAtCharacterIndex(l, idx, true);
        if (idx >= 1 && p.x == 0 && p.y == 0) continue;  // the character was not printed
        Ref<SceneObject> object = face_pool.Take(facePrefab.Get());
        if (!object) continue;
        object->SetName("face_" + std::to_string(i) + " : " + std::to_string(idx));
        Transform& placed = object->transform();
        placed.SetParent(&l->transform(), false);
        placed.SetLocalRotation(Quaternion::identity());
        face_show.emplace_back(&placed);
        UISprite* sprite = object->GetComponent<UISprite>();
        UISpriteAnimation* animation = object->GetComponent<UISpriteAnimation>();
        if (sprite) sprite->SetDepth(m_depth);
        if (face->isIcon) {
            if (sprite) {
                UIAtlasHelp::SetItemIcon(sprite, face->face_url);
                sprite->SetDimensions(fontSize + 10, fontSize + 10);
            }
            // The animation would drive the sprite of an icon, so it is switched off here; the
            // face branch switches it on again because a pooled object may have served as an icon
            // before.
            if (animation) animation->SetEnabled(false);
        } else if (face->faceInfo) {
            const std::string name = face->faceInfo->GetText("face_name");
            if (sprite) {
                // The order matters: the sprite name decides the natural size, MakePixelPerfect
                // restores it, and only then is it scaled. Without the restore a reused face would
                // be scaled again on each use.
                sprite->SetSpriteName(name + "1");
                sprite->MakePixelPerfect();
                sprite->SetDimensions(static_cast<int>(scaleSize * static_cast<float>(sprite->width())),
                                      static_cast<int>(scaleSize * static_cast<float>(sprite->height())));
            }
            if (animation) {
                animation->namePrefix = name;
                animation->RebuildSpriteList();
                animation->SetEnabled(true);
            }
        }
        // Turns a position measured from the label's top into one measured from its pivot. With
        // p.y -22, font size 20, pivot.y 0.5 and height 40 this is -22 + 10 + 20 = 8.
        float y = p.y + static_cast<float>(fontSize / 2) + (1 - pivot.y) * static_cast<float>(l->height());
        if (face->isIcon) {
            y += 3;
        } else if (y > 0) {
            // Keeps a face at least needHeight / 2 - 6 away from the pivot's height, on the side
            // it is on: for needHeight 30, 8 becomes 9 and -4 becomes -9.
            y = std::max(y, found->needHeight / 2 - 6);
        } else {
            y = std::min(y, -found->needHeight / 2 + 6);
        }
        // Centres the face on its placeholder run: left edge 50, run width 24, pivot.x 0.5 and
        // label width 200 give 50 + 12 - 100 = -38.
        const float x = p.x + face->face_spaceW / 2 - pivot.x * static_cast<float>(l->width());
        placed.SetLocalPosition(Vector3(x, y, 0));
        placed.SetLocalScale(Vector3::one());
    }
}

// Content set before the start may already be converted; its earlier text goes back so that
// convert finds the face keys again.
void RichLabel::OnStart() {
    if (faceInfo)
        if (UILabel* l = label.Get()) l->SetText(faceInfo->oldText);
    convert();
}

void RichLabel::OnDestroy() {
    face_pool.list.clear();
    face_show.clear();
}

}  // namespace mavo
