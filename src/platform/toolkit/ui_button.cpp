/*
 * Turns hover, press and click events into tints of one target widget and runs the click list.
 * Init does its work once and reads the widget's colour before the first tint can replace it, so
 * methods that need the normal tint call it first. SetState records the state and starts a colour
 * tween towards its tint. The event handlers do nothing unless both the button and its collider
 * are enabled.
 */
#include "platform/toolkit/ui_button.h"

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_tweener.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

bool UIButton::isEnabled() const {
    if (!enabled()) return false;
    auto* box = GetComponent<UIBoxCollider>();
    // Without a collider the button counts as disabled.
    return box && box->enabled();
}

void UIButton::SetIsEnabled(bool on) {
    if (auto* box = GetComponent<UIBoxCollider>()) box->SetEnabled(on);
    SetState(on ? State::Normal : State::Disabled, false);
}

void UIButton::Init() {
    if (initDone_) return;
    initDone_ = true;
    if (!tweenTarget) {
        if (auto* w = GetComponent<UIWidget>()) tweenTarget = Handle<UIWidget>(w);
    }
    if (UIWidget* w = tweenTarget.Get()) defaultColor_ = w->color();
}

Color UIButton::defaultColor() {
    Init();
    return defaultColor_;
}

void UIButton::SetDefaultColor(Color c) {
    Init();
    defaultColor_ = c;
    // In the other states the new colour waits until the button returns to Normal.
    if (state_ == State::Normal) SetState(State::Normal, true);
}

void UIButton::SetState(State s, bool instant) {
    // The widget's own colour is the normal tint only until the first tint replaces it.
    Init();
    state_ = s;
    UIWidget* target = tweenTarget.Get();
    if (!target) return;
    const Color c = s == State::Hover      ? hover
                    : s == State::Pressed  ? pressed
                    : s == State::Disabled ? disabledColor
                                           : defaultColor_;
    auto& tc = TweenColor::Begin(target->sceneObject(), instant ? 0.0f : duration, c);
    (void)tc;
}

void UIButton::OnStart() {
    Init();
    if (!isEnabled()) SetState(State::Disabled, true);
}

void UIButton::OnDisable() {
    // Hidden while hovered or pressed, it shows again in its normal tint.
    if (!initDone_ || (state_ != State::Hover && state_ != State::Pressed)) return;
    state_ = State::Normal;
    UIWidget* target = tweenTarget.Get();
    if (!target) return;
    // Stopped first, so a tween still under way does not write over the normal tint set below.
    if (auto* tween = target->sceneObject().GetComponent<TweenColor>()) tween->SetEnabled(false);
    target->SetColor(defaultColor_);
}

void UIButton::OnHover(bool over) {
    if (isEnabled()) SetState(over ? State::Hover : State::Normal, false);
}

void UIButton::OnPress(bool down) {
    if (!isEnabled()) return;
    if (down) {
        SetState(State::Pressed, false);
    } else {
        // The mouse's hover is frozen while its button is held, so a release elsewhere can still
        // give Hover here; a later OnHover(false) then brings back Normal.
        SetState(UICamera::hoveredObject() == SceneObjectOrNull() ? State::Hover : State::Normal, false);
    }
}

void UIButton::OnClick() {
    // While one click list runs, a click raised from inside it is ignored, on this button or
    // another.
    if (!isEnabled() || current) return;
    current = this;
    EventDelegate::Execute(onClick);
    current = nullptr;
}

}  // namespace mavo
