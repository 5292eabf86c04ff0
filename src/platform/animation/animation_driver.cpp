/*
 * Keeps the list of enabled animated components and advances them from a single frame loop phase.
 * Components join and leave through OnEnable and OnDisable, which can happen while Step is walking
 * the list, so entries are not erased until the walk is done.
 */
#include "platform/animation/animation_driver.h"

#include <algorithm>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"

namespace mavo {

void AnimatedBehaviour::OnEnable() { AnimationDriver::Instance().Add(*this); }
void AnimatedBehaviour::OnDisable() { AnimationDriver::Instance().Remove(*this); }

AnimationDriver& AnimationDriver::Instance() {
    static AnimationDriver driver;
    return driver;
}

AnimationDriver::AnimationDriver() { Install(); }

void AnimationDriver::Install() {
    FrameLoop& loop = FrameLoop::Instance();
    // Dropping the earlier phase first keeps a repeated Install from stepping everything twice a
    // frame.
    if (phase_) loop.RemovePhase(phase_);
    phase_ = loop.AddPhase(FramePhase::Animation, [this] { Step(Time::deltaTime()); }, "animation");
}

void AnimationDriver::Add(AnimatedBehaviour& animated) {
    if (std::find(animated_.begin(), animated_.end(), &animated) == animated_.end()) animated_.push_back(&animated);
}

void AnimationDriver::Remove(AnimatedBehaviour& animated) {
    auto at = std::find(animated_.begin(), animated_.end(), &animated);
    if (at == animated_.end()) return;
    // Erasing during a step would shift later entries under Step's index, skipping one and running
    // past the new end. A null slot keeps positions fixed until Step sweeps it out.
    if (stepping_) {
        *at = nullptr;
    } else {
        animated_.erase(at);
    }
}

size_t AnimationDriver::Count() const {
    return static_cast<size_t>(std::count_if(animated_.begin(), animated_.end(), [](auto* a) { return a != nullptr; }));
}

void AnimationDriver::Step(float deltaTime) {
    stepping_ = true;
    // Components added during the step wait for the next one.
    for (size_t i = 0, n = animated_.size(); i < n; ++i) {
        AnimatedBehaviour* a = animated_[i];
        if (!a) continue;
        // An exception from one component is logged, and the others still advance.
        try {
            a->Advance(deltaTime);
        } catch (const std::exception& e) {
            Log::Error(std::string("animation of ") + a->Describe() + ": " + e.what());
        }
    }
    stepping_ = false;
    std::erase(animated_, nullptr);
}

}  // namespace mavo
