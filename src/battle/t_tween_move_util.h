#pragma once
// `TTweenMoveUtil`: a progress value `t` that an eased tween of the tweening library drives
// from 0 to 1, on the library's own clock (not a skill timeline's).

#include "platform/runtime/object.h"

namespace mavo {

class Tweener;

class TTweenMoveUtil {
public:
    TTweenMoveUtil() = default;
    TTweenMoveUtil(const TTweenMoveUtil&) = delete;
    TTweenMoveUtil& operator=(const TTweenMoveUtil&) = delete;
    ~TTweenMoveUtil();

    float t = 0;
    /// The running tween; none when idle.
    Ref<Tweener> tween;

    /// Restarts from 0: kills a running tween (without completing it) and tweens `t` to 1
    /// over `duration` seconds with the library's ease number `easeType`.
    void Start(int easeType, float duration);
    /// Kills a running tween without completing it; `t` keeps its value.
    void Stop();
};

}  // namespace mavo
