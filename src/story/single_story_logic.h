#pragma once
// `SingleStoryLogic`: the player of one story plot. It walks the plot's nodes, starting each
// node's action and waiting its `executeTime` on an unscaled one-shot timer (nodes of zero
// time or less follow at once, in a loop, never by recursion), and ends the plot after the
// last node. It listens on the story bus for skip-all, skip-to-node and close for the whole
// run and ignores them while not playing.
//
// A node's action may call back into the player (a script that skips or closes from inside
// a node's start): every start, jump and end opens a new play step, and a walk that finds
// the step changed under it stops, so a play never has two timer chains or two ends.

#include <cstdint>
#include <map>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

class INodeAction;
class NodeProto;
class SingleStoryProto;
class StoryTriggerBase;
struct UEventData;

class SingleStoryLogic final : public Object {
public:
    explicit SingleStoryLogic(Ref<SingleStoryProto> proto);
    ~SingleStoryLogic() override;

    Ref<SingleStoryProto> storyProto;
    int32_t nodeIndex = 0;
    bool isRunning = false;
    /// The pending next-node timer (0 = none).
    uint32_t tickId = 0;
    /// The action made for each node position during the current play (null for kinds
    /// without an action).
    std::map<int32_t, Ref<INodeAction>> nodePool;
    /// A trigger that nothing sets.
    Ref<Object> storyTrigger;

    /// The plot's id; -1 without a record.
    int32_t storyId() const;

    /// Starts the plot unless it, or any plot, runs, the game shields plots or it has no nodes.
    void onTrigger();
    void ExecuteNode(int32_t position);
    void runNext();
    void StoryEnd();
    void TestTrigger(const Value& data) { onTrigger(); }
    /// Ends the play when `id` is this plot's.
    void onLoginTestEnd(int32_t id);

private:
    void OnSkipAll(const UEventData& event);
    void OnSkipSingle(const UEventData& event);
    void OnClose(const UEventData& event);
    /// Ends the play from skip-all or close.
    void StopFromBus();
    void CancelTimer();
    /// Disposes the listed earlier actions, then makes or reuses this position's action and
    /// starts it.
    void StartNodeAction(int32_t position, NodeProto& node);

    /// Counts starts, jumps and ends; a walk that sees it change stops.
    uint32_t playStep_ = 0;
};

}  // namespace mavo
