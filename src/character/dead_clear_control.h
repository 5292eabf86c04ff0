#pragma once
// Removes a dead fighter once its death animation is over; a fighter revived before that
// keeps its dead-body id and lives on.
#include <cstdint>
#include "character/base_com_control.h"

namespace mavo {

class DeadClearControl : public BaseComControl {
public:
    /// Seconds left until removal.
    float deadTime = 0;

    /// Times the removal and re-keys the owner as a dead body.
    void Go() override;
    void Update() override;

    uint32_t deadId() const { return deadId_; }

private:
    uint32_t deadId_ = 0;
};

}  // namespace mavo
