#pragma once
// The frame loop. One frame: input, finished transfers, starts, physics steps of 0.02 s
// (callbacks, step, then the queued contacts), updates, routines, tweens and animation,
// late updates, toolkit panels, destroys, drawing, end-of-frame routines.
//
// Services plug into their phase; components are visited only for the callbacks their
// class overrides. An exception that leaves a callback is logged and ends only that call.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace mavo {

enum class FramePhase : uint8_t {
    Input,
    Transfers,
    BeforePhysics,   // physics-step callbacks run after this, per fixed step
    PhysicsStep,     // the physics world steps
    PhysicsContacts, // queued contacts are delivered
    Animation,       // tweens and animation, after routines
    Panels,          // toolkit panels, after late updates
    Draw,
    Count
};

class FrameLoop {
public:
    static FrameLoop& Instance();

    /// Runs one whole frame with the given real time step (seconds).
    void RunFrame(double realDelta);
    /// Adds a service to a phase; returns an id for `RemovePhase`.
    int AddPhase(FramePhase phase, std::function<void()> work, std::string name = {});
    void RemovePhase(int id);

    // Components register here while enabled and active.
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    /// Components visited by the update pass (those started and enabled, whose class has one).
    size_t UpdatingCount() const { return updates_.size() - freeUpdates_; }

    /// Frames per second the loop aims at; -1 for as fast as possible.
    int targetFrameRate = 30;
    /// Seconds the next frame should wait for, given the target rate and the time this one took.
    double FrameBudget() const { return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0; }

    /// Objects destroyed this frame are kept until its end so code may outlive them.
    void KeepUntilEndOfFrame(Ref<Object> object) { graveyard_.push_back(std::move(object)); }
    void QueueDestroy(Ref<Object> object);
    void RunPendingDestroys();

    bool quitRequested = false;
    int exitCode = 0;

    void Reset();

private:
    struct PhaseEntry {
        int id;
        FramePhase phase;
        std::string name;
        std::function<void()> work;
    };
    using Slots = std::vector<Component*>;

    void RunPhase(FramePhase phase);
    void RunStarts();
    template <class Call>
    void RunSlots(Slots& slots, Call call);
    static void Compact(Slots& slots, int Component::State::*slot, size_t& freeCount);

    std::vector<PhaseEntry> phases_;
    int nextPhaseId_ = 1;
    Slots updates_, lates_, fixeds_;
    size_t freeUpdates_ = 0, freeLates_ = 0, freeFixeds_ = 0;
    std::vector<Handle<Component>> starts_;
    std::vector<Ref<Object>> pendingDestroys_;
    std::vector<Ref<Object>> graveyard_;
    double fixedAccumulator_ = 0;
};

}  // namespace mavo
