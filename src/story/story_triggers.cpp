/*
 * Connects trigger records to the story bus. Each concrete trigger subscribes in its constructor;
 * the click and task handlers compare an event with the record, and a match ends in the base
 * `TriggerStory`, which runs `action`. The owner has to set `action` after construction, since a
 * trigger that fires without one only logs an error. After firing, a click trigger keeps
 * listening, a task trigger unsubscribes, and a move trigger unsubscribes and may subscribe again
 * after a delay. `AddListener` and `RemoveListener` must name the same events and handlers.
 */
#include "story/story_triggers.h"

#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "platform/runtime/log.h"
#include "scene/main_city_module.h"
#include "story/plot_records.h"
#include "story/story_bus.h"
#include "story/story_event_const.h"
#include "story/story_module_logic.h"

namespace mavo {

// ---- BaseStroyTrigger ---------------------------------------------------------------------

BaseStroyTrigger::BaseStroyTrigger(Ref<TriggerProto> trigger) : triggerInfo(std::move(trigger)) {}

// Reached only if a subclass has no override. The base constructor does not subscribe, because a
// virtual call made there would land here and not in the subclass.
void BaseStroyTrigger::AddListener() { Log::Error(kMustOverride); }

void BaseStroyTrigger::RemoveListener() { Log::Error(kMustOverride); }

void BaseStroyTrigger::TriggerStory() {
    if (action)
        action();
    else
        Log::Error(kNoAction);
}

bool BaseStroyTrigger::PreStorysDone() const {
    // Without a record null is passed on, and `GetStoryHasTrigger` decides what that means.
    return StoryModuleLogic::ins().GetStoryHasTrigger(triggerInfo ? &triggerInfo->preStorys : nullptr);
}

// ---- ClickStoryTrigger --------------------------------------------------------------------

ClickStoryTrigger::ClickStoryTrigger(Ref<TriggerProto> record) : BaseStroyTrigger(record), trigger(record) {
    AddListener();
}

void ClickStoryTrigger::AddListener() {
    StoryBus::Listen(StoryEventConst::TRIGGER_CLICK_OBJECT, this, &ClickStoryTrigger::OnClick);
}

void ClickStoryTrigger::RemoveListener() {
    StoryBus::Unlisten(StoryEventConst::TRIGGER_CLICK_OBJECT, this, &ClickStoryTrigger::OnClick);
}

void ClickStoryTrigger::OnClick(const UEventData& event) {
    const UID* clicked = event.data.As<UID>();
    const ClickTriggerProto* target = trigger ? trigger->clickTrigger.Get() : nullptr;
    // Id and kind must both match: a target with id 7 and type 2 ignores a click on id 7 of type
    // 1. A body that is not a `UID` is ignored too.
    if (!clicked || !target || clicked->id != target->targetID || clicked->type != target->targetType) return;
    // The subscription stays, so each further matching click runs the action again.
    if (PreStorysDone()) BaseStroyTrigger::TriggerStory();
}

// ---- MoveStoryTrigger ---------------------------------------------------------------------

MoveStoryTrigger::MoveStoryTrigger(Ref<TriggerProto> record) : BaseStroyTrigger(record), trigger(record) {
    if (trigger && trigger->moveTrigger)
        helpPos = Vector3(trigger->moveTrigger->posX, trigger->moveTrigger->posY, trigger->moveTrigger->posZ);
    AddListener();
}

void MoveStoryTrigger::AddListener() {
    // Cancels a pending re-arm, or its timer would subscribe a second time after this call.
    if (delayKey != 0 && GameVars::tickUtils) GameVars::tickUtils->ClearForId(delayKey);
    delayKey = 0;
    StoryBus::Listen(StoryEventConst::TRIGGER_PLYAER_MOVE, this, &MoveStoryTrigger::OnPlayerMove);
}

void MoveStoryTrigger::RemoveListener() {
    StoryBus::Unlisten(StoryEventConst::TRIGGER_PLYAER_MOVE, this, &MoveStoryTrigger::OnPlayerMove);
}

void MoveStoryTrigger::TriggerStory() {
    if (!PreStorysDone()) return;
    BaseStroyTrigger::TriggerStory();
    RemoveListener();
    // -1, also used when the record has no move part, means the trigger fires once. A value of 30
    // makes it listen again after 30 seconds.
    const int32_t rearm = trigger && trigger->moveTrigger ? trigger->moveTrigger->effectTime : -1;
    if (rearm == -1 || !GameVars::tickUtils) return;
    // The lambda holds a counted reference, so the trigger lives at least until the timer has run.
    // `delayKey` is zeroed before `AddListener`, which would otherwise try to cancel the timer
    // that is just firing.
    delayKey = GameVars::tickUtils->SetTimeOut(static_cast<float>(rearm), [self = Ref<MoveStoryTrigger>(this)](const Value&) {
        self->delayKey = 0;
        self->AddListener();
    });
}

// ---- TaskStoryTrigger ---------------------------------------------------------------------

TaskStoryTrigger::TaskStoryTrigger(Ref<TriggerProto> record)
    : BaseStroyTrigger(record), taskTrigger(record ? record->taskTrigger : nullptr) {
    AddListener();
}

void TaskStoryTrigger::AddListener() {
    // All three events are subscribed whatever the record's kind; `Matches` sorts out the wrong
    // ones.
    StoryBus::Listen(StoryEventConst::TRIGGER_TASK_START, this, &TaskStoryTrigger::OnTaskStart);
    StoryBus::Listen(StoryEventConst::TRIGGER_TASK_SUBMIT, this, &TaskStoryTrigger::OnTaskSubmit);
    StoryBus::Listen(StoryEventConst::TRIGGER_TASK_END, this, &TaskStoryTrigger::OnTaskEnd);
}

void TaskStoryTrigger::RemoveListener() {
    StoryBus::Unlisten(StoryEventConst::TRIGGER_TASK_START, this, &TaskStoryTrigger::OnTaskStart);
    StoryBus::Unlisten(StoryEventConst::TRIGGER_TASK_SUBMIT, this, &TaskStoryTrigger::OnTaskSubmit);
    StoryBus::Unlisten(StoryEventConst::TRIGGER_TASK_END, this, &TaskStoryTrigger::OnTaskEnd);
}

bool TaskStoryTrigger::Matches(const UEventData& event, int32_t taskType) const {
    const std::optional<int32_t> taskId = StoryBodyInt(event.data);
    // A body without an integer never matches. With `taskID` 12 and `taskType` 2, only the submit
    // event for task 12 passes.
    return taskTrigger && taskId && *taskId == taskTrigger->taskID && taskTrigger->taskType == taskType;
}

void TaskStoryTrigger::OnTaskStart(const UEventData& event) {
    if (Matches(event, 1)) TriggerStory();
}

void TaskStoryTrigger::OnTaskSubmit(const UEventData& event) {
    if (Matches(event, 2)) TriggerStory();
}

void TaskStoryTrigger::OnTaskEnd(const UEventData& event) {
    if (!Matches(event, 3)) return;
    // `Matches` has already proved `taskTrigger` non-null. A limit of 0 or less accepts any map; a
    // positive one must equal the current map's id.
    const int32_t limitMap = taskTrigger->limitMap;
    if (limitMap <= 0 || limitMap == MainCityModule::GetCurrentMapId()) TriggerStory();
}

void TaskStoryTrigger::TriggerStory() {
    // Unlike the click and move triggers, this one does not check the required earlier plots. It
    // fires once, as the subscription is dropped even if no action was set.
    BaseStroyTrigger::TriggerStory();
    RemoveListener();
}

}  // namespace mavo
