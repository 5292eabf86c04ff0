#pragma once
// The animation plot player: `AnimationModuleLogic` holds one `SingleAnimationLogic` per plot
// of the blob "AnimationPlot" and at most one running plot. A plot walks its nodes on
// one-shot timers of real time; a node may start its action late (`delayTime`), wait for the
// scripts (`executeTime` below 0), or jump back (`jumpNodeId`, `loopTimes`). Starting a plot
// while another plays replaces it. Every end of a play goes through one place, which tells
// the facade and the scripts "ANIMATION_MODULE_STOP_ANIMATION_WITH_ID" exactly once.
//
// Zero-time nodes run one after another inside one call, without recursion, and a script
// that stops or restarts the plot from inside a node's start ends that walk there.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

class INodeAction;
class NodeProto;
class SingleStoryProto;
class StoryProto;
class UEventDispatcher;

class SingleAnimationLogic final : public Object {
public:
    explicit SingleAnimationLogic(Ref<SingleStoryProto> storyProto);
    ~SingleAnimationLogic() override;

    Ref<SingleStoryProto> storyProto;
    int32_t nodeIndex = 0;
    bool isRunning = false;
    /// The next-node timer (0 = none).
    uint32_t tickId = 0;
    /// Node position to the action made for it during this play (null for kinds without one).
    std::map<int32_t, Ref<INodeAction>> nodePool;
    /// Timers of node actions waiting for their `delayTime`.
    std::vector<uint32_t> delayIds;
    /// A node's `nodeID` to the number of times its jump was taken in this play.
    std::map<int32_t, int32_t> m_loopDic;

    /// The plot's `storyID`; -1 without a record.
    int32_t animationId() const;

    /// Starts at the first node, or at node id `startNodeId` when it is not 0; false when
    /// already running, without nodes, or when the start node is not in the plot.
    bool onStart(int32_t startNodeId);
    /// Goes to node id `nodeId` at once (while running); an unknown id is ignored.
    void JumpNode(int32_t nodeId);
    /// Ends the play (while running).
    void OnStop();
    /// Cancels every pending delayed node start.
    void ClearDelayTimerIds();

private:
    /// Executes the node at `position`, then every node that follows at once.
    void Walk(int32_t position);
    /// Starts one node; true when the next node is due at once.
    bool ExecuteNode(int32_t position);
    /// The position after the current node (jumps and loops applied); -1 past the end.
    int32_t NextPosition();
    void StartAction(INodeAction& action, NodeProto& node);
    void StartDelayed(int32_t position, NodeProto& node, INodeAction& action);
    void CancelNextTimer();
    void StoryEnd();

    /// Counts plays, jumps and ends: work scheduled under an older count is stale.
    uint32_t serial_ = 0;
};

class AnimationModuleLogic final : public Object {
public:
    /// The one player, made on first use; reads "AnimationPlot" then.
    static AnimationModuleLogic& ins();
    /// The animation bus, made when the class is first used.
    static UEventDispatcher& aniEventDispatcher();
    /// Forgets the player and the bus (tests: a fresh run).
    static void Reset();

    AnimationModuleLogic();

    Ref<StoryProto> m_proto;
    std::vector<Ref<SingleAnimationLogic>> animationList;
    Ref<SingleAnimationLogic> runningAniLogic;

    /// Plays plot `id` from node id `startNodeId` (0: the first node), replacing the plot that
    /// runs; an unknown id leaves the mode and warns.
    void StartOnAnimation(int32_t id, int32_t startNodeId);
    /// Stops every plot with that id; leaves the mode when it was the running one.
    void StopAnimation(int32_t id);
    /// Stops the running plot, if any, and leaves the mode.
    void QuitAnimation();
    void JumpNodeByNodeId(int32_t nodeId);
    void ClearDelayTimerIds();

    SingleAnimationLogic* Find(int32_t id) const;

private:
    void EnterMode(int32_t id);
    /// `playing` is the plot that was running, whose delayed starts are cancelled.
    void LeaveMode(int32_t id, SingleAnimationLogic* playing);

    /// Whether the stage is in the mode (entered and not yet left).
    bool inMode_ = false;

    static Ref<AnimationModuleLogic>& instance_();
    static Ref<UEventDispatcher>& bus_();
};

}  // namespace mavo
