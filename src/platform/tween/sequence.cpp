/*
 * Builds a timeline of tweens and callbacks and plays it as a single tween. The placing methods
 * keep `items_` sorted by start time and extend `duration_`, and they work only before the
 * sequence starts. During play `ShowRun` turns run time into timeline time and `Move` carries the
 * items from the time last shown to the new one. Callbacks can kill the sequence in the middle of
 * a step, so the walk checks for that at each item.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>

namespace mavo {

// Linear keeps timeline time equal to run time; `Unset` would ease the whole timeline as quadratic
// ease-out, on top of each tween's own curve.
Sequence::Sequence() { ease_ = Ease::Linear; }

float Sequence::Item::End() const {
    return tween ? start + tween->delay() + static_cast<float>(tween->FullDuration()) : start;
}

void Sequence::Place(float start, Tween& tween) {
    CheckNotStarted("Sequence");
    if (&tween == this) throw ArgumentError("Sequence: a sequence cannot hold itself");
    if (tween.owner_) throw ArgumentError("Sequence: the tween already belongs to a sequence");
    if (tween.begun_ || !tween.active_) throw ArgumentError("Sequence: only a fresh tween can be placed");
    tween.owner_ = this;
    if (!hasTarget_ && tween.target()) SetTarget(tween.target());
    Item item;
    item.start = std::max(0.0f, start);
    item.tween = Ref<Tween>(&tween);
    // `upper_bound` puts an item after those with the same start time, so items at one time play
    // in the order they were placed.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](float s, const Item& i) { return s < i.start; });
    // The end is read before the item is moved into the list, as the move empties its tween
    // reference.
    duration_ = std::max(duration_, item.End());
    lastStart_ = item.start;
    items_.insert(at, std::move(item));
}

void Sequence::PlaceCallback(float start, Callback<void()> callback) {
    CheckNotStarted("Sequence");
    Item item;
    item.start = std::max(0.0f, start);
    item.callback = std::move(callback);
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](float s, const Item& i) { return s < i.start; });
    // A callback takes no time of its own and leaves `lastStart_` alone, so a later `Join` still
    // goes with the last placed tween.
    duration_ = std::max(duration_, item.start);
    items_.insert(at, std::move(item));
}

void Sequence::Shift(float seconds) {
    // All items move by the same amount, so the order by start time holds without sorting.
    for (auto& item : items_) item.start += seconds;
    duration_ += seconds;
}

Sequence& Sequence::Append(Tween& tween) {
    Place(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween& tween) {
    Place(atPosition, tween);
    return *this;
}

Sequence& Sequence::Prepend(Tween& tween) {
    CheckNotStarted("Sequence");
    // A nested endless tween plays once.
    Shift(tween.delay() + tween.RunDuration() * static_cast<float>(std::max(tween.loops(), 1)));
    Place(0, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    CheckNotStarted("Sequence");
    // Zero, negative, infinite and NaN intervals are ignored; an infinite one would leave the
    // timeline without an end.
    if (std::isfinite(seconds) && seconds > 0) duration_ += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    CheckNotStarted("Sequence");
    if (std::isfinite(seconds) && seconds > 0) Shift(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback<void()> callback) {
    PlaceCallback(duration_, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, Callback<void()> callback) {
    PlaceCallback(atPosition, std::move(callback));
    return *this;
}

void Sequence::Move(double from, double to) {
    // A callback may kill this sequence, and with it drop the last reference to it.
    Ref<Sequence> keep(this);
    if (to >= from) {
        // The size and the active state are read again for each item because the callback just run
        // may have killed the sequence.
        for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
            Item& item = items_[i];
            if (item.tween) {
                // A tween is rendered when the step overlaps its span, even if the step jumps
                // right over it. One whose end lay at or before `from` is left alone.
                if (to >= item.start + item.tween->delay() && from < item.End() && item.tween->IsActive()) {
                    Tween& t = *item.tween;
                    t.Render(std::max(0.0, to - item.start - t.delay()));
                }
            } else if (from < item.start && item.start <= to) {
                // The call goes through a copy because a kill from inside it clears the item's own
                // callback.
                Callback<void()> callback = item.callback;
                callback();
            }
        }
    } else {
        // Backwards, latest first, so that earlier tweens of one value have the last word.
        for (size_t i = items_.size(); i-- > 0 && IsActive();) {
            Item& item = items_[i];
            if (item.tween && from > item.start && to < item.End() && item.tween->IsActive() &&
                item.tween->begun_) {
                Tween& t = *item.tween;
                t.Render(std::max(0.0, to - item.start - t.delay()));
            }
        }
    }
}

void Sequence::ShowRun(float runTime, int run) {
    // An empty or callback-only timeline at time 0 has no duration to divide by.
    double t = duration_ > 0 ? EaseValue(ease_, runTime / duration_) * duration_ : runTime;
    if (shownRun_ < 0) {
        // Starting from -1 lets callbacks placed at time 0 run, since `Move` excludes its starting
        // point.
        Move(-1, t);
    } else if (run == shownRun_) {
        Move(shown_, t);
    } else {
        // Finish the run that was playing, then start the new one where it begins.
        bool wasBackward = loopType() == LoopType::Yoyo && shownRun_ % 2 == 1;
        double end = wasBackward ? 0.0 : duration_;
        Move(shown_, end);
        if (loopType() != LoopType::Yoyo) {
            // Rewinding runs no callbacks but takes begun tweens back. With duration 4, going from
            // 3.5 to 0.5 of the next run means the moves 3.5 to 4, 4 to 0 and -1 to 0.5.
            Move(end, 0);
            end = -1;  // a fresh run: callbacks at its very start run again
        }
        Move(end, t);
    }
    shown_ = t;
    shownRun_ = run;
}

// The items stay in place (a kill may come from one of their callbacks while the timeline
// walks them); only what they hold goes.
void Sequence::ReleaseHeld() {
    for (Item& item : items_) {
        item.callback.Clear();
        if (item.tween) item.tween->Die();
    }
}

}  // namespace mavo
