#pragma once
// Action event 8: plays one sound drawn from a list on the effect channel, and repeats it a
// set number of times spaced in real time (not timeline time), whatever the cast's speed.

#include <cstdint>
#include <string>

#include "battle/a_event_base.h"

namespace mavo {

class AEvent_PlaySound final : public AEvent_Base {
public:
    /// Repeats still to play.
    int32_t leftCount = 0;
    /// Real time of the last play.
    float lastPlayTime = 0;
    float disPlayTime = 0;
    float volumeScale = 0;
    /// The drawn sound's item name.
    std::string soundUrl;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
};

}  // namespace mavo
