#pragma once
// The node actions of the animation plots (kinds 1, 2 and 4 to 9). They do the story's work
// on the animation stage: characters from `AnimationModule`'s registry, the camera
// "AniCamera", effects in a pool of their own on the layer "Animation". The actions that must
// stop early listen to the animation bus's "ANIMATION_PLOT_STOP_WITH_ID".

#include <cstdint>
#include <map>
#include <vector>

#include "story/i_node_action.h"

namespace mavo {

class BaseCharacter;
class Camera;
class EffectThing;
class ExecuteActProto;
class CamareOperateproto;
class OperateObjectProto;
struct UEventData;

/// An action that closes its clip and move when the plot stops or jumps.
class AniStoppableNode : public INodeAction {
public:
    int32_t playId = 0;
    int32_t moveId = 0;

    void Dispose() override;

protected:
    void ListenForStop();
    void OnPlotStop(const UEventData& event);
};

/// Kind 1: a character or a plot effect acts, turns, plays a clip or moves.
class AniActionNode final : public AniStoppableNode {
public:
    void SetNodeAndStart(NodeProto& node) override;

private:
    void ActCharacter(const ExecuteActProto& act, BaseCharacter& character);
    void ActEffect(const ExecuteActProto& act);
};

/// Kind 2: characters go to the module; effects are made into, or leave, the pool.
class AniOperateObjectNode final : public INodeAction {
public:
    /// The animation plot effects by id.
    static std::map<int32_t, Handle<EffectThing>>& pool();
    /// Effects a remove node forgot: they play on to their own end, but not past the stage's
    /// next clearing, so that one that never ends does not outlive its plot.
    static std::vector<Handle<EffectThing>>& playingOn();
    static inline std::vector<int32_t> removeList;

    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}

    /// Stops and destroys every pooled effect and every one still playing on, and empties
    /// both lists.
    static void RemoveAll();
    static EffectThing* GetEffect(int32_t id);

private:
    static void CreateEffect(const OperateObjectProto& record);
    static void OnEffectEnd(EffectThing& effect);
};

/// Kind 4: dialogs are not offered in animation plots; the node only says so.
class AniDialogNode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

/// Kind 5: "AniCamera" plays a clip, or moves, turns and zooms.
class AniOperateCameraNode final : public AniStoppableNode {
public:
    void SetNodeAndStart(NodeProto& node) override;

private:
    void Place(const CamareOperateproto& op, Camera& camera);
};

/// Kind 6: the story video screen.
class AniPlayVideoNode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

/// Kind 7: shakes "AniCamera"; the plot's stop ends the shake.
class AniShakeCameraNode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

/// Kind 8: shows or hides the base and pop-up layers; the top layer stays.
class AniOperateUINode final : public INodeAction {
public:
    static constexpr int kLayerMask = 7;
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

/// Kind 9: switches the effect channel, or plays a sound by its item name.
class AniOperateSoundNode final : public INodeAction {
public:
    void SetNodeAndStart(NodeProto& node) override;
    void Dispose() override {}
};

/// The action for a node kind; null for kinds without one.
Ref<INodeAction> CreateAniNodeAction(int32_t nodeType);

}  // namespace mavo
