#pragma once
// `Sequence`: a timeline of tweens and callbacks that plays as one tween.
//
// Items are placed at times: `Append` after everything so far, `Join` together with the
// item placed last, `Insert` at a given time, `Prepend` before everything. A tween placed
// in a sequence is driven by it alone and reads its start values when the timeline
// reaches it. The sequence takes the target of its first tween, so it dies with it.

#include <vector>

#include "platform/tween/tween.h"

namespace mavo {

class Sequence final : public Tween {
public:
    Sequence();

    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atPosition, Tween& tween);
    Sequence& Prepend(Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback<void()> callback);
    Sequence& InsertCallback(float atPosition, Callback<void()> callback);

    int ItemCount() const { return static_cast<int>(items_.size()); }

protected:
    float RunDuration() const override { return duration_; }
    void ShowRun(float runTime, int run) override;
    void ReleaseHeld() override;

private:
    struct Item {
        float start = 0;
        Ref<Tween> tween;            // or a callback
        Callback<void()> callback;
        float End() const;
    };

    void Place(float start, Tween& tween);
    void PlaceCallback(float start, Callback<void()> callback);
    void Shift(float seconds);
    /// Plays the timeline from `from` to `to` (either way); callbacks run only forwards.
    void Move(double from, double to);

    std::vector<Item> items_;   // in order of start time
    float duration_ = 0;
    float lastStart_ = 0;       // where `Join` places
    double shown_ = -1;         // the time last shown; -1 before the first
    int shownRun_ = -1;
};

}  // namespace mavo
