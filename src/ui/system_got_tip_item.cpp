#include "ui/system_got_tip_item.h"

#include <algorithm>
#include <regex>

#include "lua_host/lua_config_help.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/tulm_expand.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/tween/tween_manager.h"

namespace mavo {

namespace {

const std::regex& OpenTag() {
    static const std::regex pattern(SystemGotTipItem::iconUrl);
    return pattern;
}

const std::regex& CloseTag() {
    static const std::regex pattern(SystemGotTipItem::iconUrlEnd);
    return pattern;
}

int Utf16Index(const std::string& text, size_t byteOffset) {
    return text::Utf16Length(std::string_view(text).substr(0, byteOffset));
}

}  // namespace

TipIconText TipIconText::Parse(const std::string& text) {
    TipIconText result;
    result.text = text;
    std::smatch open, close;
    result.hasOpen = std::regex_search(text, open, OpenTag());
    bool hasClose = std::regex_search(text, close, CloseTag());
    if (!result.hasOpen || !hasClose) return result;
    size_t nameStart = size_t(open.position(0) + open.length(0));
    size_t nameEnd = size_t(close.position(0));
    // A closing tag before the opening one names no icon; showing one would read a
    // negative length.
    if (nameEnd < nameStart) return result;
    result.hasIcon = true;
    result.iconName = text.substr(nameStart, nameEnd - nameStart);
    result.start = Utf16Index(text, size_t(open.position(0)));
    result.text = text.substr(0, size_t(open.position(0))) + std::string(SystemGotTipItem::PLACEHOLDER_SPACES, ' ') +
                  text.substr(nameEnd + size_t(close.length(0)));
    return result;
}

void SystemGotTipItem::SetAlpha(float alpha) {
    if (selfWidget) selfWidget->SetAlpha(alpha);
}

void SystemGotTipItem::KillTweens() {
    for (Tween* tween : {static_cast<Tween*>(sequence.Get()), static_cast<Tween*>(posTween.Get()),
                         static_cast<Tween*>(alphaTween.Get())})
        if (tween) tween->Kill();
    sequence = nullptr;
    posTween = nullptr;
    alphaTween = nullptr;
}

void SystemGotTipItem::SetContent(const std::string& text) {
    m_typeID = -1;
    if (nodeItem) nodeItem->SetActive(false);
    if (!label) return;
    label->SetText(text);
    if (label->width() > 380 && labelBg) labelBg->SetDimensions(label->width() + 40, 64);
    TipIconText parsed = TipIconText::Parse(text);
    if (parsed.hasIcon) {
        PlaceIcon(parsed);
    } else if (icon) {
        // No complete pair of tags: no icon.
        icon->sceneObject().SetActive(false);
    }
}

void SystemGotTipItem::PlaceIcon(const TipIconText& parsed) {
    label->SetText(parsed.text);
    if (!icon) return;
    icon->sceneObject().SetActive(true);
    icon->SetSpriteName(parsed.iconName);
    icon->MakePixelPerfect();
    // A tip that starts with its icon has no character before the placeholder: take the
    // placeholder's own left edge.
    int before = std::max(0, 2 * parsed.start - 1);
    int last = 2 * (parsed.start + PLACEHOLDER_SPACES) - 1;
    Vector3 left = TulmExpand::GetPositionAtCharacterIndex(label.Get(), before, true);
    Vector3 right = TulmExpand::GetPositionAtCharacterIndex(label.Get(), last, true);
    Vector2 pivot = label->pivotOffset();
    float x = (left.x + right.x) * 0.5f - pivot.x * float(label->width());
    float y = left.y + float(label->fontSize()) * 0.5f - (float(icon->height()) * 0.5f - 1) +
              (1 - pivot.y) * float(label->height());
    icon->transform().SetLocalPosition(Vector3(x, y, 0));
}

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
        spriteIcon->MakePixelPerfect();
        spriteIcon->SetDimensions(int(float(spriteIcon->width()) * 0.58f), int(float(spriteIcon->height()) * 0.58f));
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
    if (sequence) sequence->Kill();
    sequence = nullptr;
    Handle<SystemGotTipItem> self(this);
    Vector3 up = transform().localPosition() + Vector3(0, PER_TIP_DIS.y, 0);
    posTween = TweenManager::LocalMove(transform(), up, 0.2f);
    posTween->OnComplete([self] {
        if (!self || self->transform().localPosition().y >= 128) return;
        self->posTween = TweenManager::LocalMove(self->transform(), Vector3(0, 84, 0), 1);
    });
    maxAlpha = 1 - 0.1f * float(k);
    SetAlpha(maxAlpha);
}

void SystemGotTipItem::LateUpdate() {
    float now = Time::realtimeSinceStartup();
    if (!m_isNeedAlphaHide || hideAlphaT <= 0 || now <= hideAlphaT) return;
    SetAlpha(maxAlpha * (1 - std::clamp((now - hideAlphaT) * 2, 0.0f, 1.0f)));
}

}  // namespace mavo
