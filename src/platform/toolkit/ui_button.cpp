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
    return box && box->enabled();
}

void UIButton::SetIsEnabled(bool on) {
    if (auto* box = GetComponent<UIBoxCollider>()) box->SetEnabled(on);
    SetState(on ? State::Normal : State::Disabled, false);
}

void UIButton::SetState(State s, bool instant) {
    state_ = s;
    UIWidget* target = tweenTarget.Get();
    if (!target) return;
    const Color c = s == State::Hover      ? hover
                    : s == State::Pressed  ? pressed
                    : s == State::Disabled ? disabledColor
                                           : defaultColor;
    auto& tc = TweenColor::Begin(target->sceneObject(), instant ? 0.0f : duration, c);
    (void)tc;
}

void UIButton::OnStart() {
    if (!tweenTarget) {
        if (auto* w = GetComponent<UIWidget>()) tweenTarget = Handle<UIWidget>(w);
    }
    if (UIWidget* w = tweenTarget.Get()) defaultColor = w->color();
    if (!isEnabled()) SetState(State::Disabled, true);
}

void UIButton::OnHover(bool over) {
    if (isEnabled()) SetState(over ? State::Hover : State::Normal, false);
}

void UIButton::OnPress(bool down) {
    if (!isEnabled()) return;
    if (down) {
        SetState(State::Pressed, false);
    } else {
        SetState(UICamera::hoveredObject() == SceneObjectOrNull() ? State::Hover : State::Normal, false);
    }
}

void UIButton::OnClick() {
    if (!isEnabled() || current) return;
    current = this;
    EventDelegate::Execute(onClick);
    current = nullptr;
}

}  // namespace mavo
