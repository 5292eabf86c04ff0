#pragma once
// Two rig components the scripts can reach but nothing drives: a position tween of the rig
// (`CameraMove`) and a distance tween whose value nothing reads (`CameraAnimator`).

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"
#include "platform/tween/tween.h"

namespace mavo {

class TweenPosition;

class CameraMove final : public Behaviour {
public:
    /// Sets up the rig's position tween (method `animType`, the given ends and duration,
    /// `onFinishDo` added once to its finish callbacks), rewinds it and plays it forward.
    void TweenPosition(Vector3 fromPos, Vector3 toPos, float duration, int animType, Callback<void()> onFinishDo);
    void UpdateDo() {}

    Handle<mavo::TweenPosition> tp;
};

class CameraAnimator final : public Behaviour {
public:
    static inline Handle<CameraAnimator> instance;

    void OnCreate() override;
    void OnDestroy() override;

    void StartTween(float distance, float duration);
    /// Ends the live instance's tween; with no tween started it changes nothing.
    static void Reset();
    void ResetCamera();
    void Kill();

    Ref<mavo::Tween> tween;
    float distance = 0;
    bool isChangeCamera = false;
};

}  // namespace mavo
