#pragma once
// The hit kinds of action event. `AEvent_HitEffect` splits each target's change of the
// cast's hit list into timed hits, presents each through `HitScript` and reports it to the
// scripts; the time-out kinds read their payload and present nothing.

#include <cstdint>
#include <vector>

#include "battle/a_event_base.h"

namespace mavo {

class FightCharacter;
class FightData;
class HitPacketData;

class AEvent_HitEffect final : public AEvent_Base {
public:
    /// One target's pending hits.
    struct HitEffectUpdataData {
        int32_t changeHp = 0;  // of one hit
        int32_t hurtType = 0;
        float sectionTimeCount = 0;  // seconds since this target's last hit
        int32_t section = 1;         // number of the next hit, from 1
        uint32_t targetId = 0;
        float targetsDelay = 0;  // seconds after the event's start at which the first hit is due
        int32_t groupIdx = 0;
    };

    // What a waiting step reads comes first, in the line after the base's, so that a step
    // that hits nobody touches two lines of the event.
    std::vector<HitEffectUpdataData> updateDataList;
    Ref<FightData> fightData;
    Ref<HitPacketData> hitPacketData;
    float timeCount = 0;

private:
    // Until the first waiting target is due a step hits nobody: it then reads none of them.
    float earliestDelay_ = 0;

public:
    int32_t section = 1;
    float sectionDelay = 0;
    float targetsDelay = 0;
    int32_t targetCount = 0;
    bool isEffectRotateWithTarget = false;
    Handle<FightCharacter> ownerFightRole;
    float curStartTime = 0;
    float curHitLastTime = 0;
    /// A final hit at or after this section time is the cast's last hit.
    float allLastStartTime = 0;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;

private:
    float LastHitEventStart() const;
    /// The smallest `targetsDelay` left in `updateDataList` (infinity when it is empty).
    float EarliestDelay() const;
    /// Fires one hit of `entry`; returns false when the handler cut this event off.
    bool FireHit(size_t index);
};

class AEvent_TimeOutHit final : public AEvent_Base {
public:
    float showRatio = 0;
    void Start() override;
};

class AEvent_TimeOutSplitHit final : public AEvent_Base {
public:
    std::vector<float> showTimes;
    std::vector<float> showRatios;
    void Start() override;
};

/// Installs the three hit kinds into the event factory.
void InstallHitEventClasses();

}  // namespace mavo
