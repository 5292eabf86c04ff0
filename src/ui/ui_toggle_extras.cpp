/*
 * Drives three toggle helpers. Renumbering runs from creation and maps each old group id to one
 * fresh id, so toggles that shared a group still share one. The colouring toggle listens to its
 * own change event and shows its state once more at start, both through the same state function.
 * The switch sends every state change through one slide routine, which moves the knob and
 * cross-fades the parts.
 */
#include "ui/ui_toggle_extras.h"

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_tweener.h"
#include "ui/while_alive.h"

namespace mavo {

void UIToggleIDHelp::UpdateID() {
    if (isInit) return;
    isInit = true;
    Transform& target = targetTrans ? *targetTrans : transform();
    helpList = target.sceneObject().GetComponentsInChildren<UIToggle>(true);
    for (UIToggle* toggle : helpList) {
        // Group 0 is left as it is, so such toggles do not end up in a common group.
        if (toggle->group == 0) continue;
        // `try_emplace` finds the entry again for a group already seen, so `NewId` runs once per
        // distinct group: with `maxId` at 20000, groups 3, 3, 5 become 20001, 20001, 20002.
        auto [it, added] = ids.try_emplace(toggle->group, 0);
        if (added) it->second = NewId();
        toggle->group = it->second;
    }
    // Both containers are static. A mapping left here would give the next target's equal group
    // numbers the same new ids.
    ids.clear();
    helpList.clear();
    SetEnabled(false);
}

void UIToggleAdv::OnCreate() {
    if (Application::isPlaying()) {
        // The label's colour at creation becomes the colour for the off state, replacing the
        // field's default.
        if (UILabel* text = label.Get()) normalColor = text->color();
        onChange->Add(WhileAlive(this, [this] { HandlerOnChange(); }));
    }
    UIToggle::OnCreate();
}

void UIToggleAdv::OnStart() {
    UIToggle::OnStart();
    // A value set before this toggle was made was told to the listeners of that moment, not
    // to the look that joins at creation: show the state the set-up kept, at once.
    ShowState(false);
}

void UIToggleAdv::HandlerOnChange() {
    ShowState(sceneObject().activeInHierarchy());
}

void UIToggleAdv::ShowState(bool fade) {
    if (UILabel* text = label.Get()) text->SetColor(value() ? selectedColor : normalColor);
    UIWidget* widget = normalUIWidget.Get();
    if (!widget) return;
    const float alpha = value() ? 0.0f : 1.0f;
    if (!fade) {
        widget->SetAlpha(alpha);
        return;
    }
    TweenAlpha::Begin(widget->sceneObject(), 0.15f, alpha);
}

void UIToggleSwitch::SetIsOn(bool value) {
    isOn = value;
    StateChange();
}

void UIToggleSwitch::StateChange() {
    if (isOn) {
        ClickOn(nullptr, -1);
    } else {
        ClickOff(nullptr, -1);
    }
}

void UIToggleSwitch::ClickOn(Callback<void()> callBack, float newDuration) {
    Slide(sliderSwitchPosOff, sliderSwitchPosOn, true, std::move(callBack), newDuration);
}

void UIToggleSwitch::ClickOff(Callback<void()> callBack, float newDuration) {
    Slide(sliderSwitchPosOn, sliderSwitchPosOff, false, std::move(callBack), newDuration);
}

void UIToggleSwitch::Slide(Vector3 from, Vector3 to, bool on, Callback<void()> callBack, float time) {
    // `StateChange` passes -1 and so gets `duration`. A time of 0 is kept and makes the tweens
    // finish at once.
    if (time < 0) time = duration;
    if (Transform* knob = sliderSwitch.Get()) {
        TweenPosition& move = TweenPosition::Begin(knob->sceneObject(), time, to);
        move.from = from;
        move.onFinished->Clear();
        if (!callBack.IsEmpty()) move.onFinished->Add(std::move(callBack), true);
        if (time <= 0) move.Finish();
    } else if (!callBack.IsEmpty()) {
        // Without a knob there is no arrival to wait for, so the callback runs now, before the
        // fades are started.
        callBack();
    }
    auto fade = [time](const Handle<Transform>& part, float fromAlpha, float toAlpha) {
        Transform* t = part.Get();
        if (!t) return;
        TweenAlpha& tween = TweenAlpha::Begin(t->sceneObject(), time, toAlpha);
        tween.from = fromAlpha;
        if (time <= 0) tween.Finish();
    };
    fade(on ? pointOff : pointOn, 1, 0);
    fade(on ? bgSwitchOff : bgSwitchOn, 1, 0);
    fade(on ? pointOn : pointOff, 0, 1);
    fade(on ? bgSwitchOn : bgSwitchOff, 0, 1);
}

}  // namespace mavo
