#pragma once
// `AutoDetectMoveObjectControl`: a story prop (a door, a platform) that slides by a position
// tween when the player comes within `m_trigger_dis` of `m_trigger_pos` on the ground plane,
// and, with `can_reset`, slides back once the player has left the range again.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "story/i_story_plot_obj_control.h"

namespace mavo {

class TweenPosition;

class AutoDetectMoveObjectControl final : public Behaviour, public IStoryPlotObjControl {
public:
    enum class TweenState { from = 1, to = 2 };

    // Inspector values.
    bool can_reset = false;
    Vector3 m_trigger_pos;
    float m_trigger_dis = 5;
    Handle<TweenPosition> m_tween;  // taken from the same object at start when not set

    TweenState tweenState = TweenState::from;
    /// The owner, held weakly: the scene logic goes with its map.
    Handle<Object> m_parentLogic;
    IStoryPlotObjLogic* parentLogic() const;

    void OnStart() override;

    void RemoveFromScene() override {}
    void TestTrigger(Vector3 playerPos) override;
    void OnTrigger() override;
    void SetParentLogic(IStoryPlotObjLogic* logic) override;
    /// The message form the scene's story logic sends: the logic as an object.
    void SetParentLogicByMessage(Object* logic);

    /// Slides forwards (open) and backwards (back to the start pose).
    void PlayAction();
    void PlayResetAction();

    /// The squared distance to the player on the ground plane.
    float GetDistanceSqrt(Vector3 playerPos) const;
    /// Whether the player is within the trigger distance.
    bool GetDistance(Vector3 playerPos) const;
};

}  // namespace mavo
