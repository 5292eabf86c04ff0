/*
 * Shows one pop-up tip, either a text with an optional inline icon and faces or an item line with
 * its icon and name, and animates it. Content comes first, because m_typeID, which SetContent
 * resets to -1 and SetItemContent sets to a positive id, decides the motion. SetStart then pops
 * the tip in and sets the time its fade begins, ToIndex moves an item tip up and dims it or hides
 * a text tip, and LateUpdate carries out the fade. Faces are parked in a pool between uses.
 */
#include "ui/system_got_tip_item.h"

#include <algorithm>
#include <regex>

#include "assets/assets_manager.h"
#include "lua_host/lua_config_help.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/tulm_expand.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_text.h"
#include "platform/tween/tween_manager.h"
#include "ui/tip_center.h"

namespace mavo {

namespace {

// Regex matches give byte offsets, while label positions count UTF-16 units: after a single "é"
// the byte offset is 2 but the index is 1.
int Utf16Index(const std::string& text, size_t byteOffset) {
    return text::Utf16Length(std::string_view(text).substr(0, byteOffset));
}

}  // namespace

namespace {

// The printed size of a text in the label's font and settings.
Vector2 PrintedSize(UILabel& label, std::string_view text);

}  // namespace

// Compiled on the first call and kept, since building a regex for each tip would be costly.
const std::regex& SystemGotTipItem::iconReg() {
    static const std::regex pattern(iconUrl);
    return pattern;
}

const std::regex& SystemGotTipItem::iconRegEnd() {
    static const std::regex pattern(iconUrlEnd);
    return pattern;
}

// Takes the first opening and the first closing tag of the text. For "Got ", an opening tag,
// "gem", a closing tag and "!", the icon name is "gem", start is 4, and the tags with the name
// give way to PLACEHOLDER_SPACES spaces. Without a complete pair the text comes back unchanged and
// hasIcon stays false, though hasOpen may be true.
TipIconText TipIconText::Parse(const std::string& text) {
    TipIconText result;
    result.text = text;
    std::smatch open, close;
    result.hasOpen = std::regex_search(text, open, SystemGotTipItem::iconReg());
    bool hasClose = std::regex_search(text, close, SystemGotTipItem::iconRegEnd());
    if (!result.hasOpen || !hasClose) return result;
    size_t nameStart = size_t(open.position(0) + open.length(0));
    size_t nameEnd = size_t(close.position(0));
    // A closing tag before the opening one names no icon; showing one would read a
    // negative length.
    if (nameEnd < nameStart) return result;
    result.hasIcon = true;
    result.iconName = text.substr(nameStart, nameEnd - nameStart);
    result.start = Utf16Index(text, size_t(open.position(0)));
    result.text = text.substr(0, size_t(open.position(0))) +
                  std::string(SystemGotTipItem::PLACEHOLDER_SPACES, ' ') +
                  text.substr(nameEnd + size_t(close.length(0)));
    return result;
}

void SystemGotTipItem::SetAlpha(float alpha) {
    if (selfWidget) selfWidget->SetAlpha(alpha);
}

// The handles are emptied as well, so that later checks such as the one in ToIndex see no running
// tween.
void SystemGotTipItem::KillTweens() {
    for (Tween* tween : {static_cast<Tween*>(sequence.Get()), static_cast<Tween*>(posTween.Get()),
                         static_cast<Tween*>(alphaTween.Get())})
        if (tween) tween->Kill();
    sequence = nullptr;
    posTween = nullptr;
    alphaTween = nullptr;
}

// The type id of -1 marks a text tip: SetStart then only scales it, and ToIndex hides it at once.
void SystemGotTipItem::SetContent(const std::string& text) {
    m_typeID = -1;
    if (nodeItem) nodeItem->SetActive(false);
    if (!label) return;
    label->SetText(text);
    // The background grows only for wide texts: a label 400 wide gets one of 440 by 64, while at
    // 380 or less it keeps the size it has.
    if (label->width() > 380 && labelBg) labelBg->SetDimensions(label->width() + 40, 64);
    TipIconText parsed = TipIconText::Parse(text);
    if (parsed.hasIcon) {
        // Face colour codes would shift the tags: find them in the text without those codes.
        std::string source = text;
        TipFaceText faces = FindFaces(text);
        if (!faces.faces.empty()) {
            source = faces.newText;
            // Each face brings one pair of codes, so each round removes the first remaining one of
            // either kind; two faces take two rounds.
            for (size_t k = 0; k < faces.faces.size(); ++k) {
                for (std::string_view code : {"[00000000]", "[-]"})
                    if (size_t at = source.find(code); at != std::string::npos) source.erase(at, code.size());
            }
        }
        TipIconText again = TipIconText::Parse(source);
        if (again.hasIcon) PlaceIcon(again);
    } else if (icon) {
        // No complete pair of tags: no icon.
        icon->sceneObject().SetActive(false);
    }
    // Gets the first parse, not the second: its text still holds the face keys, which the second
    // has already lost to placeholders. It runs last because it sets the label's text again when
    // there are faces.
    PlaceFaces(text, parsed);
}

namespace {

// UIText measures with shared settings, so the label's own must be loaded into it before the text
// is prepared and measured.
Vector2 PrintedSize(UILabel& label, std::string_view text) {
    label.UpdateTextSettings();
    std::u16string wide = text::ToUtf16(text);
    UIText::Prepare(wide);
    return UIText::CalculatePrintedSize(wide);
}

}  // namespace

// Gives no faces when no finder is set or the label is gone; PlaceFaces relies on this to leave
// before it touches the label.
TipFaceText SystemGotTipItem::FindFaces(const std::string& text) const {
    if (!TipLinks::findFaces || !label) return {};
    return TipLinks::findFaces(text, PrintedSize(*label, "a").x, float(label->width()));
}

// Without an object pool there is nowhere to park a face, so it is destroyed instead. Faces
// already gone are skipped.
void SystemGotTipItem::ReturnFaces() {
    for (const Handle<SceneObject>& face : face_show) {
        if (!face) continue;
        if (objectPool) {
            face->transform().SetParent(objectPool.Get(), false);
            face_pool.push_back(face);
        } else {
            Destroy(face.Get());
        }
    }
    face_show.clear();
}

// Dead or inactive entries met on the way are dropped from the pool for good. When none is usable
// a new copy is made, and the result is null if facePrefab holds no Prefab.
Ref<SceneObject> SystemGotTipItem::TakeFace() {
    while (!face_pool.empty()) {
        Handle<SceneObject> parked = face_pool.front();
        face_pool.erase(face_pool.begin());
        if (parked && parked->activeSelf()) return Ref<SceneObject>(parked.Get());
    }
    auto* prefab = dynamic_cast<Prefab*>(facePrefab.Get());
    return prefab ? prefab->Instantiate() : nullptr;
}

// Returns whether the text has faces, even if some could not be placed. The old faces go back
// first, so a reused tip without faces shows none from its last text.
bool SystemGotTipItem::PlaceFaces(const std::string& text, const TipIconText& parsed) {
    ReturnFaces();
    if (FindFaces(text).faces.empty()) return false;
    if (!facePrefab) facePrefab = AssetsManager::LoadPrefab(kFaceBundle, kFacePrefab);
    // The icon's tags must become spaces before the faces are searched for, so that the face
    // indices count the text as it will be shown.
    label->SetText(parsed.hasIcon ? parsed.text : text);
    TipFaceText laid = FindFaces(label->text());
    label->SetText(laid.newText);
    if (label->maxLineCount() != 1) {
        int spacing = std::max(0, int(laid.needHeight - PrintedSize(*label, "a").y));
        label->SetSpacing(label->spacingX(), spacing);
    }
    Vector2 pivot = label->pivotOffset();
    for (size_t k = 0; k < laid.faces.size(); ++k) {
        const TipFace& face = laid.faces[k];
        int index = std::max(0, 2 * face.textIndex);
        Vector3 p = TulmExpand::GetPositionAtCharacterIndex(label.Get(), index, true);
        // A zero position means the character was not printed. The first character is exempt,
        // since zero can be its real place.
        if (index > 0 && p.x == 0 && p.y == 0) continue;
        Ref<SceneObject> sprite = TakeFace();
        if (!sprite) continue;
        sprite->SetName("face_" + std::to_string(k) + " : " + std::to_string(index));
        Transform& placed = sprite->transform();
        placed.SetParent(&label->transform(), false);
        placed.SetLocalRotation(Quaternion());
        placed.SetLocalScale(Vector3(1, 1, 1));
        face_show.emplace_back(sprite.Get());
        if (auto* picture = sprite->GetComponent<UISprite>()) {
            picture->SetDepth(m_depth);
            picture->SetSpriteName(face.spriteName);
        }
        if (auto* animation = sprite->GetComponent<UISpriteAnimation>())
            animation->namePrefix = face.spriteName;
        // The centre of the face's run, measured from the pivot: p.x 60, face width 24, pivot.x
        // 0.5 and label width 200 give 60 + 12 - 100 = -28.
        float x = p.x + float(face.width / 2) - pivot.x * float(label->width());
        float y = p.y + float(label->fontSize() / 2) + (1 - pivot.y) * float(label->height());
        placed.SetLocalPosition(Vector3(x, y, p.z));
    }
    return true;
}

// Needs a label, which SetContent has checked. The text is set even without an icon widget, so
// that the tags do not show.
void SystemGotTipItem::PlaceIcon(const TipIconText& parsed) {
    label->SetText(parsed.text);
    if (!icon) return;
    icon->sceneObject().SetActive(true);
    icon->SetSpriteName(parsed.iconName);
    icon->MakePixelPerfect();
    // Right edges (the odd positions) stand at the top of their line. A tip that starts with
    // its icon has no character before the placeholder: take the placeholder's own left edge,
    // at the height of its right one.
    int last = 2 * (parsed.start + PLACEHOLDER_SPACES) - 1;
    // With start 4 this is 7, the right edge of character 3. With start 0 the formula would give
    // -1, so 1 is used, the right edge of the first placeholder.
    const int before = std::max(1, 2 * parsed.start - 1);
    Vector3 left = TulmExpand::GetPositionAtCharacterIndex(label.Get(), before, true);
    if (parsed.start == 0) left.x = TulmExpand::GetPositionAtCharacterIndex(label.Get(), 0, true).x;
    Vector3 right = TulmExpand::GetPositionAtCharacterIndex(label.Get(), last, true);
    Vector2 pivot = label->pivotOffset();
    // The middle between both edges of the run: 40 and 70 give 55, less 100 for pivot.x 0.5 on a
    // label 200 wide, so -45.
    float x = (left.x + right.x) * 0.5f - pivot.x * float(label->width());
    // Goes from the top of the line to the icon's place: left.y 0, font size 20 and icon height 32
    // give 10 - 15 = -5, and pivot.y 0.5 on a label 40 high adds 20, making 15.
    float y = left.y + float(label->fontSize()) * 0.5f - (float(icon->height()) * 0.5f - 1) +
              (1 - pivot.y) * float(label->height());
    icon->transform().SetLocalPosition(Vector3(x, y, 0));
}

// An id of 0 or less leaves the item node hidden and m_typeID at -1, so the tip is then animated
// like a text tip.
void SystemGotTipItem::SetItemContent(int typeID, int count) {
    m_typeID = -1;
    if (nodeItem) nodeItem->SetActive(false);
    if (typeID <= 0) return;
    m_typeID = typeID;
    std::string name = LuaConfigHelp::GetItemConfig(typeID, "name").ToString();
    std::string iconName = LuaConfigHelp::GetItemConfig(typeID, "icon").ToString();
    // An item the tables lack gives an empty line with colour 0.
    Value colourField = LuaConfigHelp::GetItemConfig(typeID, "color");
    int colour = colourField.IsNumber() ? int(colourField.ToInt()) : 0;
    std::string markup = LuaConfigHelp::GetItemNameColor(colour);
    std::string pattern = LuaConfigHelp::GetUIText("UI_TEXT_ITEM_POP_TIP", "");
    if (label) label->SetText(text::Format(pattern, markup, name, count));
    if (spriteIcon) {
        spriteIcon->SetSpriteName(iconName);
        // Restoring the natural size first keeps the scaling from adding up on a reused tip: a
        // sprite 100 wide is 58 each time, not 58 and then 33.
        spriteIcon->MakePixelPerfect();
        spriteIcon->SetDimensions(int(float(spriteIcon->width()) * 0.58f),
                                  int(float(spriteIcon->height()) * 0.58f));
    }
    if (spriteColor) spriteColor->SetSpriteName(text::Format("ty_kuang_ditu_daoju_{0}", colour));
    if (nodeItem) nodeItem->SetActive(true);
}

void SystemGotTipItem::SetStart() {
    KillTweens();
    hideAlphaT = Time::realtimeSinceStartup() + 1;
    transform().SetLocalPosition(TOP_TIP_POS);
    transform().SetLocalScale(Vector3(0.7f, 0.7f, 0.7f));
    SetAlpha(1);
    m_isNeedAlphaHide = true;
    sequence = TweenManager::CreateSequence();
    sequence->Append(*TweenManager::ScaleUniform(transform(), 1, 0.05f));
    if (m_typeID > 0) {
        sequence->Append(*TweenManager::LocalMoveY(transform(), 0, 0.5f));
        sequence->Append(*TweenManager::LocalMoveY(transform(), 100, 1));
    }
}

void SystemGotTipItem::ToIndex(int k) {
    if (k <= 0 || m_typeID <= 0) {
        SetAlpha(0);
        m_isNeedAlphaHide = false;
        return;
    }
    // The sequence also drives the local position and would work against the move started below.
    if (sequence) sequence->Kill();
    sequence = nullptr;
    Handle<SystemGotTipItem> self(this);
    Vector3 up = transform().localPosition() + Vector3(0, PER_TIP_DIS.y, 0);
    posTween = TweenManager::LocalMove(transform(), up, 0.2f);
    // The tip may be gone when the move ends, hence the handle. One that arrives at y 120 drifts
    // on to 84, while one at 128 or higher stays.
    posTween->OnComplete([self] {
        if (!self || self->transform().localPosition().y >= 128) return;
        self->posTween = TweenManager::LocalMove(self->transform(), Vector3(0, 84, 0), 1);
    });
    // Each place further up costs a tenth: k 3 gives 0.7. LateUpdate multiplies by this value, so
    // the dimming lasts through the fade.
    maxAlpha = 1 - 0.1f * float(k);
    SetAlpha(maxAlpha);
}

void SystemGotTipItem::LateUpdate() {
    float now = Time::realtimeSinceStartup();
    if (!m_isNeedAlphaHide || hideAlphaT <= 0 || now <= hideAlphaT) return;
    SetAlpha(maxAlpha * (1 - std::clamp((now - hideAlphaT) * 2, 0.0f, 1.0f)));
}

}  // namespace mavo
