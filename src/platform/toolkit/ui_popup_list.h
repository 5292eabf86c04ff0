#pragma once
// A drop-down list: a click opens a panel of the items below (or above) the control; a
// click on an item picks it, shows it in the control's label and runs the change list.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/value.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UIAtlas;
class UIFont;
class UILabel;

class UIPopupList : public Behaviour, public UIEventHandler {
public:
    enum class Position { Auto = 0, Above = 1, Below = 2 };
    static inline UIPopupList* current = nullptr;

    std::vector<std::string> items;
    std::vector<Value> itemData;
    Ref<UIAtlas> atlas;
    std::string backgroundSprite;
    Ref<UIFont> font;
    int fontSize = 20;
    Color textColor = Color::white();
    Color backgroundColor = Color::white();
    Position position = Position::Below;
    Handle<UILabel> textLabel;
    Ref<EventList> onChange = Make<EventList>();

    const std::string& value() const { return value_; }
    void SetValue(const std::string& v);
    Value data() const;
    void AddItem(std::string text, Value data = Value());
    void Clear();

    bool isOpen() const { return static_cast<bool>(list_); }
    void Show();
    void Close();

    void OnClick() override;
    void OnDisable() override;

private:
    friend class UIPopupListItem;
    void Pick(int index);
    std::string value_;
    Ref<SceneObject> list_;
};

/// One row of an open list.
class UIPopupListItem : public Behaviour, public UIEventHandler {
public:
    Handle<UIPopupList> owner;
    int index = 0;
    void OnClick() override;
};

}  // namespace mavo
