#pragma once
// `StoryShakeCamera`: the plot's camera shake. While shaking, after every frame's updates it
// adds a square-wave offset of one step (level × 0.01 scene units) on all three axes to the
// shaken camera's local position: −s, 0, +s, 0, … frame after frame, until its stop timer or
// the plot's end stops it. A stop takes back exactly what the shake added; a subclass that
// shakes another camera overrides `ShakeTarget`.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Transform;

class StoryShakeCamera : public Behaviour {
public:
    bool isShaking = false;
    float shakeLevel = 1;
    /// The offset applied in the last frame.
    Vector3 shakeInfo;
    /// The direction of the next step.
    bool shakeUp = false;
    /// The stop timer (0 = none).
    uint32_t tickId = 0;
    /// Not used.
    float shakeTime = 0;

    /// Stops any shake first; a level or time of 0 or less only stops.
    void StartShaking(int32_t level, float seconds);
    /// Cancels the timer, clears the flag and takes the shake's offsets back off the camera.
    void StopShake();
    /// The stop timer's end: stops while shaking.
    void OnCloseShake();

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    /// The camera transform that shakes; null skips the frame.
    virtual Transform* ShakeTarget() const;
    /// Cancels the stop timer and clears the shaking flag (what every stop does).
    void EndShakeState();

    /// The sum of the offsets applied since the shake started.
    Vector3 displacement_;
};

}  // namespace mavo
