#pragma once
// `UITabPanel`: pages switched by a row of toggles. The tabs form one radio group of their
// own; checking a tab shows its page and raises `onChange` with `current` naming the panel.

#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/toolkit/event_delegate.h"

namespace mavo {

class SceneObject;
class Transform;
class UIToggle;

class UITabPanel : public Behaviour {
public:
    static inline UITabPanel* current = nullptr;

    Ref<EventList> onChange = Make<EventList>();
    /// Raised when a tab asks whether a click may check it (the toggle's own `onChecked`).
    Ref<EventList> onChecked = Make<EventList>();
    Ref<List<Handle<UIToggle>>> tabButtons = Make<List<Handle<UIToggle>>>();
    Ref<List<Handle<SceneObject>>> contents = Make<List<Handle<SceneObject>>>();
    /// When set, the tabs are its direct children that carry a toggle, in child order.
    Handle<Transform> rootToggle;
    /// When set, the pages are all its direct children, in child order.
    Handle<Transform> rootContent;
    bool isFirstTime = true;
    bool isInit = false;
    bool canRepeatSelected = false;

    /// Set-up, once: collects tabs and pages and gives the tabs a fresh group.
    void Init();
    void OpenRepeatSelect() { canRepeatSelected = true; }
    void CleanUpSelectedTag();
    int32_t selectedIndex() const { return _selectedIndex; }
    void SetSelectedIndex(int32_t value);

    void OnCreate() override;

private:
    void HandlerToggleChange();
    void HandlerToggleChecked();
    void ShowPage(int index);
    void RaiseOnChange();
    int32_t _selectedIndex = -1;
    // Set while the panel switches its own tabs, so that their notifications do not select again.
    bool switching_ = false;
};

}  // namespace mavo
