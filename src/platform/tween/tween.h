#pragma once
// `Tween`: something that changes over time on the tweening library's clock, the common
// part of value tweens (`Tweener`) and timelines of tweens (`Sequence`).
//
// A tween's timeline is its delay, then `loops` runs of its duration. The library's
// manager advances top-level tweens once a frame, in the frame loop's animation phase; a
// sequence drives the tweens inside it. A tween made for a target (a transform, a widget)
// dies quietly, calling nothing, once that target is destroyed.

#include <cstdint>
#include <string>

#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"
#include "platform/tween/ease.h"

namespace mavo {

enum class LoopType : int32_t {
    Restart = 0,      // every run starts from the beginning
    Yoyo = 1,         // every second run plays backwards
    Incremental = 2,  // every run starts where the last one ended
};

class Sequence;

class Tween : public Object {
public:
    // Settings; each returns the tween so that calls chain.
    Tween& SetEase(Ease ease);
    /// Seconds before the first run starts.
    Tween& SetDelay(float seconds);
    /// `loops` runs (-1 for endless) of the given kind.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on real time, ignoring `Time.timeScale` (the library's own time scale still applies).
    Tween& SetUpdate(bool independentUpdate);
    /// Whether the tween is killed once complete (true by default).
    Tween& SetAutoKill(bool autoKill);
    /// The object the tween changes; the tween dies quietly with it.
    Tween& SetTarget(Object* target);
    Tween& OnStart(Callback<void()> callback);
    Tween& OnUpdate(Callback<void()> callback);
    Tween& OnComplete(Callback<void()> callback);
    Tween& OnKill(Callback<void()> callback);

    // Control.
    void Play();
    void Pause();
    /// Back to the start and playing again; the start values read at the first start are kept.
    void Restart(bool includeDelay = true);
    /// Ends the tween; with `complete` it first jumps to its end (running the completion).
    void Kill(bool complete = false);
    /// Jumps to the end: the values take their final state and the completion runs.
    void Complete();
    /// Jumps to a position (seconds from the end of the delay, loops included).
    void Goto(float position, bool andPlay = false);

    // State.
    bool IsPlaying() const { return active_ && playing_ && !completed_; }
    /// False once killed (or died with its target).
    bool IsActive() const { return active_; }
    bool IsComplete() const { return completed_; }
    /// One run's duration, or all runs' (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    /// Seconds played past the delay, within the current run or over all runs.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    Ease ease() const { return ease_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    bool isIndependentUpdate() const { return independentUpdate_; }
    bool autoKill() const { return autoKill_; }
    Object* target() const { return target_.Get(); }
    bool isNested() const { return owner_ != nullptr; }

    /// This tween's own speed factor.
    float timeScale = 1;

    Callback<void()> onStart, onUpdate, onComplete, onKill;

    /// Moves the tween on by `delta` seconds of its clock (already scaled); the manager calls it.
    void Advance(float delta);
    /// Shows the tween at a position of its timeline past the delay; sequences call it.
    void Render(double position);
    /// True when the tween was made for a target that is gone.
    bool TargetLost() const { return hasTarget_ && !target_; }
    /// Ends the tween without calling anything: its target is gone.
    void Die();

protected:
    Tween() = default;
    /// One run's length in seconds.
    virtual float RunDuration() const = 0;
    /// Reads start values; runs once, when the tween first starts.
    virtual void Begin() {}
    /// Shows the tween at `runTime` seconds into run number `run` (already reversed for
    /// the backward runs of a yoyo).
    virtual void ShowRun(float runTime, int run) = 0;
    /// Settings may change only before the tween has started.
    void CheckNotStarted(const char* what) const;
    /// Lets go of what the tween holds once it is killed or died; a dead tween never plays
    /// again, and a script function held here could otherwise keep its own tween alive.
    virtual void ReleaseHeld() {}

    Ease ease_ = Ease::OutQuad;

private:
    friend class Sequence;
    double FullDuration() const;
    void Finish();

    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool independentUpdate_ = false;
    bool autoKill_ = true;
    Handle<Object> target_;
    bool hasTarget_ = false;

    double position_ = 0;
    float delayElapsed_ = 0;
    bool begun_ = false;
    bool startCalled_ = false;
    bool completed_ = false;
    bool active_ = true;
    bool playing_ = true;
    Sequence* owner_ = nullptr;  // the sequence that drives this tween; it owns the tween
};

}  // namespace mavo
