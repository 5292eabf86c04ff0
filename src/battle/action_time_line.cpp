#include "battle/action_time_line.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "battle/a_event_base.h"
#include "battle/share_act_data.h"
#include "battle/skill_act_plan.h"
#include "battle/skill_manager.h"
#include "character/base_thing.h"
#include "character/fight_character.h"
#include "battle/fight_data.h"
#include "platform/engine/application.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {

constexpr int kMaxStepsPerUpdate = 51;

// floor(1000 / rate) / 1000: 30 frames a second give 0.033 s, 60 give 0.016 s. A rate that
// makes no step (0, negative, above 1000) plays at the default 30.
float FixedStep() {
    int rate = Application::targetFrameRate();
    float step = rate > 0 ? std::floor(1000.0f / static_cast<float>(rate)) / 1000.0f : 0.0f;
    return step > 0 ? step : 0.033f;
}

void LogEventError(const AEvent_Base& event, const char* phase, const std::exception& e) {
    Log::Error("action event {} ({}) failed in {}: {}", event.type, event.Describe(), phase, e.what());
}

}  // namespace

ActionTimeLine::ActionTimeLine() : plan_(std::make_unique<SkillActPlan>()) {
    shareActData = Make<ShareActData>(*this);
}

ActionTimeLine::~ActionTimeLine() {
    // A timeline that goes with its owner mid-cast still ends what it started.
    ++run_;
    EndAllEvents();
}

int32_t ActionTimeLine::curSkillId() const {
    return shareActData && shareActData->fightData ? shareActData->fightData->skillId : 0;
}

void ActionTimeLine::Start() {
    ++run_;
    isFinish = false;
    bufferDeltaTime = 0;
    frameDeltaTime = FixedStep();
    curIndexSection = -1;
    plan_->Load(skActData.Get());
    if (skActData) {
        const RecordList& triggers = skActData->GetList("triggerList");
        for (int i = 0; i < triggers.Count(); ++i) cacheTriggerList.emplace_back(&triggers.At(i));
    }
    NextSection();
}

void ActionTimeLine::Update(float deltaTime) {
    if (isFinish) return;
    // Each step walks the events and then reads the blackboard: start both loads now.
    __builtin_prefetch(sleeps_.data());
    __builtin_prefetch(shareActData.Get());
    // Time that is no time (negative, NaN) would stall the buffer for good.
    if (!(deltaTime > 0) || !std::isfinite(deltaTime)) return;
    bufferDeltaTime += deltaTime;
    const uint32_t run = run_;
    for (int i = 0; i < kMaxStepsPerUpdate && bufferDeltaTime >= frameDeltaTime; ++i) {
        UpdateSection(frameDeltaTime);
        // Finished, stopped or restarted inside the step: its buffer is no longer ours.
        if (run != run_) return;
        bufferDeltaTime -= frameDeltaTime;
    }
}

void ActionTimeLine::Stop() {
    fnSkillFinish = {};
    Clear();
}

void ActionTimeLine::Clear() {
    ++run_;
    bufferDeltaTime = 0;
    curIndexSection = -1;
    nextStartTime_ = std::numeric_limits<float>::infinity();
    EndAllEvents();
    cacheTriggerList.clear();
    dataTriggerList.clear();
    shareActData->Clear();
}

void ActionTimeLine::AddBufferDeltaTime(float deltaTime) {
    if (isFinish) return;
    if (bufferDeltaTime < deltaTime) bufferDeltaTime = deltaTime;
}

// ---- one step --------------------------------------------------------------------------------

void ActionTimeLine::UpdateSection(float dt) {
    const uint32_t run = run_;
    curTime += dt;
    if (!TickEvents(dt) || !StartDueEvents() || !FireTriggers(dt)) return;
    if (run != run_) return;

    if (shareActData->callDestroyMe) {
        if (IFightThing* owner = shareActData->owner()) owner->OnSkillDestroyMe();
        return;
    }
    // A timed section ends on its clock; an open one once every event has started and none
    // that holds it is alive (looked at only then, so that timed steps touch no event twice).
    bool over = shareActData->isSectionDone;
    if (!over && totalTime != 0) {
        over = curTime > totalTime;
    } else if (!over && startIndex >= SectionEventCount()) {
        over = std::none_of(tickEventList.begin(), tickEventList.end(),
                            [](const Ref<AEvent_Base>& event) { return !event->ignoreWaitEnd; });
    }
    if (over) NextSection();
}

int ActionTimeLine::SectionEventCount() const {
    return curIndexSection >= 0 && curIndexSection < plan_->SectionCount()
               ? static_cast<int>(plan_->SectionAt(curIndexSection).events.size())
               : 0;
}

namespace {
// The lines an event's update reads first: its count and state, and its own fields after.
void PrefetchEvent(const AEvent_Base* event) {
    __builtin_prefetch(event);
    __builtin_prefetch(reinterpret_cast<const char*>(event) + 64);
}
}  // namespace

bool ActionTimeLine::SleepsThrough(ActionEventSleep& sleep, float dt) {
    // The event's own sum, step by step: the clock it gets back is the one it would have.
    const float time = sleep.time + dt;
    if (!(sleep.until > time)) return false;
    // An event that waits on a cast is called as soon as the cast has no target left.
    const FightData* cast = sleep.cast;
    if (cast && cast->targetList->Count() == 0 && cast->ownTargetList->Count() == 0) return false;
    sleep.time = time;
    return true;
}

bool ActionTimeLine::TickEvents(float dt) {
    const uint32_t run = run_;
    // Events are pooled and lie apart in memory: ask for all the awake ones at once, so that
    // their loads overlap instead of each update waiting for its own.
    constexpr float kAwake = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < sleeps_.size(); ++i) {
        if (sleeps_[i].until == kAwake) PrefetchEvent(tickEventList[i].Get());
    }
    for (size_t i = 0; i < tickEventList.size();) {
        if (SleepsThrough(sleeps_[i], dt)) {
            ++i;
            continue;
        }
        Ref<AEvent_Base> event = tickEventList[i];
        if (event->sleepClock_) *event->sleepClock_ = sleeps_[i].time;
        bool alive = CallUpdate(*event, curTime, dt);
        if (run != run_) return false;
        if (alive) {
            sleeps_[i] = event->sleep_;
            ++i;
            continue;
        }
        tickEventList.erase(tickEventList.begin() + static_cast<std::ptrdiff_t>(i));
        sleeps_.erase(sleeps_.begin() + static_cast<std::ptrdiff_t>(i));
        EndEvent(*event);
        if (run != run_) return false;
    }
    return true;
}

void ActionTimeLine::AddLiveEvent(Ref<AEvent_Base> event) {
    sleeps_.push_back(event->sleep_);
    tickEventList.push_back(std::move(event));
}

bool ActionTimeLine::StartDueEvents() {
    const uint32_t run = run_;
    if (nextStartTime_ > curTime) return true;
    if (curIndexSection < 0 || curIndexSection >= plan_->SectionCount()) return true;
    const SkillActPlan::Section& section = plan_->SectionAt(curIndexSection);
    while (startIndex < static_cast<int>(section.events.size())) {
        const SkillActPlan::Event& next = section.events[static_cast<size_t>(startIndex)];
        if (next.startTime > curTime) break;
        // A restart inside the event refills the plan: keep what this start needs.
        Ref<Record> record = next.record;
        float catchUp = curTime - next.startTime;
        ++startIndex;
        FindNextStart();
        NewEvent(record, catchUp, false);
        if (run != run_) return false;
    }
    return true;
}

void ActionTimeLine::FindNextStart() {
    const bool inSection = curIndexSection >= 0 && curIndexSection < plan_->SectionCount();
    const auto* events = inSection ? &plan_->SectionAt(curIndexSection).events : nullptr;
    nextStartTime_ = events && startIndex < static_cast<int>(events->size())
                         ? (*events)[static_cast<size_t>(startIndex)].startTime
                         : std::numeric_limits<float>::infinity();
}

bool ActionTimeLine::FireTriggers(float dt) {
    const uint32_t run = run_;
    std::vector<int>& ids = shareActData->triggerIdList;
    while (!ids.empty()) {
        int id = ids.front();
        for (const Ref<Record>& trigger : cacheTriggerList) {
            if (trigger->GetInt("id") != id) continue;
            if (Record* eventData = trigger->GetRecord("eventData")) dataTriggerList.emplace_back(eventData);
        }
        ids.erase(ids.begin());
    }
    while (!dataTriggerList.empty()) {
        Ref<Record> record = dataTriggerList.front();
        dataTriggerList.erase(dataTriggerList.begin());
        NewEvent(record, dt, true);
        if (run != run_) return false;
    }
    return true;
}

void ActionTimeLine::NewEvent(const Ref<Record>& record, float firstUpdateTime, bool isTrigger) {
    (void)isTrigger;
    const uint32_t run = run_;
    Ref<AEvent_Base> event = SkillManager::ins().CreateEvent(static_cast<int>(record->GetInt("eventType")), isInterrupt);
    if (!event) return;
    event->shareData = shareActData;
    event->eventData = record;
    event->live_ = true;
    // Until it joins the live list the event is still ours to end: a stop or restart from
    // the scripts it calls in its start or first update cuts it off like any live event.
    starting_.push_back(event.Get());
    bool alive = CallStart(*event);
    if (alive && run == run_) alive = CallUpdate(*event, curTime, firstUpdateTime);
    starting_.erase(std::find(starting_.begin(), starting_.end(), event.Get()));
    if (alive && run == run_) {
        AddLiveEvent(std::move(event));
        return;
    }
    // Ended at once, failed, or the timeline was stopped under it: it never joins the list.
    EndEvent(*event);
}

void ActionTimeLine::NextSection() {
    const uint32_t run = run_;
    shareActData->isSectionDone = false;
    EndAllEvents();
    if (run != run_) return;
    curTime = 0;
    ++curIndexSection;
    startIndex = 0;
    FindNextStart();
    if (curIndexSection >= plan_->SectionCount()) {
        ActionFinish();
        return;
    }
    const SkillActPlan::Section& section = plan_->SectionAt(curIndexSection);
    totalTime = section.totalTime;
    if (!section.actTime.empty()) {
        if (FightCharacter* hero = shareActData->heroCharacter()) {
            float length = hero->GetAnimationTime(section.actTime);
            if (length != -1) totalTime = length;
        }
    }
    // Events at 0 start in this very frame; a section over at once moves on within it.
    UpdateSection(0);
}

void ActionTimeLine::ActionFinish() {
    isFinish = true;
    Clear();
    if (fnSkillFinish) fnSkillFinish();
}

// ---- events ----------------------------------------------------------------------------------

void ActionTimeLine::EndEvent(AEvent_Base& event) {
    if (!event.live_) return;
    event.live_ = false;
    try {
        event.Done();
    } catch (const std::exception& e) {
        LogEventError(event, "Done", e);
        event.AEvent_Base::Done();
    }
    // The event may still be running (it told the scripts, and they stopped us): it goes
    // back to the pool when that call returns, so no new cast can take it mid-call.
    if (event.calls_ > 0) {
        event.recoverAfterCall_ = true;
    } else {
        SkillManager::ins().RecoverEvent(event);
    }
}

void ActionTimeLine::EndAllEvents() {
    const uint32_t run = run_;
    // Those still in their creating calls leave the list when their `NewEvent` returns.
    for (size_t i = 0; i < starting_.size(); ++i) {
        Ref<AEvent_Base> event(starting_[i]);
        EndEvent(*event);
        if (run != run_) return;
    }
    for (size_t i = 0; i < tickEventList.size(); ++i) {
        Ref<AEvent_Base> event = tickEventList[i];
        EndEvent(*event);
        // A `Done` that restarted us has filled the list anew: that list is not ours to end.
        if (run != run_) return;
    }
    tickEventList.clear();
    sleeps_.clear();
}

bool ActionTimeLine::CallStart(AEvent_Base& event) {
    ++event.calls_;
    bool ok = true;
    try {
        event.Start();
    } catch (const std::exception& e) {
        LogEventError(event, "Start", e);
        ok = false;
    }
    AfterCall(event);
    return ok && event.live_;
}

bool ActionTimeLine::CallUpdate(AEvent_Base& event, float sectionTime, float deltaTime) {
    ++event.calls_;
    // Awake unless this very update asks to sleep.
    event.sleep_ = {};
    event.sleepClock_ = nullptr;
    bool alive = false;
    try {
        alive = event.Update(sectionTime, deltaTime);
    } catch (const std::exception& e) {
        LogEventError(event, "Update", e);
        alive = false;
    }
    AfterCall(event);
    return alive && event.live_;
}

void ActionTimeLine::AfterCall(AEvent_Base& event) {
    --event.calls_;
    if (event.calls_ == 0 && event.recoverAfterCall_) {
        event.recoverAfterCall_ = false;
        SkillManager::ins().RecoverEvent(event);
    }
}

}  // namespace mavo
