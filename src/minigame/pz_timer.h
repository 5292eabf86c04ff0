#pragma once
// `PZ_Timer`: an interval timer on the physics step. It fires at the first step at or after
// each due time, holds back only its first firing for `delay`, and completes after
// `repeatCount` firings (never, with 0 or less), removing itself when `autoDestory` is set.

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

class PZ_Timer : public Behaviour {
public:
    using TimerCallback = Callback<void(PZ_Timer*)>;

    float delay = 0;
    float interval = 1;
    int repeatCount = 1;
    bool autoStart = false;
    bool autoDestory = true;
    float currentTime = 0;
    int currentCount = 0;
    Callback<void()> onIntervalEvent;
    Callback<void()> onCompleteEvent;
    float lastTime = 0;
    TimerCallback onIntervalCall;
    TimerCallback onCompleteCall;

    void start();
    /// One shot after `time` seconds.
    void start(float time, TimerCallback onComplete);
    /// With a negative count the callback runs at every firing, else at completion.
    void start(float interval, int repeatCount, TimerCallback onComplete);
    void start(float interval, int repeatCount, TimerCallback onInterval, TimerCallback onComplete);
    void stop();
    void reset();
    void restart();
    void addInterval(float deltaTime);

    void OnStart() override { SetEnabled(autoStart); }
    void FixedUpdate() override;

private:
    void Begin();
    void FireInterval();
};

}  // namespace mavo
