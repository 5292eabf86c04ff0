#pragma once
// A toggle: a check box or one option of a group (toggles with the same non-zero group).
// Switching one on switches the others of its group off before it notifies. A click may
// be vetoed by the `onChecked` listeners, which answer through `isClick`.

#include <vector>

#include "platform/engine/component.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UIWidget;

class UIToggle : public Behaviour, public UIEventHandler {
public:
    static inline UIToggle* current = nullptr;
    static const std::vector<UIToggle*>& list();
    static UIToggle* GetActiveToggle(int group);

    int group = 0;
    Handle<UIWidget> activeSprite;
    bool startsActive = false;
    /// The legacy form of `startsActive`, turned into it at set-up.
    bool startsChecked = false;
    bool optionCanBeNone = false;
    Ref<EventList> onChange = Make<EventList>();

    /// Position in its tab set.
    int32_t index = 0;
    /// Asked before a click changes the toggle.
    Ref<EventList> onChecked = Make<EventList>();
    bool mCheckedClick = true;
    bool isClick() const { return mCheckedClick; }
    void SetIsClick(bool v) { mCheckedClick = v; }
    /// Set once a real click toggled it; never cleared here.
    bool isStartClick = false;

    bool value() const { return isActive_; }
    /// As a click sets it: the last active option of a group stays on.
    void SetValue(bool v);
    /// Sets the state and switches the rest of the group off. Before the set-up the state
    /// becomes the starting state, which the set-up then keeps.
    void Set(bool state, bool notify = true);
    /// The set-up step: runs once, at start or when called earlier. It puts the toggle in its
    /// starting state and notifies, unless a value was set before it.
    void Start();

    void OnClick() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    bool IsLastOfGroup() const;

    bool isActive_ = false;
    bool setUp_ = false;
    bool presetValue_ = false;
};

}  // namespace mavo
