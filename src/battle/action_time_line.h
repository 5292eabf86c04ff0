#pragma once
// `ActionTimeLine`: the fixed-step player of one skill action record.
//
// The owner feeds it time every frame; it runs steps of floor(1000 / target frame rate)
// / 1000 s, at most 51 per call, keeps what is left for the next call, and walks the
// record's sections one after another. In each step the live events tick, the due events
// start from their class's pool with their catch-up time, and the section ends when its
// time is over or, when open-ended, once every event has started and none it waits for is
// alive. Events may run script code that stops, restarts or clears this very timeline:
// every step compares runs after each call out and abandons itself when the run changed.
// An event that only waits for a time may sleep: the timeline then counts its clock for it
// and leaves it alone until the step that brings the clock to that time.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"

namespace mavo {

class AEvent_Base;
class Record;
class ShareActData;
struct ActionEventSleep;
class SkillActPlan;

// Every fighter's timeline takes steps every frame, most of them starting and ending
// nothing: what such a step reads is kept together in the object's first two cache lines,
// so that a fight of many casts walks few lines a frame.
class alignas(64) ActionTimeLine final : public Object {
public:
    bool isFinish = false;

private:
    uint32_t run_ = 0;
    /// When the next event of the section is due (infinite when none is left): most steps
    /// start nothing and need not look into the plan.
    float nextStartTime_ = 0;

public:
    float curTime = 0;
    /// Length of the current section; 0 is open-ended.
    float totalTime = 0;
    float bufferDeltaTime = 0;
    float frameDeltaTime = 0;
    /// The next event of the current section not yet started.
    int startIndex = 0;
    /// The live events of the current section, in the order they started.
    std::vector<Ref<AEvent_Base>> tickEventList;
    /// Triggered event records (`PBSkillEventData`) waiting to start in this step.
    std::vector<Ref<Record>> dataTriggerList;
    /// The blackboard, made with the timeline and kept for its whole life.
    Ref<ShareActData> shareActData;
    int curIndexSection = -1;
    /// Handed to the event factory, which ignores it.
    bool isInterrupt = false;
    /// Called when the record has played to its end; set before `Start`.
    Callback<void()> fnSkillFinish;
    /// The record's triggers (`PBSkillTrigger`), copied at `Start`.
    std::vector<Ref<Record>> cacheTriggerList;
    /// The record being played (`PBFightConfig.PBSkillActInfo`); set before `Start`.
    Ref<Record> skActData;

    ActionTimeLine();
    ~ActionTimeLine() override;

    /// Plays `skActData` from its first section. The owner sets `skActData`,
    /// `fnSkillFinish` and the blackboard's owner and cast first.
    void Start();
    /// Feeds time and runs the whole steps it makes up.
    void Update(float deltaTime);
    /// Drops the finish callback and clears: every live event ends, the cast's effects go
    /// back to the pool. `isFinish` keeps its value.
    void Stop();
    void Clear();
    /// Unless finished, raises the buffered time to `deltaTime`, so that the next `Update`
    /// runs ahead by that much.
    void AddBufferDeltaTime(float deltaTime);
    /// The cast's skill id, 0 without a cast.
    int32_t curSkillId() const;
    void resetToTime(float targetTime) { curTime = targetTime; }

    /// Changes whenever the playing record is started, stopped or cleared: code that ran
    /// script in the middle of a step compares it to know whether to go on.
    uint32_t run() const { return run_; }
    /// Ends the step (and the frame's remaining steps) in progress without touching the
    /// live events: for an owner that ends its cast from inside one of them.
    void AbandonStep() { ++run_; }

private:
    void UpdateSection(float dt);
    int SectionEventCount() const;
    /// Returns false when the run changed under it.
    bool TickEvents(float dt);
    bool StartDueEvents();
    bool FireTriggers(float dt);
    void NewEvent(const Ref<Record>& record, float firstUpdateTime, bool isTrigger);
    void NextSection();
    void ActionFinish();
    /// `Done` once, then back to the pool (later, when a call into it is still running).
    void EndEvent(AEvent_Base& event);
    void EndAllEvents();
    /// The event's `Start` or `Update` under guard: an error ends the event, logged once.
    bool CallStart(AEvent_Base& event);
    bool CallUpdate(AEvent_Base& event, float sectionTime, float deltaTime);
    void AfterCall(AEvent_Base& event);

    /// The record's sections read once per `Start`, reused from cast to cast.
    std::unique_ptr<SkillActPlan> plan_;
    /// Events inside `NewEvent`, not yet among the live ones (a restart may nest them).
    std::vector<AEvent_Base*> starting_;
    /// One per live event, in the order of `tickEventList`: a step in which no sleeping
    /// event is due reads these alone, neither the events nor their list.
    std::vector<ActionEventSleep> sleeps_;
    void FindNextStart();
    void AddLiveEvent(Ref<AEvent_Base> event);
    /// Whether the event of `sleep` sleeps through a step of `dt` (when not, it is called).
    static bool SleepsThrough(ActionEventSleep& sleep, float dt);
};

}  // namespace mavo
