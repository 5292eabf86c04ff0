#pragma once
// Keeps a fighter within a distance of another character.
#include <cstdint>
#include "character/base_com_control.h"

namespace mavo {

class FollowTargetControl : public BaseComControl {
public:
    uint32_t targetId = 0;
    float distance = 0;

    void StartFollowTarget(uint32_t targetId, float distance);
    void StopFollow() { SetEnabled(false); }
    void Update() override;
};

}  // namespace mavo
