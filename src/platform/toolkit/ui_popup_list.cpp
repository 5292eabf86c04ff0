/*
 * Builds the open list as a temporary child object with its own panel, a background and one
 * clickable row per item, and destroys it on closing. A row reports its index to `Pick`, which
 * closes the list and passes the item's text to `SetValue`. The selection is stored as text, not
 * as an index, so `data` searches for it each time.
 */
#include "platform/toolkit/ui_popup_list.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_sprite.h"

namespace mavo {

// Setting the same text again does nothing. The value and label change before the handlers run; a
// call made while `current` is set still updates both but raises no further change, which stops
// handlers from recursing.
void UIPopupList::SetValue(const std::string& v) {
    if (v == value_) return;
    value_ = v;
    if (UILabel* l = textLabel.Get()) l->SetText(v);
    if (current) return;
    current = this;
    EventDelegate::Execute(onChange);
    current = nullptr;
}

// With duplicate texts the first match decides. An item without a data entry, or a value that is
// not among the items, gives an empty `Value`.
Value UIPopupList::data() const {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == value_) return i < itemData.size() ? itemData[i] : Value();
    }
    return {};
}

void UIPopupList::AddItem(std::string text, Value data) {
    items.push_back(std::move(text));
    // Pads or trims the data so that the new entry lands at its item's index: with three items and
    // no data, a fourth item leaves three empty values before its own.
    itemData.resize(items.size() - 1);
    itemData.push_back(std::move(data));
}

// Leaves the current value, the label and an open list as they are.
void UIPopupList::Clear() {
    items.clear();
    itemData.clear();
}

void UIPopupList::Show() {
    if (list_ || items.empty()) return;
    auto* own = GetComponent<UIWidget>();
    UIPanel* ownPanel = UIPanel::Find(transform());
    list_ = SceneObject::Create("Drop-down List");
    list_->SetLayer(sceneObject().layer());
    list_->transform().SetParent(&transform(), false);
    auto& panel = list_->AddComponent<UIPanel>();
    // 100 above the surrounding panel, so the list draws over it and over panels less than 100
    // deeper.
    panel.SetDepth((ownPanel ? ownPanel->depth() : 0) + 100);
    const int rowHeight = fontSize + 8;
    const int width = own ? own->width() : 200;
    // The list's top edge: the control's bottom edge, or for `Above` its top edge raised by the
    // list's height, 3 * 28 = 84 for three items at font size 20. `Auto` takes the same branch as
    // `Below`.
    const float top = own ? (position == Position::Above
                                 ? own->drawingDimensions().w + rowHeight * static_cast<float>(items.size())
                                 : own->drawingDimensions().y)
                          : 0.0f;
    auto& background = list_->AddComponent<UISprite>();
    background.SetPivot(UIWidget::Pivot::TopLeft);
    background.SetAtlas(atlas);
    background.SetSpriteName(backgroundSprite);
    background.SetType(UIBasicSprite::Type::Sliced);
    background.SetColor(backgroundColor);
    background.SetDimensions(width, rowHeight * static_cast<int>(items.size()));
    list_->transform().SetLocalPosition(Vector3(own ? own->drawingDimensions().x : 0, top, 0));
    for (size_t i = 0; i < items.size(); ++i) {
        auto row = SceneObject::Create(items[i]);
        row->transform().SetParent(&list_->transform(), false);
        auto& label = row->AddComponent<UILabel>();
        label.SetPivot(UIWidget::Pivot::TopLeft);
        // After the pivot, which moves the object to keep the widget in place.
        row->transform().SetLocalPosition(Vector3(0, -static_cast<float>(i) * rowHeight, 0));
        label.SetFont(font);
        label.SetFontSize(fontSize);
        label.SetColor(textColor);
        label.SetOverflowMethod(UILabel::Overflow::ClampContent);
        label.SetDimensions(width, rowHeight);
        label.SetDepth(1);
        label.SetText(items[i]);
        auto& box = row->AddComponent<UIBoxCollider>();
        // The row's origin is its top left corner, so the box is centred half a row down: (100,
        // -14) for a row of 200 by 28.
        box.center = Vector3(width * 0.5f, -rowHeight * 0.5f, 0);
        box.size = Vector3(static_cast<float>(width), static_cast<float>(rowHeight), 0);
        auto& item = row->AddComponent<UIPopupListItem>();
        item.owner = Handle<UIPopupList>(this);
        item.index = static_cast<int>(i);
    }
}

void UIPopupList::Close() {
    if (!list_) return;
    // `list_` is emptied before the destruction, so `isOpen` already answers false while that
    // runs.
    Ref<SceneObject> list = std::move(list_);
    list_ = nullptr;
    Destroy(list.Get());
}

void UIPopupList::Pick(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    // Copied, because a change handler may edit `items`. Closing first lets handlers find the list
    // closed; picking the current value only closes it.
    std::string picked = items[static_cast<size_t>(index)];
    Close();
    SetValue(picked);
}

void UIPopupList::OnClick() {
    if (isOpen()) {
        Close();
    } else {
        Show();
    }
}

void UIPopupList::OnDisable() {
    Close();
}

void UIPopupListItem::OnClick() {
    if (UIPopupList* list = owner.Get()) list->Pick(index);
}

}  // namespace mavo
