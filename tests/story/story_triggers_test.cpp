// The story triggers on the story bus: task and click events fire a trigger's action when
// they match it, a click waits for the plots it needs, a move trigger never fires.

#include <gtest/gtest.h>

#include "platform/runtime/log.h"
#include "story/plot_records.h"
#include "story/story_bus.h"
#include "story/story_event_const.h"
#include "story/story_module_logic.h"
#include "story/story_triggers.h"

namespace mavo::testing {
namespace {

// Gives the trigger all three sub-records, so a test can set fields on the task or click record
// straight away.
Ref<TriggerProto> Trigger() {
    auto trigger = Make<TriggerProto>();
    trigger->taskTrigger = Make<TaskTriggerProto>();
    trigger->clickTrigger = Make<ClickTriggerProto>();
    trigger->moveTrigger = Make<MoveTriggerProto>();
    return trigger;
}

TEST(StoryTriggers, TaskTriggersFireOnceForTheirTaskAndKind) {
    Ref<TriggerProto> record = Trigger();
    record->taskTrigger->taskID = 30;
    // Type 2 answers to TRIGGER_TASK_SUBMIT: the start event for the same task 30 leaves the count
    // at 0.
    record->taskTrigger->taskType = 2;
    auto trigger = Make<TaskStoryTrigger>(record);
    int fired = 0;
    trigger->action = [&] { ++fired; };
    StoryBus::Raise(StoryEventConst::TRIGGER_TASK_START, Value("30"));  // wrong kind
    StoryBus::Raise(StoryEventConst::TRIGGER_TASK_SUBMIT, Value("31"));  // wrong task
    EXPECT_EQ(fired, 0);
    // The two wrong events above must not use the trigger up, as it still has to hear this one.
    // The second, identical event then leaves the count at 1.
    StoryBus::Raise(StoryEventConst::TRIGGER_TASK_SUBMIT, Value(30));
    StoryBus::Raise(StoryEventConst::TRIGGER_TASK_SUBMIT, Value(30));
    EXPECT_EQ(fired, 1) << "a task trigger stops listening once it fired";
}

TEST(StoryTriggers, ClickTriggersWaitForTheirEarlierPlots) {
    Ref<TriggerProto> record = Trigger();
    record->clickTrigger->targetID = 5;
    record->clickTrigger->targetType = 2;
    // Only 7 is added to the list of old stories below, yet the trigger then fires, so the entry 0
    // holds nothing back.
    record->preStorys = {0, 7};
    auto trigger = Make<ClickStoryTrigger>(record);
    int fired = 0;
    trigger->action = [&] { ++fired; };
    // Id and type both match here, which leaves the missing plot 7 as the one thing that stops the
    // action.
    StoryBus::Raise(StoryEventConst::TRIGGER_CLICK_OBJECT, Value(Make<UID>(5, 2)));
    EXPECT_EQ(fired, 0) << "plot 7 has not started in this run";
    // The trigger was built before this line, so the earlier plots have to be looked up at the
    // click, not at construction.
    StoryModuleLogic::ins().oldStoryList.push_back(7);
    // The id 5 matches but the type 3 does not. The count of 2 comes from the two clicks after it.
    StoryBus::Raise(StoryEventConst::TRIGGER_CLICK_OBJECT, Value(Make<UID>(5, 3)));
    StoryBus::Raise(StoryEventConst::TRIGGER_CLICK_OBJECT, Value(Make<UID>(5, 2)));
    StoryBus::Raise(StoryEventConst::TRIGGER_CLICK_OBJECT, Value(Make<UID>(5, 2)));
    EXPECT_EQ(fired, 2) << "a click trigger keeps listening";
}

TEST(StoryTriggers, MoveTriggersNeverFireAndTheBaseSaysWhatIsMissing) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, const std::string& text) {
        if (level >= LogLevel::Error) errors.push_back(text);
    });
    auto move = Make<MoveStoryTrigger>(Trigger());
    int fired = 0;
    move->action = [&] { ++fired; };
    StoryBus::Raise(StoryEventConst::TRIGGER_PLYAER_MOVE, Value());
    EXPECT_EQ(fired, 0);
    auto base = Make<BaseStroyTrigger>(Trigger());
    // Called on the base class itself, this logs an error; TriggerStory then logs the second one
    // because no action was set.
    base->AddListener();
    base->TriggerStory();
    // The sink writes into the local vector, so it has to be taken off before the test returns.
    Log::SetSink(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"[BaseStroyTrigger AddListener] sub class mast overrite it !!",
                                                "[BaseStoryTrigger _action] _action is null !!"}));
}

}  // namespace
}  // namespace mavo::testing
