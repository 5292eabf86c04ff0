#pragma once
// Drives every enabled animated component once a frame, in the frame loop's animation
// phase (after routines and tweens), by the frame's scaled time step.

#include <vector>

#include "platform/engine/component.h"

namespace mavo {

/// A component that the driver advances.
class AnimatedBehaviour : public Behaviour {
public:
    /// Moves the component's time on by `deltaTime` seconds and poses its objects.
    virtual void Advance(float deltaTime) = 0;
    void OnEnable() override;
    void OnDisable() override;
};

class AnimationDriver {
public:
    static AnimationDriver& Instance();
    /// Joins the frame loop again (the host calls it at start, after a loop reset).
    void Install();
    void Add(AnimatedBehaviour& animated);
    void Remove(AnimatedBehaviour& animated);
    /// One step for all of them.
    void Step(float deltaTime);
    size_t Count() const;

private:
    AnimationDriver();
    std::vector<AnimatedBehaviour*> animated_;  // null where one left during a step
    bool stepping_ = false;
    int phase_ = 0;
};

}  // namespace mavo
