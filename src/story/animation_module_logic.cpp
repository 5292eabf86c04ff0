/*
 * Plays animation plots node by node and switches the stage on and off around them.
 * StartOnAnimation ends the previous plot, enters the mode and calls onStart, which hands over to
 * Walk; Walk runs nodes until one needs time, and that node's timer picks the next position and
 * walks on. StoryEnd closes a play and sends the stop notifications, while LeaveMode puts the
 * stage away. Node actions and listeners can call back into the player, so serial_ and isRunning
 * tell the code after such a call whether its play is still the current one.
 */
#include "story/animation_module_logic.h"

#include <algorithm>
#include <string>

#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/log_enable_vars.h"
#include "core/tick_utils.h"
#include "core/u_event_dispatcher.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/component.h"
#include "platform/graphics/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "story/ani_node_actions.h"
#include "story/animation_module.h"
#include "story/animation_module_event.h"
#include "story/plot_records.h"

namespace mavo {

namespace {

TickUtils* Timers() { return GameVars::tickUtils.Get(); }

// The timers take seconds, so 1500 becomes 1.5. Without timers the step is dropped and 0 comes
// back, the id that Cancel and delayIds treat as no timer.
uint32_t After(int32_t milliseconds, std::function<void()> run) {
    TickUtils* timers = Timers();
    if (!timers) {
        Log::Error("[Animation Module] no frame timers: a timed node step is lost");
        return 0;
    }
    return timers->SetTimeOut(static_cast<float>(milliseconds) / 1000.0f,
                              [run = std::move(run)](const Value&) { run(); });
}

// Zeroes the caller's id, so a second cancel of the same timer does nothing.
void Cancel(uint32_t& timerId) {
    if (timerId != 0 && Timers()) Timers()->ClearForId(timerId);
    timerId = 0;
}

}  // namespace

// ---- one plot ----

SingleAnimationLogic::SingleAnimationLogic(Ref<SingleStoryProto> proto) : storyProto(std::move(proto)) {}

SingleAnimationLogic::~SingleAnimationLogic() = default;

int32_t SingleAnimationLogic::animationId() const { return storyProto ? storyProto->storyID : -1; }

// True means that the play began, not that it still runs: a plot made only of zero-time nodes has
// already ended inside Walk when this returns.
bool SingleAnimationLogic::onStart(int32_t startNodeId) {
    if (isRunning || !storyProto) return false;
    int32_t position = startNodeId != 0 ? storyProto->FindNodePosition(startNodeId) : 0;
    if (!storyProto->NodeAt(position)) return false;
    // Each play takes its loops afresh.
    m_loopDic.clear();
    // A new number makes timers of an earlier play stale, even though isRunning is true again.
    ++serial_;
    nodeIndex = position;
    isRunning = true;
    Walk(position);
    if (LogEnableVars::enableAnimationModule)
        Log::Warning("[Animation Module] Enter Animation Module Now, Attention, Animation ID : " +
                     std::to_string(animationId()));
    return true;
}

void SingleAnimationLogic::Walk(int32_t position) {
    const uint32_t run = serial_;
    // Zero-time nodes follow one another here rather than by recursion, so a long chain
    // or a zero-time loop costs no stack.
    while (ExecuteNode(position)) {
        if (run != serial_) return;
        position = NextPosition();
        if (position < 0) {
            StoryEnd();
            return;
        }
    }
}

bool SingleAnimationLogic::ExecuteNode(int32_t position) {
    if (!isRunning) return false;
    Ref<NodeProto> node(storyProto->NodeAt(position));
    if (!node) return false;
    const uint32_t run = serial_;

    // A node met again in a loop reuses its action, which is disposed first so that its last run
    // ends before the next begins.
    Ref<INodeAction>& pooled = nodePool[position];
    if (pooled) {
        pooled->Dispose();
    } else if (node->HasPayload()) {
        pooled = CreateAniNodeAction(node->nodeType);
    }
    // A node whose payload is missing does nothing but keep its time.
    Ref<INodeAction> action = node->HasPayload() ? pooled : Ref<INodeAction>();
    // This second reference keeps the action alive if its own start ends the plot and StoryEnd
    // empties nodePool.
    if (action) {
        if (node->delayTime <= 0)
            StartAction(*action, *node);
        else
            StartDelayed(position, *node, *action);
    }
    // The start may have stopped, restarted or moved the plot: that play owns the timing now.
    if (run != serial_ || !isRunning) return false;

    if (LogEnableVars::enableAnimationModule) Log::Info("Animation 执行节点 id : " + std::to_string(node->nodeID));
    // Time counts from the node's start, not from its delayed action: with delayTime 500 and
    // executeTime 2000 the action starts at 0.5 s and the next node at 2 s.
    if (node->executeTime > 0) {
        Handle<SingleAnimationLogic> self(this);
        tickId = After(node->executeTime, [self, run] {
            if (!self || self->serial_ != run || !self->isRunning) return;
            // The timer has fired, so its id is dropped before Walk can store the next one.
            self->tickId = 0;
            int32_t next = self->NextPosition();
            if (next < 0)
                self->StoryEnd();
            else
                self->Walk(next);
        });
        return false;
    }
    // Below zero the plot waits here for a jump from the scripts.
    return node->executeTime == 0;
}

// Puts off the action while the node's own timing runs on. serial_ is not compared, so the action
// still starts after the plot has moved on to later nodes, provided it is still the one pooled for
// its position.
void SingleAnimationLogic::StartDelayed(int32_t position, NodeProto& node, INodeAction& action) {
    Handle<SingleAnimationLogic> self(this);
    Ref<NodeProto> keepNode(&node);
    Ref<INodeAction> keepAction(&action);
    // The callback must strike its own timer id from delayIds, but the id is known only once After
    // returns, so both share this cell.
    auto id = std::make_shared<uint32_t>(0);
    *id = After(node.delayTime, [self, keepNode, keepAction, position, id] {
        if (!self) return;
        auto& pending = self->delayIds;
        pending.erase(std::remove(pending.begin(), pending.end(), *id), pending.end());
        // An ended play has disposed its actions; the position may hold a newer one too.
        auto pooled = self->nodePool.find(position);
        if (!self->isRunning || pooled == self->nodePool.end() || pooled->second != keepAction) return;
        self->StartAction(*keepAction, *keepNode);
    });
    if (*id != 0) delayIds.push_back(*id);
}

void SingleAnimationLogic::StartAction(INodeAction& action, NodeProto& node) {
    // A node that fails is reported and passed over: the plot keeps its timing.
    try {
        action.SetNodeAndStart(node);
    } catch (const std::exception& e) {
        Log::Exception("[Animation Module] animation " + std::to_string(animationId()) + " node " +
                       std::to_string(node.nodeID) + " failed: " + e.what());
    }
}

// Moves nodeIndex as well as returning it, so it must run once per step. With loopTimes 2 the jump
// is taken at counts 0 and 1 and refused at 2, so a stretch looped by a backward jump plays three
// times.
int32_t SingleAnimationLogic::NextPosition() {
    NodeProto* node = storyProto->NodeAt(nodeIndex);
    if (!node) return -1;
    bool jump = false;
    int32_t target = -1;
    if (node->jumpNodeId > 0) {
        target = storyProto->FindNodePosition(node->jumpNodeId);
        // The first node is never a jump target.
        bool isTarget = target > 0;
        if (node->loopTimes > 0) {
            auto taken = m_loopDic.find(node->nodeID);
            jump = isTarget && (taken == m_loopDic.end() || taken->second < node->loopTimes);
        } else if (node->executeTime <= 0) {
            // A jump without a loop count repeats for as long as the play lasts, so the node must
            // take time; a backward jump at zero time would keep Walk spinning. The plot goes on
            // to the next node instead.
            Log::Error("【Animation Module Loop 】Can't over loop with 0 executeTime !! StoryID : " +
                       std::to_string(animationId()) + " NodeId : " + std::to_string(node->nodeID));
        } else {
            jump = isTarget;
        }
    }
    if (jump) {
        nodeIndex = target;
        ++m_loopDic[node->nodeID];
    } else {
        ++nodeIndex;
    }
    return storyProto->NodeAt(nodeIndex) ? nodeIndex : -1;
}

// Unlike a jump set in the record, this one may go to the first node and is not counted in
// m_loopDic.
void SingleAnimationLogic::JumpNode(int32_t nodeId) {
    if (!isRunning) return;
    int32_t position = storyProto->FindNodePosition(nodeId);
    if (!storyProto->NodeAt(position)) {
        Log::Warning("[Animation Module] no node " + std::to_string(nodeId) + " to jump to in animation " +
                     std::to_string(animationId()));
        return;
    }
    // The old timer and serial are retired before listeners hear the stop, so the old node can no
    // longer advance the plot. When a node's start calls this, the outer walk sees the new serial
    // and ends, leaving the walk below in charge.
    CancelNextTimer();
    ++serial_;
    AnimationModuleLogic::aniEventDispatcher().DispatcherEvent(AnimationModuleEvent::ANIMATION_PLOT_STOP_WITH_ID,
                                                               Value(animationId()));
    if (!isRunning) return;  // a listener stopped the plot
    nodeIndex = position;
    Walk(position);
}

void SingleAnimationLogic::OnStop() {
    if (!isRunning) return;
    isRunning = false;
    StoryEnd();
    CancelNextTimer();
}

void SingleAnimationLogic::ClearDelayTimerIds() {
    for (uint32_t id : delayIds)
        if (Timers()) Timers()->ClearForId(id);
    delayIds.clear();
}

void SingleAnimationLogic::CancelNextTimer() { Cancel(tickId); }

// Shared end for a plot that runs out of nodes and for OnStop. State is reset before anyone is
// told, so a listener that answers with StopAnimation finds isRunning false and causes no second
// round. Pending delayed starts are left to LeaveMode.
void SingleAnimationLogic::StoryEnd() {
    ++serial_;
    nodeIndex = 0;
    isRunning = false;
    CancelNextTimer();
    const int32_t id = animationId();
    if (LogEnableVars::enableAnimationModule)
        Log::Warning("[Animation Module] Quit Story Module Now, Attention, Animation ID : " + std::to_string(id));
    // The module hears this too and leaves the mode for the plot.
    if (AppFacade* facade = AppFacade::instance())
        facade->SendNotification(AnimationNotice::STOP_ANIMATION_WITH_ID, Value(id));
    LuaFacade::SendNotification(AnimationNotice::STOP_ANIMATION_WITH_ID, Value(id));
    // The pool is moved out first, so a Dispose that calls back into the plot cannot alter the map
    // being iterated.
    auto pool = std::move(nodePool);
    nodePool.clear();
    for (auto& [position, action] : pool)
        if (action) action->Dispose();
}

// ---- the player ----

Ref<AnimationModuleLogic>& AnimationModuleLogic::instance_() {
    static Ref<AnimationModuleLogic> instance;
    return instance;
}

Ref<UEventDispatcher>& AnimationModuleLogic::bus_() {
    static Ref<UEventDispatcher> bus = Make<UEventDispatcher>();
    return bus;
}

AnimationModuleLogic& AnimationModuleLogic::ins() {
    Ref<AnimationModuleLogic>& instance = instance_();
    if (!instance) instance = Make<AnimationModuleLogic>();
    return *instance;
}

UEventDispatcher& AnimationModuleLogic::aniEventDispatcher() { return *bus_(); }

// Listeners of the old bus are not carried over, and references obtained earlier from ins() or
// aniEventDispatcher() must not be kept across this call.
void AnimationModuleLogic::Reset() {
    instance_() = nullptr;
    bus_() = Make<UEventDispatcher>();
}

AnimationModuleLogic::AnimationModuleLogic() : m_proto(StoryProto::ReadBlob("AnimationPlot")) {
    for (const Ref<SingleStoryProto>& plot : m_proto->storys) animationList.push_back(Make<SingleAnimationLogic>(plot));
}

SingleAnimationLogic* AnimationModuleLogic::Find(int32_t id) const {
    for (const Ref<SingleAnimationLogic>& plot : animationList)
        if (plot->animationId() == id) return plot.Get();
    return nullptr;
}

void AnimationModuleLogic::StartOnAnimation(int32_t id, int32_t startNodeId) {
    Ref<SingleAnimationLogic> found(Find(id));
    if (startNodeId > 0) aniEventDispatcher().DispatcherEvent(AnimationModuleEvent::ANIMATION_PLOT_STOP_WITH_ID, Value(id));
    Ref<SingleAnimationLogic> previous = runningAniLogic;
    int32_t previousId = 0;
    // The old plot must end before onStart, which refuses a running plot; this also lets the
    // running plot be started afresh. A listener may already have cleared or replaced
    // runningAniLogic, hence the comparison.
    if (previous) {
        previousId = previous->animationId();
        previous->OnStop();
        if (runningAniLogic == previous) runningAniLogic = nullptr;
    }
    if (!found) {
        LeaveMode(previousId, previous.Get());
        Log::Warning("[Animation Module] Play Animation Error : No Such Animation with id : " + std::to_string(id));
        return;
    }
    // Set before the first node runs, so that a jump or quit issued from inside that node reaches
    // this plot. EnterMode also comes first because it clears the stage the nodes then fill.
    runningAniLogic = found;
    EnterMode(id);
    if (!found->onStart(startNodeId)) {
        Log::Warning("[Animation Module] Play Animation Error : animation " + std::to_string(id) +
                     " cannot start at node " + std::to_string(startNodeId));
        if (runningAniLogic == found) runningAniLogic = nullptr;
        LeaveMode(id, found.Get());
    }
}

// A listener told by OnStop may call this again with the same id: the inner call finds the plot
// ended and leaves the mode, and the outer one then finds runningAniLogic empty. The loop uses a
// copy so that such calls cannot disturb it.
void AnimationModuleLogic::StopAnimation(int32_t id) {
    for (const Ref<SingleAnimationLogic>& plot : std::vector(animationList))
        if (plot->animationId() == id) plot->OnStop();
    if (runningAniLogic && runningAniLogic->animationId() == id) {
        Ref<SingleAnimationLogic> playing = std::move(runningAniLogic);
        runningAniLogic = nullptr;
        LeaveMode(id, playing.Get());
    }
}

void AnimationModuleLogic::QuitAnimation() {
    Ref<SingleAnimationLogic> playing = runningAniLogic;
    if (!playing) return;
    playing->OnStop();
    // The end notification usually has the module leave the mode already.
    if (runningAniLogic == playing) runningAniLogic = nullptr;
    LeaveMode(playing->animationId(), playing.Get());
}

void AnimationModuleLogic::JumpNodeByNodeId(int32_t nodeId) {
    if (runningAniLogic) runningAniLogic->JumpNode(nodeId);
}

void AnimationModuleLogic::ClearDelayTimerIds() {
    if (runningAniLogic) runningAniLogic->ClearDelayTimerIds();
}

void AnimationModuleLogic::EnterMode(int32_t id) {
    inMode_ = true;
    AnimationModule* module = AnimationModule::ins.Get();
    if (module) {
        if (Camera* camera = module->camera()) camera->SetEnabled(true);
        module->ClearAll();
    }
    aniEventDispatcher().DispatcherEvent(AnimationModuleEvent::ANIMATION_PLOT_START_WITH_ID, Value(id));
    if (module && module->uiAnimation) module->uiAnimation->sceneObject().SetActive(true);
}

void AnimationModuleLogic::LeaveMode(int32_t id, SingleAnimationLogic* playing) {
    // Every way out of a play passes here, some of them twice: leave once.
    if (!inMode_) return;
    // Cleared first, so a listener that stops the plot again returns at the test above. Delayed
    // starts are cancelled before ClearAll so that none acts on the cleared stage.
    inMode_ = false;
    if (playing) playing->ClearDelayTimerIds();
    AnimationModule* module = AnimationModule::ins.Get();
    if (module) {
        if (Camera* camera = module->camera()) camera->SetEnabled(false);
        module->ClearAll();
    }
    aniEventDispatcher().DispatcherEvent(AnimationModuleEvent::ANIMATION_PLOT_STOP_WITH_ID, Value(id));
    if (module && module->uiAnimation) module->uiAnimation->sceneObject().SetActive(false);
}

}  // namespace mavo
