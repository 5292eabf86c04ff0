/*
 * Runs coroutines as routines that wait across frames. RoutineRunner::Start, or a co_await from
 * another routine, parks the state in waiting_ and runs the body up to its first wait, which is
 * recorded in wait_. Tick and TickEndOfFrame later resume routines whose wait is over, and a
 * finished inner routine passes control straight to its parent. The flags done_ and running_
 * decide when a frame may be destroyed: it has to be suspended, so stopping a running routine only
 * marks it, and Resume or Sweep frees it afterwards.
 */
#include "platform/runtime/routine.h"

#include "platform/runtime/async_operation.h"
#include "platform/runtime/log.h"

namespace mavo {

// The promise holds a Ref to the state and the state holds the raw coroutine handle, so an
// unfinished frame keeps its own state alive. Dropping the outside references does not end it;
// Finish has to be called.
Routine Routine::promise_type::get_return_object() {
    state = Make<RoutineState>();
    state->handle_ = handle_type::from_promise(*this);
    return Routine(state);
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("routine: ") + e.what());
    } catch (...) {
        // Whatever was thrown, it ends only this routine; it must not unwind the frame loop.
        Log::Exception("routine: unknown exception");
    }
}

// Returning the parent's handle resumes it without nesting another resume call. The Resume on the
// stack is then not the parent's own, so the parent's running_ is set here and cleared when it
// next suspends.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    Ref<RoutineState> state = self.promise().state;
    Ref<RoutineState> parent = std::move(state->parent_);
    state->done_ = true;
    state->running_ = false;
    // The parent continues in the frame its inner routine ends, unless it was stopped.
    if (parent && !parent->done_ && !parent->OwnerGone()) {
        parent->wait_ = {};
        parent->running_ = true;
        return parent->handle_;
    }
    return std::noop_coroutine();
}

Routine::~Routine() {
    // A routine that was made but never started owns its frame.
    if (state_ && !state_->started_) state_->Finish();
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(state_)}; }

bool Routine::Awaiter::await_ready() { return !child || child->done_; }

// The parent is linked before the child runs, because the child may finish inside Resume and hand
// control back at once. The inherited owner lets StopAll reach the child too.
void Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    Ref<RoutineState> parentState = parent.promise().state;
    parentState->wait_ = RoutineWait{};
    parentState->wait_.kind = RoutineWait::Kind::Child;
    parentState->running_ = false;
    child->parent_ = parentState;
    if (!child->started_) {
        child->owner_ = parentState->owner_;
        child->hasOwner_ = parentState->hasOwner_;
        child->started_ = true;
        RoutineRunner::Instance().Park(*child);
        child->Resume();
    }
}

RoutineState::~RoutineState() { Finish(); }

// The handle is cleared first because destroying the frame drops the promise's Ref, which can lead
// back here through the destructor. While a frame exists, callers must hold their own Ref, as
// done_ is written after the destroy.
void RoutineState::Finish() {
    if (handle_) {
        auto handle = std::exchange(handle_, nullptr);
        handle.destroy();
    }
    done_ = true;
}

void RoutineState::Stop() {
    done_ = true;
    parent_.Reset();
    // The frame is destroyed by the runner, never from inside its own body.
    if (!running_) Finish();
}

void RoutineState::Resume() {
    if (done_ || !handle_) return;
    // The body may drop the last outside Ref to this state, yet the lines after the resume still
    // use it.
    Ref<RoutineState> keep(this);
    running_ = true;
    handle_.resume();
    running_ = false;
    if (done_) Finish();
}

template <class W>
void RoutineWaitAwaiter<W>::await_suspend(std::coroutine_handle<Routine::promise_type> self) {
    auto& runner = RoutineRunner::Instance();
    RoutineWait& wait = self.promise().state->wait_;
    wait = {};
    // The stamp keeps NextFrame from ending in the current pass: set at frame 7, it is due once
    // Tick has raised frame_ to 8.
    wait.frame = runner.frame_;
    if constexpr (std::is_same_v<W, NextFrame>) {
        wait.kind = RoutineWait::Kind::Frame;
    } else if constexpr (std::is_same_v<W, EndOfFrame>) {
        wait.kind = RoutineWait::Kind::EndOfFrame;
    } else if constexpr (std::is_same_v<W, WaitSeconds>) {
        wait.kind = RoutineWait::Kind::ScaledTime;
        // Counts from the clock of the last Tick: at 10.0, a wait of 1.5 ends on the first Tick at
        // 11.5 or later.
        wait.until = runner.scaledTime_ + this->wait.seconds;
    } else if constexpr (std::is_same_v<W, WaitRealSeconds>) {
        wait.kind = RoutineWait::Kind::RealTime;
        wait.until = runner.realTime_ + this->wait.seconds;
    } else if constexpr (std::is_same_v<W, WaitUntil>) {
        wait.kind = RoutineWait::Kind::Condition;
        wait.condition = std::move(this->wait.condition);
    } else {
        wait.kind = RoutineWait::Kind::Operation;
        wait.operation = this->wait;
    }
    self.promise().state->running_ = false;
}

// The await_suspend template is defined in this source file, so each wait type is instantiated
// here. A new type without its own branch above would land in the operation case.
template struct RoutineWaitAwaiter<NextFrame>;
template struct RoutineWaitAwaiter<EndOfFrame>;
template struct RoutineWaitAwaiter<WaitSeconds>;
template struct RoutineWaitAwaiter<WaitRealSeconds>;
template struct RoutineWaitAwaiter<WaitUntil>;
template struct RoutineWaitAwaiter<Ref<AsyncOperation>>;

RoutineWaitAwaiter<Ref<AsyncOperation>> operator co_await(Ref<AsyncOperation> operation) {
    return {std::move(operation)};
}

RoutineRunner& RoutineRunner::Instance() {
    static RoutineRunner runner;
    return runner;
}

Ref<RoutineState> RoutineRunner::Start(Object* owner, Routine routine) {
    Ref<RoutineState> state = routine.TakeState();
    if (!state) return state;
    state->owner_ = Handle<Object>(owner);
    // A Handle reads as null both for no owner and for a dead one; this flag tells them apart.
    state->hasOwner_ = owner != nullptr;
    state->started_ = true;
    Park(*state);
    state->Resume();
    return state;
}

void RoutineRunner::Park(RoutineState& state) { waiting_.push_back(Ref<RoutineState>(&state)); }

bool RoutineRunner::IsDue(const RoutineWait& wait, bool endOfFrame) const {
    using Kind = RoutineWait::Kind;
    if (endOfFrame) return wait.kind == Kind::EndOfFrame;
    switch (wait.kind) {
        case Kind::Frame: return wait.frame < frame_;
        case Kind::ScaledTime: return scaledTime_ >= wait.until;
        case Kind::RealTime: return realTime_ >= wait.until;
        case Kind::Operation: return !wait.operation || wait.operation->IsDone();
        case Kind::Condition: return !wait.condition || wait.condition();
        // A Child wait lands here: polling never ends it, since the inner routine's end resumes
        // the parent.
        default: return false;
    }
}

void RoutineRunner::Tick(double scaledTime, double realTime) {
    ++frame_;
    scaledTime_ = scaledTime;
    realTime_ = realTime;
    // Routines started during this pass wait for their own first frame.
    auto snapshot = waiting_;
    for (auto& state : snapshot) {
        if (state->done_) continue;
        if (state->OwnerGone()) {
            state->Stop();
            continue;
        }
        bool due = false;
        try {
            due = IsDue(state->wait_, false);
        } catch (const std::exception& e) {
            Log::Exception(std::string("routine condition: ") + e.what());
            state->Stop();
            continue;
        }
        if (due) {
            // Cleared before resuming, because the body writes its next wait into the same field.
            state->wait_ = {};
            state->Resume();
        }
    }
    Sweep();
}

void RoutineRunner::TickEndOfFrame() {
    auto snapshot = waiting_;
    for (auto& state : snapshot) {
        if (state->done_ || state->wait_.kind != RoutineWait::Kind::EndOfFrame) continue;
        if (state->OwnerGone()) {
            state->Stop();
            continue;
        }
        state->wait_ = {};
        state->Resume();
    }
    Sweep();
}

void RoutineRunner::Sweep() {
    // A routine that ended inside another's resume still owns its frame; free it here.
    std::erase_if(waiting_, [](const Ref<RoutineState>& s) {
        if (!s->done_) return false;
        if (!s->running_) s->Finish();
        return true;
    });
}

void RoutineRunner::StopAll(const Object* owner) {
    for (auto& state : waiting_) {
        // Get returns null for an owner already marked destroyed, which would miss its routines.
        if (state->hasOwner_ && state->owner_.GetEvenDestroyed() == owner) state->Stop();
    }
}

void RoutineRunner::Reset() {
    auto all = std::move(waiting_);
    waiting_.clear();
    for (auto& state : all) {
        state->Stop();
        // Finish ignores running_, so Reset must be called from outside any routine body.
        state->Finish();
    }
}

}  // namespace mavo
