/*
 * Handles clicks and presses and fills labels, in behaviours that work independently of each
 * other. Their start-up hooks prepare what the later handlers read, such as the scales and the
 * listeners. Only the text table is shared, by all labels.
 */
#include "ui/ui_click_helpers.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_tweener.h"

namespace mavo {

bool UIButtonClickCD::isCding() const { return Time::realtimeSinceStartup() - lastClickTime < cdTime; }

void UIButtonClickCD::OnStart() { button = GetComponent<UIButton>(); }

void UIButtonClickCD::OnClick() {
    if (UIButton* b = button.Get(); b && !b->enabled()) return;
    // The test above zero lets the first click through even right after start-up. Dropped clicks
    // do not restart the wait: with 0.3, clicks at 10.0 and 10.35 run and one at 10.2 does not.
    if (lastClickTime > 0 && isCding()) return;
    lastClickTime = Time::realtimeSinceStartup();
    EventDelegate::Execute(onClick);
}

void UIClickScale::OnCreate() {
    vecOriginalScale = transform().localScale();
    vecPressScale = vecOriginalScale * pressScale;
}

void UIClickScale::OnEnable() {
    if (TweenScale* tween = tmp.Get(); tween && tween->enabled()) tween->Finish();
    tmp = nullptr;
}

void UIClickScale::OnPress(bool pressed) {
    // Release takes 0.1 seconds longer, 0.16 with the default duration.
    TweenScale& tween = pressed ? TweenScale::Begin(sceneObject(), duration, vecPressScale)
                                : TweenScale::Begin(sceneObject(), duration + 0.1f, vecOriginalScale);
    tween.method = UITweener::Method::EaseOut;
    tmp = &tween;
}

void UIEventBinder::OnCreate() {
    if (!clickList) return;
    for (const Handle<SceneObject>& entry : *clickList) {
        SceneObject* object = entry.Get();
        if (!object) continue;
        UIEventListener& listener = UIEventListener::Get(*object);
        // Clearing first drops earlier handlers, and an object listed twice still forwards once.
        listener.onClick = nullptr;
        listener.onClick.Add(this, &UIEventBinder::Forward);
    }
}

// Host handlers and script components on the binder hear the click as their own.
void UIEventBinder::Forward(SceneObject*) { UICamera::Notify(&sceneObject(), "OnClick"); }

std::string UIMultiLanguage::GetValue(const std::string& key) {
    auto it = dic.find(key);
    return it == dic.end() ? std::string() : it->second;
}

void UIMultiLanguage::OnCreate() {
    if (UILabel* label = GetComponent<UILabel>()) label->SetText(GetValue(key));
    SetEnabled(false);
}

}  // namespace mavo
