#pragma once
// Action events that play animations on the casting fighter: a clip with an optional
// follow-up clip after the first one ends (1), a timed clip with a follow-up (31), and the
// retired animation-speed kind (10), which only warns.

#include <cstdint>
#include <string>

#include "battle/a_event_base.h"

namespace mavo {

class AEvent_PlayAnimation final : public AEvent_Base {
public:
    /// Seconds waited since the first clip ended.
    float totalTime = 0;
    /// The first clip has ended.
    bool startDelay = false;
    Ref<Record> data;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;

private:
    /// Bumped at every start, so an end callback of an earlier use is recognised and ignored.
    uint32_t use_ = 0;
};

class AEvent_PlayClickAnimation final : public AEvent_Base {
public:
    float totalTime = 0;
    /// The clip's length plus `delayNextActTime`.
    float duration = 0;
    Ref<Record> data;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;
};

class AEvent_AnimationSpeed final : public AEvent_Base {
public:
    bool Update(float sectionTime, float deltaTime) override;
};

}  // namespace mavo
