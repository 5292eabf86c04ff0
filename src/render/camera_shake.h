#pragma once
// `CameraShake`: the battle camera events' shake. The offset swings between plus and minus a
// hundredth of the amplitude, rising by a thousandth of the range per step and falling in one,
// along a direction, and is written to the main camera's local position. It runs at full
// strength for the first share of its time, then fades to a tenth. Only `ShakeUpdate` calls
// advance it (the battle timeline steps them).

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/value.h"

namespace mavo {

class CameraShake final : public Behaviour {
public:
    /// Stops a running shake, then starts one unless the level is below 1 or the time or the
    /// range is 0 or less.
    void StartShaking(int shakeLevel, float shakeTime, float shakeRange, float shakeAtten, Vector3 shakeDir);
    /// One step of `deltaTime` seconds; nothing unless a shake runs.
    void ShakeUpdate(float deltaTime);
    /// Ends the shake and puts the main camera back at (0, 0, 0).
    void StopShake();
    /// Stops a running shake (a notification handler's form; the data is not read).
    void OnCloseShake(const Value& data);
    /// How many shakes have started so far: tells a shake's starter whether it is still its own.
    uint32_t starts() const { return starts_; }

    bool isShaking = false;
    float shakeMaxLevel = 1;
    Vector3 shakeDir = Vector3::one();
    float shakeRange = 5;
    float shakeAttenTime = 0.5f;
    float shakeTime = 0;
    float shakeAllTime = 0;
    Vector3 shakeInfo;
    bool shakeUp = false;
    Vector3 helpVec3;

private:
    float Strength() const;
    void WriteOffset(Vector3 offset);

    uint32_t starts_ = 0;
};

}  // namespace mavo
