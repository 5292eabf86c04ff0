/*
 * Sets up two tweens: a position tween component on the object, found or added on first use and
 * then reused, and a distance tween held by `CameraAnimator`. For the latter `Kill` is the common
 * end of a restart, a reset and the component's destruction, and it clears the `isChangeCamera`
 * flag that `StartTween` sets.
 */
#include "render/camera_idle_parts.h"

#include "platform/engine/scene_object.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_tweener.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace mavo {

void CameraMove::TweenPosition(Vector3 fromPos, Vector3 toPos, float duration, int animType,
                               Callback<void()> onFinishDo) {
    mavo::TweenPosition* tween = tp.Get();
    if (!tween) {
        tween = sceneObject().GetComponent<mavo::TweenPosition>();
        if (!tween) tween = &sceneObject().AddComponent<mavo::TweenPosition>();
        tp = tween;
    }
    // `animType` must be the number of a `UITweener::Method`; the cast takes it as it is.
    tween->method = static_cast<UITweener::Method>(animType);
    tween->from = fromPos;
    tween->to = toPos;
    tween->duration = duration;
    // Added once: the same callback given again is not listed twice.
    tween->onFinished->Remove(onFinishDo);
    tween->onFinished->Add(std::move(onFinishDo));
    // A reused tween may stand at its end, so it is rewound before playing.
    tween->ResetToBeginning();
    tween->PlayForward();
}

void CameraAnimator::OnCreate() {
    instance = this;
    SetEnabled(false);
}

void CameraAnimator::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
    // The tween's callbacks capture `this`, so it must not outlive the component.
    Kill();
}

void CameraAnimator::StartTween(float toDistance, float duration) {
    // Ends the earlier tween first, or both would write `distance`.
    Kill();
    distance = 0;
    // The value is only carried; nothing reads it.
    tween = TweenManager::To([this] { return distance; }, [this](float v) { distance = v; }, toDistance, duration);
    tween->SetEase(Ease::Linear);
    isChangeCamera = true;
}

void CameraAnimator::Reset() {
    if (CameraAnimator* live = instance.Get()) live->ResetCamera();
}

void CameraAnimator::ResetCamera() { Kill(); }

void CameraAnimator::Kill() {
    if (tween) tween->Kill();
    tween.Reset();
    isChangeCamera = false;
}

}  // namespace mavo
