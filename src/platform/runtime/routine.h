#pragma once
// `Routine`: a C++20 coroutine that resumes on later frames.
//
// A routine runs to its first wait inside the call that starts it. It can wait for the next
// frame, the end of the frame, scaled or real seconds, an operation, a condition or another
// routine. It dies with its owner: once the owner is destroyed it is never resumed again.
// An exception that leaves it is logged and ends only that routine.

#include <coroutine>
#include <functional>
#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

class RoutineState;
class AsyncOperation;

/// The coroutine type. A function returning `Routine` is a routine body.
class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Ref<RoutineState> state) : state_(std::move(state)) {}
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;
    ~Routine();

    RoutineState* State() const { return state_.Get(); }
    Ref<RoutineState> TakeState() { return std::move(state_); }

    struct Awaiter;
    /// Waiting for an inner routine starts it (with the same owner) and continues when it
    /// has ended, in the frame it ends.
    Awaiter operator co_await() &&;

private:
    Ref<RoutineState> state_;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : uint8_t { None, Frame, EndOfFrame, ScaledTime, RealTime, Operation, Condition, Child };
    Kind kind = Kind::None;
    double until = 0;
    uint64_t frame = 0;  // the frame in which the wait began
    Ref<AsyncOperation> operation;
    std::function<bool()> condition;
};

/// One running routine: its coroutine, its owner and what it waits for.
class RoutineState : public Object {
public:
    ~RoutineState() override;

    bool IsDone() const { return done_; }
    /// Stops the routine; it is never resumed. Safe from inside the routine itself.
    void Stop();
    Object* Owner() const { return owner_.Get(); }
    bool HasOwner() const { return hasOwner_; }
    bool OwnerGone() const { return hasOwner_ && !owner_.Get(); }

private:
    friend class Routine;
    friend class RoutineRunner;
    friend struct Routine::promise_type;
    friend struct Routine::Awaiter;
    template <class W>
    friend struct RoutineWaitAwaiter;

    void Resume();
    void Finish();

    std::coroutine_handle<> handle_;
    Handle<Object> owner_;
    bool hasOwner_ = false;
    bool started_ = false;
    bool done_ = false;
    bool running_ = false;
    RoutineWait wait_;
    Ref<RoutineState> parent_;  // a routine waiting for this one
};

struct Routine::promise_type {
    Ref<RoutineState> state;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

struct Routine::Awaiter {
    Ref<RoutineState> child;
    bool await_ready();
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() {}
};

// Wait kinds, used as `co_await NextFrame();` and so on.
struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

template <class W>
struct RoutineWaitAwaiter {
    W wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self);
    void await_resume() const noexcept {}
};

inline RoutineWaitAwaiter<NextFrame> operator co_await(NextFrame w) { return {w}; }
inline RoutineWaitAwaiter<EndOfFrame> operator co_await(EndOfFrame w) { return {w}; }
inline RoutineWaitAwaiter<WaitSeconds> operator co_await(WaitSeconds w) { return {w}; }
inline RoutineWaitAwaiter<WaitRealSeconds> operator co_await(WaitRealSeconds w) { return {w}; }
inline RoutineWaitAwaiter<WaitUntil> operator co_await(WaitUntil w) { return {std::move(w)}; }
RoutineWaitAwaiter<Ref<AsyncOperation>> operator co_await(Ref<AsyncOperation> operation);

/// Drives every routine of the process. The frame loop calls `Tick` once a frame after the
/// updates and `TickEndOfFrame` after drawing.
class RoutineRunner {
public:
    static RoutineRunner& Instance();

    /// Starts a routine owned by `owner` (null: owned by nobody) and runs it to its first wait.
    Ref<RoutineState> Start(Object* owner, Routine routine);
    void Tick(double scaledTime, double realTime);
    void TickEndOfFrame();
    /// Stops every routine of an owner (a component being destroyed).
    void StopAll(const Object* owner);
    size_t Count() const { return waiting_.size(); }
    /// Drops every routine (teardown and tests).
    void Reset();

private:
    friend class RoutineState;
    friend struct Routine::Awaiter;
    template <class W>
    friend struct RoutineWaitAwaiter;

    void Park(RoutineState& state);
    void Sweep();
    bool IsDue(const RoutineWait& wait, bool endOfFrame) const;

    std::vector<Ref<RoutineState>> waiting_;
    double scaledTime_ = 0;
    double realTime_ = 0;
    uint64_t frame_ = 0;
};

/// Starts a routine owned by nobody; shorthand for `RoutineRunner::Instance().Start`.
inline Ref<RoutineState> StartRoutine(Object* owner, Routine routine) {
    return RoutineRunner::Instance().Start(owner, std::move(routine));
}

}  // namespace mavo
