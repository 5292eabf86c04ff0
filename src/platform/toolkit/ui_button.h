#pragma once
// A button: tints its target widget for the normal, hover, pressed and disabled states and
// runs its click list. Disabling the collider disables the button.

#include "platform/engine/component.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UIWidget;

class UIButton : public Behaviour, public UIEventHandler {
public:
    enum class State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
    static inline UIButton* current = nullptr;

    Handle<UIWidget> tweenTarget;
    Color hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1};
    Color pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1};
    Color disabledColor = Color::gray();
    float duration = 0.2f;
    Ref<EventList> onClick = Make<EventList>();

    /// The normal tint: the target widget's colour when the button first needs it, unless
    /// set before.
    Color defaultColor();
    void SetDefaultColor(Color c);
    bool isEnabled() const;
    void SetIsEnabled(bool on);
    State state() const { return state_; }
    void SetState(State s, bool instant);

    void OnStart() override;
    void OnHover(bool over) override;
    void OnPress(bool down) override;
    void OnClick() override;
    void OnDisable() override;

private:
    void Init();

    State state_ = State::Normal;
    Color defaultColor_ = Color::white();
    bool initDone_ = false;
};

}  // namespace mavo
