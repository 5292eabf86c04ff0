#pragma once
// `AEvent_Base`: the base of every action event a timeline plays.
//
// Events are pooled per class and never reset between uses: a kind's `Start` sets all the
// state it relies on and its `Done` drops what must not outlive it. The timeline calls
// `Done` exactly once per use, and hands the event back to the pool only after any call
// into it has returned, so an event that runs script code (which may stop or restart the
// very timeline it plays on) can ask `isLive()` after the script returns and stop at once.

#include <limits>
#include <string_view>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

struct ActionEventClass;
class ActionTimeLine;
class FightCharacter;
class FightData;
class IFightThing;
class Record;
class ShareActData;

/// A live event's sleep, as its timeline keeps it: a step that the event sleeps through
/// adds the step's time to `time` and reads nothing else.
struct ActionEventSleep {
    /// When set, the event wakes in the first step in which this cast has no target left.
    const FightData* cast = nullptr;
    /// The event's own clock, counted here while it sleeps.
    float time = 0;
    /// The event wakes in the first step that brings the clock to this; awake, it is -inf.
    float until = -std::numeric_limits<float>::infinity();
};

// A timeline calls every live event once a step; an event is aligned to a cache line and
// keeps what each call touches (the header, the timeline's bookkeeping, the shared data)
// in its first line, so that a fight of many casts walks few lines a step.
class alignas(64) AEvent_Base : public Object {
    friend class ActionTimeLine;
    friend class SkillManager;

    bool live_ = false;
    bool recoverAfterCall_ = false;  // ended while a call was running: pool it on return
    int calls_ = 0;                  // calls into the event that have not returned yet

public:
    AEvent_Base();
    ~AEvent_Base() override;

    Ref<ShareActData> shareData;
    /// The event's record (`PBFightConfig.PBSkillEventData`), shared and read-only.
    Ref<Record> eventData;
    int type = 0;
    /// A live event with this flag does not keep an open-ended section alive.
    bool ignoreWaitEnd = false;

    /// Once, when the event is made from its record.
    virtual void Start() {}
    /// Every step while live (but for those it sleeps through, see `SleepUntil`), and once
    /// right after `Start` with the catch-up time. Returns whether the event is still alive.
    virtual bool Update(float sectionTime, float deltaTime);
    /// Never called by the timeline.
    virtual bool IsDone(float sectionTime);
    /// When the event ends or is cut off, just before it goes back to the pool. Subclasses
    /// drop their own references and then call the base, which drops the shared ones.
    virtual void Done();

    /// Moves the owner by `v` (through its character controller when it has one and
    /// `needCollider`); with `useLocalDirection` `v` is in the owner's frame. A vector of
    /// squared length below 1e-10 does nothing.
    void MoveThing(Vector3 v, bool useLocalDirection, bool needCollider);
    void SetSectionDone();

    /// True from the event's creation by a timeline until its `Done`: an event that ran
    /// script code checks it before touching its state again.
    bool isLive() const { return live_; }

protected:
    // Helpers for the kinds.
    /// The owner of the playing record, or null.
    IFightThing* owner() const;
    /// The owner when it is a fight character, else null (a bullet plays, say).
    FightCharacter* heroCharacter() const;
    /// The cast, or null.
    FightData* fightData() const;
    /// The timeline playing this event, or null.
    ActionTimeLine* timeLine() const;
    /// The payload member of this event's record (`data_Jump`, say), or null when absent.
    Record* Payload(std::string_view member) const;
    /// A `PVector3` member of a payload; an absent one reads as zero.
    static Vector3 ReadVector(const Record& payload, std::string_view member);
    /// A 32-bit flag member: true only for the value 1.
    static bool ReadFlag(const Record& payload, std::string_view member);
    /// From an `Update` that returns true, with `clock` (the event's own) already advanced
    /// by its step: until that clock reaches `until`, and as long as `cast` (when given) keeps
    /// a target, every further step of this event would only add the step's time to `clock`
    /// and return true. The timeline then skips those steps and sums their times for it, in
    /// the same order, and hands the clock back just before the step that wakes the event.
    void SleepUntil(float& clock, float until, const FightData* cast) {
        sleepClock_ = &clock;
        sleep_ = {cast, clock, until};
    }

private:
    const ActionEventClass* eventClass_ = nullptr;  // the pool it returns to
    // The sleep its last update asked for, and the clock the timeline hands back on waking.
    ActionEventSleep sleep_;
    float* sleepClock_ = nullptr;
};

}  // namespace mavo
