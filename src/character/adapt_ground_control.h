#pragma once
// Tilts a ridden model's container to the slope of the ground ahead.
#include "character/base_com_control.h"
#include "platform/runtime/maths.h"

namespace mavo {

class AdaptGroundControl : public BaseComControl {
public:
    /// Tilt also without riding.
    bool isAlways = false;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Transform* Container() const;

    bool wasRiding_ = false;
    float probeDistance_ = 3;
    Vector3 lastProbePosition_;
    Vector3 lastForward_;
    Quaternion targetRotation_;
};

}  // namespace mavo
