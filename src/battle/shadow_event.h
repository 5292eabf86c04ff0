#pragma once
// Action event 6: drops fading afterimages of the casting fighter at a fixed interval (never
// more often than every 0.08 s). It never keeps an open-ended section alive.

#include "battle/a_event_base.h"

namespace mavo {

class AEvent_Shadow final : public AEvent_Base {
public:
    static constexpr float kMinInterval = 0.08f;
    /// Added to the record's fade time.
    static constexpr float kExtraLife = 0.2f;

    /// Seconds until the next afterimage.
    float time = 0;
    /// Seconds left.
    float duration = 0;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
};

}  // namespace mavo
