#pragma once
// Tests share one process-wide engine: each fixture puts it back as it was at start.

#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/runtime/routine.h"

namespace mavo::testing {

/// Drops every routine, scene object and frame callback, and resets input and time (the
/// fixed frame step included: a fixture that wants one sets it after).
inline void ResetEngine() {
    RoutineRunner::Instance().Reset();
    SceneManager::Reset();
    FrameLoop::Instance().Reset();
    Input::Reset();
    Time::Reset();
}

}  // namespace mavo::testing
