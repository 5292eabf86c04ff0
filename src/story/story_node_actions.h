#pragma once
// The story node actions: one class per node kind that does something, each reading its
// node's payload. A node whose payload is missing is skipped by the player before it gets
// here. Actions that must stop at the plot's end listen for the bus's "STORY_PLAY_END".

#include <cstdint>
#include <map>

#include "effects/bind_info.h"
#include "effects/effect_thing.h"
#include "story/i_node_action.h"

namespace mavo {

class BaseCharacter;
class ExecuteActProto;
class OperateObjectProto;
class SceneObject;
struct UEventData;

/// The action for a node kind; null for kinds without one (wait and unknown kinds).
Ref<INodeAction> CreateStoryNodeAction(int32_t nodeType);

/// Type 1: moves, turns and animates a plot character, or turns and moves a plot effect.
class ActionNode final : public INodeAction {
public:
    int32_t playId = 0;
    int32_t moveId = 0;

    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override;

private:
    void ActOnEffect(const ExecuteActProto& act);
    void ActOnCharacter(const ExecuteActProto& act);
    void OnPlayEnd(const UEventData& event);
};

/// Type 2: creates or removes a plot character (through the stage) or a plot effect (in the
/// class-wide pool, which outlives nodes and plots until story mode is left).
class OperateObjectNode final : public INodeAction {
public:
    static inline std::map<int32_t, EffectUse> pool;
    /// Ids handed to effects created with id 0, counting down.
    static inline int32_t effect_help_id = 2147483647;
    static inline BindInfo m_bindInfo;

    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}

    /// Stops and returns every pooled effect.
    static void RemoveAll();
    static EffectThing* GetEffect(int32_t id);

private:
    static void CreateEffect(const OperateObjectProto& record);
    static void RemoveEffect(int32_t id);
    /// A pooled effect's play ended: every id that maps to it leaves the pool.
    static void OnEffectEnd(UEffectMovie* effect);
};

/// Type 4: opens the dialog screen of the dialog's type with its data.
class DialogNode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    /// Closes the dialog screens.
    void Dispose() override;
};

/// Type 5: samples a clip onto the main camera, or moves, turns and zooms it.
class OperateCameraNode final : public INodeAction {
public:
    int32_t playId = 0;
    int32_t moveId = 0;

    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override;

private:
    void OnPlayEnd(const UEventData& event);
};

/// Type 6: opens the story video screen for the node's time.
class PlayVideoNode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

/// Type 7: shakes the camera through the story stage; from then on every plot end stops the shake.
class ShakeCameraNode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

/// Type 8: shows or hides the four UI layer containers.
class OperateUINode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

/// Type 9: the effect channel switch, a one-shot sound or a pooled sound.
class OperateSoundNode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

/// Type 10: plays a state of the scene root's animator and opens the animator screen for the
/// node's time.
class OperateAnimatorNode final : public INodeAction {
public:
    static inline Handle<SceneObject> parentNode;
    uint32_t tickId = 0;

    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override;

private:
    void CancelTimer();
};

/// Type 11: tells the facade and the scripts "STORY_OPERATE_NOTICECONST_LUA".
class OperateNoticeConstNode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

}  // namespace mavo
