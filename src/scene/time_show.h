#pragma once
// `TimeShow`: a stopwatch readout, the seconds of real time since it was enabled.

#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace mavo {

class TimeShow : public Behaviour {
public:
    float oldTime = 0;
    float totalTime = 0;

    void OnEnable() override { oldTime = Time::realtimeSinceStartup(); }
    void Update() override { totalTime = Time::realtimeSinceStartup() - oldTime; }
};

}  // namespace mavo
