#pragma once
// Story triggers: objects built from a plot's trigger record that listen on the story bus
// for task, click and move events and then call their `action`. Nothing in the game makes a
// trigger or raises the trigger events, so plots start only on the scripts' request; the
// classes keep the bus vocabulary and the rule of required earlier plots complete.
// Also the story's small leftovers: `UID`, `StoryEnumClass`, `NodeActionLogic`.

#include <cstdint>

#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class NodeProto;
class TaskTriggerProto;
class TriggerProto;
struct UEventData;

/// The body of "TRIGGER_CLICK_OBJECT": the id and kind of the clicked object.
class UID final : public Object {
public:
    UID(int32_t id = 0, int32_t type = 0) : id(id), type(type) {}
    int32_t id = 0;
    int32_t type = 0;
};

class BaseStroyTrigger : public Object {
public:
    static constexpr const char* kMustOverride = "[BaseStroyTrigger AddListener] sub class mast overrite it !!";
    static constexpr const char* kNoAction = "[BaseStoryTrigger _action] _action is null !!";

    explicit BaseStroyTrigger(Ref<TriggerProto> trigger);

    Ref<TriggerProto> triggerInfo;
    Callback<void()> action;

    virtual void AddListener();
    virtual void RemoveListener();
    virtual void TriggerStory();

protected:
    /// Every non-zero plot listed in `preStorys` has started in this run.
    bool PreStorysDone() const;
};

class ClickStoryTrigger final : public BaseStroyTrigger {
public:
    explicit ClickStoryTrigger(Ref<TriggerProto> trigger);
    Ref<TriggerProto> trigger;

    void AddListener() override;
    void RemoveListener() override;

private:
    void OnClick(const UEventData& event);
};

class MoveStoryTrigger final : public BaseStroyTrigger {
public:
    explicit MoveStoryTrigger(Ref<TriggerProto> trigger);
    Ref<TriggerProto> trigger;
    Vector3 helpPos;
    uint32_t delayKey = 0;

    void AddListener() override;
    void RemoveListener() override;
    void TriggerStory() override;

private:
    /// Player moves are not matched against the trigger point; it never fires.
    void OnPlayerMove(const UEventData& event) {}
};

class TaskStoryTrigger final : public BaseStroyTrigger {
public:
    explicit TaskStoryTrigger(Ref<TriggerProto> trigger);
    Ref<TaskTriggerProto> taskTrigger;

    void AddListener() override;
    void RemoveListener() override;
    void TriggerStory() override;

private:
    void OnTaskStart(const UEventData& event);
    void OnTaskSubmit(const UEventData& event);
    void OnTaskEnd(const UEventData& event);
    /// The event's task is this trigger's and the record's kind is `taskType`.
    bool Matches(const UEventData& event, int32_t taskType) const;
};

/// Reserved for story enumerations; holds none.
class StoryEnumClass final : public Object {
public:
    void Init() {}
    void Dispose() {}
};

/// A node holder that nothing uses.
class NodeActionLogic final : public Object {
public:
    Ref<NodeProto> nodeProto;
    void ExecuteNode() {}
};

}  // namespace mavo
