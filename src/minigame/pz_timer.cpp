/*
 * Counts time on the physics step and calls back when an interval has passed. The start overloads
 * set the callbacks and counters and then enable the component, after which FixedUpdate feeds
 * addInterval, where all firing and completion is decided. None of them changes delay or the two
 * event callbacks, so those carry over from one run to the next.
 */
#include "minigame/pz_timer.h"

#include <climits>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace mavo {

void PZ_Timer::FixedUpdate() { addInterval(Time::deltaTime()); }

void PZ_Timer::Begin() {
    // OnStart sets the enabled state from autoStart, so without this a timer started before its
    // OnStart would be switched off again.
    autoStart = true;
    SetEnabled(true);
}

void PZ_Timer::start() { Begin(); }

void PZ_Timer::start(float time, TimerCallback onComplete) {
    onIntervalCall = nullptr;
    onCompleteCall = std::move(onComplete);
    interval = time;
    reset();
    repeatCount = 1;
    Begin();
}

void PZ_Timer::start(float newInterval, int newRepeatCount, TimerCallback onComplete) {
    repeatCount = newRepeatCount;
    interval = newInterval;
    reset();
    if (newRepeatCount < 0) {
        onIntervalCall = std::move(onComplete);
        onCompleteCall = nullptr;
    } else {
        onCompleteCall = std::move(onComplete);
        onIntervalCall = nullptr;
    }
    Begin();
}

void PZ_Timer::start(float newInterval, int newRepeatCount, TimerCallback onInterval, TimerCallback onComplete) {
    interval = newInterval;
    repeatCount = newRepeatCount;
    onIntervalCall = std::move(onInterval);
    onCompleteCall = std::move(onComplete);
    reset();
    Begin();
}

void PZ_Timer::stop() {
    // The elapsed time is kept, so a plain start() carries on from here, while restart() begins at
    // 0.
    autoStart = false;
    SetEnabled(false);
}

void PZ_Timer::reset() {
    currentTime = 0;
    currentCount = 0;
    lastTime = 0;
}

void PZ_Timer::restart() {
    reset();
    Begin();
}

void PZ_Timer::FireInterval() {
    if (onIntervalCall) onIntervalCall(this);
    if (onIntervalEvent) onIntervalEvent();
}

void PZ_Timer::addInterval(float deltaTime) {
    currentTime += deltaTime;
    // With a delay of 3 and an interval of 1 the firings come at 3, 4 and 5. A long step fires
    // once, however many intervals it covers.
    if (currentTime < delay || currentTime - lastTime < interval) return;
    // The next interval runs from the actual firing, not from the due time: an interval of 0.05
    // with steps of 0.02 fires about every 0.06.
    lastTime = currentTime;
    ++currentCount;
    if (repeatCount <= 0) {
        // Starts the count afresh before the next increment could overflow; the delay then applies
        // once more.
        if (currentCount == INT_MAX) reset();
        FireInterval();
        return;
    }
    // The last firing calls only the completion callbacks, so a repeat count of 3 gives two
    // interval calls and one completion.
    if (currentCount >= repeatCount) {
        autoStart = false;
        SetEnabled(false);
        // Holds a reference so that the timer outlives a callback that lets go of it, as its
        // members are still read below.
        Ref<PZ_Timer> keep(this);
        if (onCompleteCall) onCompleteCall(this);
        if (onCompleteEvent) onCompleteEvent();
        // A completion callback may have started the timer again; then it stays.
        if (autoDestory && !enabled() && !IsDestroyed()) Destroy(this);
        return;
    }
    FireInterval();
}

}  // namespace mavo
