/*
 * Plays one plot by walking its node list: each node's action is started, then the walk waits for
 * the node's time or goes straight on, and past the last node the plot ends. Bus events can stop
 * the walk or move it while an action or a timer is still under way. `playStep_` guards against
 * that: starting, ending and skipping raise it, and code holding an older value gives up. Actions
 * are kept by node position in `nodePool` until the end disposes them.
 */
#include "story/single_story_logic.h"

#include <string>
#include <utility>

#include "core/game_vars.h"
#include "core/log_enable_vars.h"
#include "core/tick_utils.h"
#include "platform/runtime/log.h"
#include "story/i_node_action.h"
#include "story/plot_records.h"
#include "story/story_bus.h"
#include "story/story_event_const.h"
#include "story/story_module_logic.h"
#include "story/story_node_actions.h"

namespace mavo {

// Listening starts here, not with a play, so the handlers must do nothing while `isRunning` is
// false.
SingleStoryLogic::SingleStoryLogic(Ref<SingleStoryProto> proto) : storyProto(std::move(proto)) {
    StoryBus::Listen(StoryEventConst::SKIP_ALL_RUNNING_STORY_PLOT, this, &SingleStoryLogic::OnSkipAll);
    StoryBus::Listen(StoryEventConst::SKIP_SINGLE_RUNNING_STORY_PLOT, this, &SingleStoryLogic::OnSkipSingle);
    StoryBus::Listen(StoryEventConst::CLOSE_STORY_PLOT, this, &SingleStoryLogic::OnClose);
}

SingleStoryLogic::~SingleStoryLogic() = default;

int32_t SingleStoryLogic::storyId() const { return storyProto ? storyProto->storyID : -1; }

void SingleStoryLogic::onTrigger() {
    if (isRunning || GameVars::isShieldStory || StoryModuleLogic::ins().isRuning()) return;
    if (!storyProto || storyProto->nodeList.empty()) return;
    // Taken before the start event is raised, so the check below can see whether a listener
    // changed the play.
    const uint32_t step = ++playStep_;
    StoryBus::Raise(StoryEventConst::STORY_PLAY_START, Value(storyId()));
    // A listener of the start may already have ended or restarted this play.
    if (step != playStep_) return;
    nodeIndex = 0;
    isRunning = true;
    ExecuteNode(0);
}

// `position` must equal `nodeIndex` on entry, since the walk advances `nodeIndex` and follows it.
void SingleStoryLogic::ExecuteNode(int32_t position) {
    // Nodes of zero time follow in this loop: a long chain of them runs in one call without
    // growing the stack.
    while (isRunning) {
        NodeProto* node = storyProto->NodeAt(position);
        if (!node) return;
        const uint32_t step = playStep_;
        StartNodeAction(position, *node);
        // The action may have skipped, closed or ended the plot: that walk goes on elsewhere.
        if (step != playStep_ || !isRunning) return;

        if (LogEnableVars::enableStoryModule) Log::Info("执行节点 id : " + std::to_string(node->nodeID));
        Log::Info("executeTime   " + std::to_string(node->executeTime));
        if (node->executeTime > 0) {
            if (!GameVars::tickUtils) {
                Log::Error("story " + std::to_string(storyId()) + ": no frame timers to wait on; the plot ends");
                StoryEnd();
                return;
            }
            // The callback's own reference keeps this object alive until the timer is done. The
            // step check drops a callback whose play has ended or skipped on meanwhile. A time of
            // 1500 waits 1.5 seconds.
            tickId = GameVars::tickUtils->SetTimeOut(static_cast<float>(node->executeTime) / 1000.0f,
                                                     [self = Ref<SingleStoryLogic>(this), step](const Value&) {
                                                         if (step != self->playStep_) return;
                                                         self->tickId = 0;
                                                         self->runNext();
                                                     });
            return;
        }
        ++nodeIndex;
        if (!storyProto->NodeAt(nodeIndex)) {
            StoryEnd();
            return;
        }
        position = nodeIndex;
    }
}

// `disposeIds` count from 1 and the pool from 0: entry 3 disposes the action at position 2. A
// position reached again, as after a skip backwards, reuses its action, disposed first. A type
// without an action is pooled as null and does nothing.
void SingleStoryLogic::StartNodeAction(int32_t position, NodeProto& node) {
    for (int32_t number : node.disposeIds) {
        auto earlier = nodePool.find(number - 1);
        if (earlier != nodePool.end() && earlier->second) earlier->second->Dispose();
    }
    Ref<INodeAction> action;
    if (auto pooled = nodePool.find(position); pooled != nodePool.end()) {
        action = pooled->second;
        if (action) action->Dispose();
    } else {
        action = CreateStoryNodeAction(node.nodeType);
        nodePool.emplace(position, action);
    }
    if (!action) return;
    if (!node.HasPayload()) {
        Log::Warning("story " + std::to_string(storyId()) + ": node " + std::to_string(node.nodeID) + " of type " +
                     std::to_string(node.nodeType) + " has no payload; its action is skipped");
        return;
    }
    action->SetNodeAndStart(node);
}

void SingleStoryLogic::runNext() {
    if (!isRunning) return;
    ++nodeIndex;
    if (storyProto->NodeAt(nodeIndex))
        ExecuteNode(nodeIndex);
    else
        StoryEnd();
}

void SingleStoryLogic::StoryEnd() {
    // Raised before anything else, so a pending timer or an `ExecuteNode` loop further up the
    // stack stops by itself.
    ++playStep_;
    CancelTimer();
    StoryBus::Raise(StoryEventConst::STORY_PLAY_END, Value(storyId()));
    nodeIndex = 0;
    isRunning = false;
    // Disposing may reach back into the player; walk a detached pool.
    std::map<int32_t, Ref<INodeAction>> actions = std::exchange(nodePool, {});
    for (auto& [position, action] : actions)
        if (action) action->Dispose();
}

void SingleStoryLogic::onLoginTestEnd(int32_t id) {
    if (isRunning && id == storyId()) StopFromBus();
}

void SingleStoryLogic::OnSkipAll(const UEventData&) { StopFromBus(); }

void SingleStoryLogic::OnClose(const UEventData&) { StopFromBus(); }

void SingleStoryLogic::StopFromBus() {
    if (!isRunning) return;
    // Cleared before `StoryEnd` raises its event, so a listener that answers with another skip or
    // close returns at the check above.
    isRunning = false;
    StoryEnd();
}

// The body is a 1-based position, not a node id: 4 continues at index 3. A missing number or one
// below 1 is ignored; one past the last node ends the plot.
void SingleStoryLogic::OnSkipSingle(const UEventData& event) {
    if (!isRunning) return;
    const std::optional<int32_t> number = StoryBodyInt(event.data);
    if (!number || *number < 1) return;
    ++playStep_;
    CancelTimer();
    nodeIndex = *number - 1;
    if (storyProto->NodeAt(nodeIndex))
        ExecuteNode(nodeIndex);
    else
        StoryEnd();
}

// A `tickId` of 0 means no timer is pending; the timer callback resets it too, so a fired timer is
// not cleared again.
void SingleStoryLogic::CancelTimer() {
    if (tickId == 0) return;
    if (GameVars::tickUtils) GameVars::tickUtils->ClearForId(tickId);
    tickId = 0;
}

}  // namespace mavo
