/*
 * Holds the live top-level tweens and moves them on from the frame loop's animation phase. The
 * factories build a tween and Add() it to the list; Update() advances the entries and then drops
 * those that died or were taken into a sequence. Calls that act on many tweens go through
 * ForEachLive(), which walks a copy, so the list itself shrinks only in Update().
 */
#include "platform/tween/tween_manager.h"

#include <cmath>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"

namespace mavo {

// Built on first use, which is also what registers the animation phase.
TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    FrameLoop::Instance().AddPhase(FramePhase::Animation, [this] { Update(); }, "tweens");
}

// Zero, negative, infinite and NaN values all become 0, which makes every step 0.
void TweenManager::SetTimeScale(float value) { Instance().timeScale_ = std::isfinite(value) && value > 0 ? value : 0; }

void TweenManager::Add(const Ref<Tween>& tween) {
    if (tween) Instance().tweens_.push_back(tween);
}

void TweenManager::Update() {
    float scaled = Time::deltaTime() * timeScale_;
    float real = Time::unscaledDeltaTime() * timeScale_;
    // Tweens made during this pass start with the next one.
    size_t count = tweens_.size();
    // An index and a fixed count rather than iterators: a callback may make a tween, and the
    // push_back can move the vector's storage. The Ref copied out keeps the current tween alive
    // meanwhile.
    for (size_t i = 0; i < count; ++i) {
        Ref<Tween> tween = tweens_[i];
        if (!tween->IsActive() || tween->isNested()) continue;
        tween->Advance((tween->isIndependentUpdate() ? real : scaled) * tween->timeScale);
    }
    // Entries are removed only after the loop, so the indices above stay valid. A nested tween
    // leaves as well, since its sequence drives it.
    std::erase_if(tweens_, [](const Ref<Tween>& t) { return !t->IsActive() || t->isNested(); });
}

namespace {
// Runs `action` over a copy of the live list: killing may run callbacks that make tweens.
template <class F>
int ForEachLive(const std::vector<Ref<Tween>>& tweens, F&& action) {
    auto copy = tweens;
    int n = 0;
    for (auto& tween : copy) {
        if (!tween->IsActive() || tween->isNested()) continue;
        if (action(*tween)) ++n;
    }
    return n;
}
}  // namespace

int TweenManager::KillAll(bool complete) {
    return ForEachLive(Instance().tweens_, [&](Tween& t) {
        t.Kill(complete);
        return true;
    });
}

int TweenManager::Kill(Object* target, bool complete) {
    // Tweens without a target return null from target(), so a null argument would otherwise match
    // all of those.
    if (!target) return 0;
    return ForEachLive(Instance().tweens_, [&](Tween& t) {
        if (t.target() != target) return false;
        t.Kill(complete);
        return true;
    });
}

int TweenManager::PauseAll() {
    return ForEachLive(Instance().tweens_, [](Tween& t) {
        // Read before pausing, so that the count covers only the tweens this call stopped.
        bool was = t.IsPlaying();
        t.Pause();
        return was;
    });
}

int TweenManager::PlayAll() {
    return ForEachLive(Instance().tweens_, [](Tween& t) {
        bool was = t.IsPlaying();
        t.Play();
        // A completed tween that was kept alive is not counted, as IsPlaying() stays false for it.
        return !was && t.IsPlaying();
    });
}

int TweenManager::TotalPlayingTweens() {
    return ForEachLive(Instance().tweens_, [](Tween& t) { return t.IsPlaying(); });
}

namespace {
template <class T>
Ref<Tweener> MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                       std::function<T(T)> endFromStart = nullptr) {
    // Fails at creation rather than at the first frame, when Begin() would call the getter.
    if (!getter || !setter) throw ArgumentError("tween: a getter and a setter are needed");
    Ref<Tweener> tween = Make<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration,
                                               std::move(endFromStart));
    TweenManager::Add(tween);
    return tween;
}
}  // namespace

Ref<Tweener> TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                              float duration) {
    return MakeValue<float>(std::move(getter), std::move(setter), end, duration);
}
Ref<Tweener> TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                              float duration) {
    return MakeValue<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Ref<Tweener> TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                              float duration) {
    return MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Ref<Tweener> TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                              float duration) {
    return MakeValue<Color>(std::move(getter), std::move(setter), end, duration);
}
Ref<Tweener> TweenManager::ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                                   float duration) {
    return MakeValue<Color>(std::move(getter), std::move(setter), end, duration);
}
Ref<Tweener> TweenManager::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float end,
                                   float duration) {
    // `Color()` is only a filler: Begin() works the end out from the start colour, so (1, 0.5, 0,
    // 1) with end 0 fades to (1, 0.5, 0, 0).
    return MakeValue<Color>(std::move(getter), std::move(setter), Color(), duration, [end](Color c) {
        c.a = end;
        return c;
    });
}

Ref<Sequence> TweenManager::CreateSequence() {
    Ref<Sequence> sequence = Make<Sequence>();
    Add(sequence);
    return sequence;
}

}  // namespace mavo
