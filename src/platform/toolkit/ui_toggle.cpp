#include "platform/toolkit/ui_toggle.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {
namespace {
std::vector<UIToggle*>& Toggles() {
    static std::vector<UIToggle*> toggles;
    return toggles;
}
}  // namespace

const std::vector<UIToggle*>& UIToggle::list() {
    return Toggles();
}

UIToggle* UIToggle::GetActiveToggle(int group) {
    for (UIToggle* t : Toggles()) {
        if (t->group == group && t->isActive_) return t;
    }
    return nullptr;
}

bool UIToggle::IsLastOfGroup() const {
    if (group == 0 || optionCanBeNone || !isActive_) return false;
    for (UIToggle* t : Toggles())
        if (t != this && t->group == group && t->isActive_) return false;
    return true;
}

void UIToggle::SetValue(bool v) {
    // A click or an assignment never leaves a group without its option; code that means
    // to clear the whole group calls `Set`.
    if (!v && setUp_ && IsLastOfGroup()) return;
    Set(v, true);
}

void UIToggle::Set(bool state, bool notify) {
    if (!setUp_) {
        // A value given before the set-up is the starting value: the set-up keeps it.
        startsActive = state;
        startsChecked = false;
        presetValue_ = true;
    }
    if (state == isActive_) {
        if (UIWidget* w = activeSprite.Get(); w && !setUp_) w->SetAlpha(state ? 1.0f : 0.0f);
        return;
    }
    isActive_ = state;
    if (state && group != 0) {
        for (UIToggle* t : std::vector<UIToggle*>(Toggles())) {
            if (t == this || t->group != group) continue;
            if (t->isActive_) {
                t->Set(false, notify);
            } else if (!t->setUp_) {
                // An option that would start on stays off: this one was chosen first.
                t->startsActive = t->startsChecked = false;
                t->presetValue_ = true;
            }
        }
    }
    if (UIWidget* w = activeSprite.Get()) w->SetAlpha(state ? 1.0f : 0.0f);
    if (notify && EventDelegate::IsValid(onChange)) {
        UIToggle* previous = current;
        current = this;
        EventDelegate::Execute(onChange);
        current = previous;
    }
}

void UIToggle::Start() {
    if (setUp_) return;
    setUp_ = true;
    if (presetValue_) return;  // already told its listeners when it was set
    if (startsChecked) {
        startsChecked = false;
        startsActive = true;
    }
    isActive_ = !startsActive;
    Set(startsActive, true);
}

void UIToggle::OnClick() {
    if (!enabled()) return;
    auto* box = GetComponent<UIBoxCollider>();
    if (!box || !box->enabled()) return;
    if (UICamera::currentTouchID == -2) return;
    if (EventDelegate::IsValid(onChecked)) {
        UIToggle* previous = current;
        current = this;
        EventDelegate::Execute(onChecked);
        current = previous;
        if (!mCheckedClick) return;
    }
    isStartClick = true;
    SetValue(!value());
}

void UIToggle::OnEnable() {
    Toggles().push_back(this);
}

void UIToggle::OnDisable() {
    auto& all = Toggles();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void UIToggle::OnStart() {
    Start();
}

}  // namespace mavo
