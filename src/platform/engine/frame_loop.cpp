/*
 * Drives a frame from start to finish: RunFrame fixes the order in which services, component
 * callbacks, routines and queued destroys run. A component first passes through the start queue,
 * and after OnStart it gets a slot in the list of each frame callback its class has. It remembers
 * the index of that slot, so leaving a list only blanks the slot, and the blanks are squeezed out
 * once the pass is over. Services work alike: a removed one loses its function at once and its
 * entry at the end of the frame. Both schemes let callbacks add and remove entries while a list is
 * being walked.
 */
#include "platform/engine/frame_loop.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "platform/runtime/tasks.h"

namespace mavo {

FrameLoop& FrameLoop::Instance() {
    static FrameLoop loop;
    return loop;
}

int FrameLoop::AddPhase(FramePhase phase, std::function<void()> work, std::string name) {
    int id = nextPhaseId_++;
    // Services of one phase run in the order they were added, since RunPhase walks this list from
    // the front.
    phases_.push_back({id, phase, std::move(name), std::move(work)});
    return id;
}

void FrameLoop::RemovePhase(int id) {
    for (auto& p : phases_) {
        // Only the function is dropped. Erasing the entry here would shift the later ones under a
        // RunPhase that is walking by index, so RunFrame erases it after the last phase.
        if (p.id == id) p.work = nullptr;
    }
}

void FrameLoop::Register(Component& component) {
    auto& state = component.Lifecycle();
    // Frame callbacks begin after the start, so the passes need not test for it.
    if (!state.started) return;
    auto add = [&](Slots& slots, int& slot, uint8_t flag) {
        // A slot of 0 or more means the component is already in this list, so registering twice
        // adds nothing.
        if (!(state.callbacks & flag) || slot >= 0) return;
        slot = static_cast<int>(slots.size());
        slots.push_back(&component);
    };
    add(updates_, state.updateSlot, kHasUpdate);
    add(lates_, state.lateSlot, kHasLateUpdate);
    add(fixeds_, state.fixedSlot, kHasFixedUpdate);
}

void FrameLoop::Unregister(Component& component) {
    auto& state = component.Lifecycle();
    auto drop = [&](Slots& slots, int& slot, size_t& freeCount) {
        if (slot < 0) return;
        // Blanked, not erased: erasing would shift the components behind it and make their
        // remembered indices wrong.
        slots[static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        ++freeCount;
    };
    drop(updates_, state.updateSlot, freeUpdates_);
    drop(lates_, state.lateSlot, freeLates_);
    drop(fixeds_, state.fixedSlot, freeFixeds_);
}

void FrameLoop::QueueStart(Component& component) {
    auto& state = component.Lifecycle();
    // The flag keeps a component that is enabled twice before its start from being queued twice.
    if (state.started || state.startQueued) return;
    state.startQueued = true;
    starts_.emplace_back(&component);
}

// Closes the gaps in place and tells each moved component its new index: [A, null, B] becomes [A,
// B], and B's slot goes from 2 to 1. The write index never passes the read index, so no entry is
// overwritten before it is read. Must not run during a pass over the same list, which counts on
// positions staying put.
void FrameLoop::Compact(Slots& slots, int Component::State::*slot, size_t& freeCount) {
    if (freeCount == 0) return;
    size_t out = 0;
    for (Component* c : slots) {
        if (!c) continue;
        c->Lifecycle().*slot = static_cast<int>(out);
        slots[out++] = c;
    }
    slots.resize(out);
    freeCount = 0;
}

template <class Call>
void FrameLoop::RunSlots(Slots& slots, Call call) {
    // Components registered during the pass wait for the next frame.
    size_t count = slots.size();
    Component* const* at = slots.data();
    for (size_t i = 0; i < count; ++i) {
        Component* c = at[i];
        // A blank slot belongs to a component that unregistered, perhaps through a callback
        // earlier in this pass.
        if (!c) continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            Log::Exception(c->Describe() + ": " + e.what());
        }
        // A callback may have registered others and moved the storage.
        at = slots.data();
    }
}

void FrameLoop::RunStarts() {
    if (starts_.empty()) return;
    // The queue is emptied before the first OnStart, so components queued by a start wait for the
    // next frame.
    auto batch = std::move(starts_);
    starts_.clear();
    for (auto& handle : batch) {
        Component* c = handle.Get();
        if (!c) continue;
        auto& state = c->Lifecycle();
        state.startQueued = false;
        // Disabled before its start: it starts when it is enabled again.
        if (state.started || state.destroyed || !c->IsActiveAndEnabled()) continue;
        // Set before the call: a QueueStart from inside OnStart then does nothing, and a start
        // that throws is not tried again.
        state.started = true;
        try {
            c->OnStart();
        } catch (const std::exception& e) {
            Log::Exception(c->Describe() + " OnStart: " + e.what());
        }
        // OnStart may have disabled its own component, so the state is tested afresh before the
        // component joins the frame passes.
        if (c->IsActiveAndEnabled() && state.enabledCalled) Register(*c);
    }
}

void FrameLoop::RunPhase(FramePhase phase) {
    // Indices, because a service may add another while it runs.
    for (size_t i = 0; i < phases_.size(); ++i) {
        if (phases_[i].phase != phase || !phases_[i].work) continue;
        // Runs a copy, because the service may remove itself, which clears the stored function, or
        // add another, which can move the entries in memory.
        auto work = phases_[i].work;
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception((phases_[i].name.empty() ? std::string("frame service") : phases_[i].name) + ": " + e.what());
        }
    }
}

void FrameLoop::QueueDestroy(Ref<Object> object) { pendingDestroys_.push_back(std::move(object)); }

void FrameLoop::RunPendingDestroys() {
    // Destroys queued while this batch runs go into the emptied list and wait for the next call.
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& object : batch) {
        if (auto* o = dynamic_cast<SceneObject*>(object.Get())) {
            o->DestroyNow();
        } else if (auto* c = dynamic_cast<Component*>(object.Get())) {
            if (SceneObject* owner = c->SceneObjectOrNull()) owner->RemoveComponentNow(*c);
        }
    }
}

void FrameLoop::RunFrame(double realDelta) {
    Time::BeginFrame(realDelta);
    Input::BeginFrame();
    RunPhase(FramePhase::Input);

    tasks::DrainMainThread();
    SceneManager::Tick();
    RunPhase(FramePhase::Transfers);

    // Comes after the scene tick, so components queued by a scene loaded this frame can start
    // before this frame's updates.
    RunStarts();

    if (Time::timeScale() > 0) {
        fixedAccumulator_ += Time::deltaTime();
        float step = Time::fixedDeltaTime();
        // Never more steps than the longest frame allows; the rest of the time is dropped.
        int budget = std::max(1, static_cast<int>(Time::maximumDeltaTime() / step));
        // With a step of 0.02 and 0.05 s accumulated, two steps run and 0.01 s is carried into the
        // next frame. The small tolerance keeps a sum that rounding left just under a full step
        // from losing that step.
        while (fixedAccumulator_ + 1e-7 >= step && budget-- > 0) {
            fixedAccumulator_ -= step;
            Time::BeginFixedStep();
            RunPhase(FramePhase::BeforePhysics);
            RunSlots(fixeds_, [](Component& c) { c.FixedUpdate(); });
            RunPhase(FramePhase::PhysicsStep);
            RunPhase(FramePhase::PhysicsContacts);
            Time::EndFixedStep();
        }
        // The budget ends at 0 when the last permitted step was used and at -1 when yet another
        // was due. Either way the remainder is discarded, so a slow frame does not burden the next
        // one with its backlog.
        if (budget <= 0) fixedAccumulator_ = 0;
    }
    // Outside the time scale test, so slots freed while time stands still are reclaimed too.
    Compact(fixeds_, &Component::State::fixedSlot, freeFixeds_);

    RunSlots(updates_, [](Component& c) { c.Update(); });
    Compact(updates_, &Component::State::updateSlot, freeUpdates_);

    RoutineRunner::Instance().Tick(Time::timeAsDouble(), Time::realtimeSinceStartup());
    RunPhase(FramePhase::Animation);

    RunSlots(lates_, [](Component& c) { c.LateUpdate(); });
    Compact(lates_, &Component::State::lateSlot, freeLates_);

    RunPhase(FramePhase::Panels);
    RunPendingDestroys();
    RunPhase(FramePhase::Draw);
    RoutineRunner::Instance().TickEndOfFrame();

    // No phase is being walked any more, so entries can be erased without upsetting an index.
    std::erase_if(phases_, [](const PhaseEntry& p) { return !p.work; });
    graveyard_.clear();
}

// Forgets the run: its components, pending starts and destroys, and the graveyard. The
// services' phases stay: the services are the process's, attach once, and serve the next run.
void FrameLoop::Reset() {
    updates_.clear();
    lates_.clear();
    fixeds_.clear();
    // Must be zeroed together with the lists: UpdatingCount subtracts unsigned sizes, and an old
    // count against an empty list would wrap to a huge number.
    freeUpdates_ = freeLates_ = freeFixeds_ = 0;
    starts_.clear();
    pendingDestroys_.clear();
    graveyard_.clear();
    fixedAccumulator_ = 0;
    quitRequested = false;
    exitCode = 0;
}

}  // namespace mavo
