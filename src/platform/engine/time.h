#pragma once
// Time as the game sees it. The clock can be replaced (a fixed step for tests and
// `--step`), and the frame loop advances these values once a frame.

#include <cstdint>
#include <functional>

namespace mavo {

class Time {
public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup();
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float v) { fixedDelta_ = v > 0 ? v : 0.02f; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float maximumDeltaTime() { return maximumDelta_; }
    static void SetMaximumDeltaTime(float v) { maximumDelta_ = v; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
    static int frameCount() { return frameCount_; }
    static bool InFixedStep() { return inFixedStep_; }

    /// Seconds of real time since start; replaceable. Null restores the steady clock.
    static void SetClock(std::function<double()> clock);
    /// A fixed frame time (seconds); 0 uses the clock.
    static void SetFixedFrameStep(double step) { fixedFrameStep_ = step; }
    static double FixedFrameStep() { return fixedFrameStep_; }

    // Driven by the frame loop.
    static void BeginFrame(double realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02f, maximumDelta_ = 0.3333333f;
    static inline float timeScale_ = 1;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedFrameStep_ = 0;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline float savedDelta_ = 0;
};

}  // namespace mavo
