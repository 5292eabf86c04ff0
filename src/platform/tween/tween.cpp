/*
 * Keeps the clock and life cycle of a tween: settings, position, callbacks and end. Advance() uses
 * up the delay and passes the new position to Render(), which turns it into a run number and a
 * time within that run for the derived class's ShowRun(). Goto(), Complete() and Kill(true) also
 * go through Render(), so the first start and the completion are handled in one place. onStart and
 * onUpdate may kill the tween, so Render() reads `active_` again after each of them.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <limits>

namespace mavo {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease == Ease::Unset ? Ease::OutQuad : ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    CheckNotStarted("SetLoops");
    // Any negative count means endless, and 0 becomes a single run.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) {
    independentUpdate_ = independentUpdate;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    target_ = Handle<Object>(target);
    hasTarget_ = target != nullptr;
    return *this;
}

Tween& Tween::OnStart(Callback<void()> callback) {
    onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback<void()> callback) {
    onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback<void()> callback) {
    onKill = std::move(callback);
    return *this;
}

void Tween::CheckNotStarted(const char* what) const {
    if (begun_) throw ArgumentError(std::string(what) + ": the tween has already started");
}

double Tween::FullDuration() const {
    // A sequence plays a nested endless tween once.
    if (loops_ < 0 && !owner_) return std::numeric_limits<double>::infinity();
    return static_cast<double>(RunDuration()) * std::max(loops_, 1);
}

float Tween::Duration(bool includeLoops) const {
    return includeLoops ? static_cast<float>(FullDuration()) : RunDuration();
}

int Tween::CompletedLoops() const {
    float run = RunDuration();
    if (run <= 0) return completed_ ? std::max(loops_, 1) : 0;
    double done = std::floor(position_ / run);
    if (loops_ > 0) done = std::min<double>(done, loops_);
    return static_cast<int>(done);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(position_);
    double run = RunDuration();
    if (run <= 0) return 0;
    if (completed_) return static_cast<float>(run);
    return static_cast<float>(position_ - CompletedLoops() * run);
}

void Tween::Render(double position) {
    if (!active_) return;
    if (TargetLost()) {
        Die();
        return;
    }
    double full = FullDuration();
    position_ = std::clamp(position, 0.0, full);
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    // Restart() leaves this flag set, so onStart is not called a second time.
    if (!startCalled_) {
        startCalled_ = true;
        onStart();
        if (!active_) return;
    }
    float run = RunDuration();
    int index = 0;
    float runTime = run;
    bool atEnd = position_ >= full;
    if (run > 0 && !atEnd) {
        // Three runs of 2 seconds at position 5 give index 2 and a time of 1 second within that
        // run.
        index = static_cast<int>(std::floor(position_ / run));
        runTime = static_cast<float>(position_ - static_cast<double>(index) * run);
    } else {
        // The end belongs to the last run at its full time, not to the start of a run after it:
        // three runs of 2 seconds at position 6 give index 2 and time 2. A run of zero length
        // lands here too, which avoids dividing by it.
        index = std::max(loops_, 1) - 1;
    }
    // With two yoyo runs the end has index 1, so the time becomes 0 and the tween finishes on its
    // start value.
    if (loopType_ == LoopType::Yoyo && index % 2 == 1) runTime = run - runTime;
    ShowRun(runTime, index);
    if (!active_) return;
    onUpdate();
    if (!active_) return;
    if (atEnd && !completed_) {
        completed_ = true;
        onComplete();
    } else if (!atEnd) {
        completed_ = false;
    }
}

void Tween::Advance(float delta) {
    if (!active_ || !playing_ || completed_) return;
    if (TargetLost()) {
        Die();
        return;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += delta;
        if (delayElapsed_ < delay_) return;
        // The part of the step beyond the delay is played: with a delay of 1, 0.9 elapsed and a
        // step of 0.3, the tween moves on by 0.2.
        delta = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    Render(position_ + delta);
    if (active_ && completed_) Finish();
}

void Tween::Finish() {
    playing_ = false;
    // A nested tween is left alive for the sequence that drives it.
    if (autoKill_ && !owner_) Kill(false);
}

void Tween::Play() {
    if (active_ && !owner_) playing_ = true;
}

void Tween::Pause() {
    if (!owner_) playing_ = false;
}

void Tween::Restart(bool includeDelay) {
    if (!active_ || owner_) return;
    delayElapsed_ = includeDelay ? 0 : delay_;
    completed_ = false;
    playing_ = true;
    if (begun_) Render(0);
    position_ = 0;
}

void Tween::Goto(float position, bool andPlay) {
    if (!active_ || owner_) return;
    delayElapsed_ = delay_;
    Render(std::max(0.0f, position));
    if (!active_) return;
    playing_ = andPlay;
    if (completed_) Finish();
}

void Tween::Complete() {
    if (!active_ || owner_ || std::isinf(FullDuration())) return;
    delayElapsed_ = delay_;
    Render(FullDuration());
    if (active_) Finish();
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (complete && !completed_ && !std::isinf(FullDuration())) Render(FullDuration());
    if (!active_) return;
    active_ = false;
    playing_ = false;
    // The callback is copied out first so that clearing the member does not destroy a function
    // that is still running. With `active_` already false, a Kill() from inside it returns at
    // once.
    Callback<void()> callback = onKill;
    onKill.Clear();
    callback();
    // Drop what the callbacks hold (script functions, targets) now rather than with the tween.
    onStart.Clear();
    onUpdate.Clear();
    onComplete.Clear();
    ReleaseHeld();
}

void Tween::Die() {
    active_ = false;
    playing_ = false;
    onStart.Clear();
    onUpdate.Clear();
    onComplete.Clear();
    onKill.Clear();
    ReleaseHeld();
}

}  // namespace mavo
