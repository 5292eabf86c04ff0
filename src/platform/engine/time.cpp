/*
 * Keeps the game's clocks, which BeginFrame advances once a frame. During a fixed step, deltaTime
 * is swapped for the fixed delta, so each BeginFixedStep needs its EndFixedStep before the next
 * begins.
 */
#include "platform/engine/time.h"

#include <chrono>

#include "platform/engine/calendar.h"
#include "platform/runtime/link.h"

namespace mavo {

namespace {
// Tests set the clock; the game reads the steady clock.
Link<double()> clockLink{"Time::SetClock", LinkRole::TestSeam};

std::function<double()>& Clock() {
    return clockLink;
}
double SteadySeconds() {
    // Set on the first call, so seconds count from there.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
double realTime = 0;
}  // namespace

float Time::realtimeSinceStartup() {
    // A clock that was set wins over the fixed frame step, which wins over the steady clock.
    if (Clock()) return static_cast<float>(Clock()());
    if (fixedFrameStep_ > 0) return static_cast<float>(realTime);
    return static_cast<float>(SteadySeconds());
}

std::tm LocalNow() {
    std::tm calendar{};
    if (Time::FixedFrameStep() > 0) {
        // The date counts from 1970 in UTC, whatever the machine's clock or zone: 90.7 seconds
        // give 00:01:30.
        auto seconds = static_cast<std::time_t>(realTime);
        gmtime_r(&seconds, &calendar);
    } else {
        std::time_t now = std::time(nullptr);
        localtime_r(&now, &calendar);
    }
    return calendar;
}

void Time::SetClock(std::function<double()> clock) { Clock() = std::move(clock); }

void Time::BeginFrame(double realDelta) {
    if (fixedFrameStep_ > 0) realDelta = fixedFrameStep_;
    realTime += realDelta;
    ++frameCount_;
    // With a 0.5 s frame, a 0.25 maximum and time scale 2, unscaledDelta_ is 0.25 and delta_ 0.5,
    // while realTime gains the full 0.5.
    unscaledDelta_ = static_cast<float>(std::min<double>(realDelta, maximumDelta_));
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    savedDelta_ = delta_;
    fixedTime_ += fixedDelta_;
    delta_ = fixedDelta_;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
    delta_ = savedDelta_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    fixedDelta_ = 0.02f;
    timeScale_ = 1;
    time_ = unscaledTime_ = fixedTime_ = 0;
    frameCount_ = 0;
    realTime = 0;
}

}  // namespace mavo
