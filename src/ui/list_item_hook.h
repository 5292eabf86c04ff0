#pragma once
// Put by a list on its item views: passes the presses of an item's drag-to-scroll object
// and the clicks of the item to the list that made it. Not in any template: a list adds it
// when it instantiates a view.

#include "platform/engine/component.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UIItemRender;
class UIPooledList;

class ListItemHook final : public Behaviour, public UIEventHandler {
public:
    Handle<UIPooledList> list;
    Handle<UIItemRender> item;
    bool forwardPress = false;
    bool forwardClick = false;

    /// The hook on `object` for `item` of `list`, added when missing.
    static ListItemHook& For(SceneObject& object, UIPooledList& list, UIItemRender& item);

    void OnPress(bool pressed) override;
    void OnClick() override;
};

}  // namespace mavo
