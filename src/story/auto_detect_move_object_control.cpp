/*
 * Slides a prop forwards and back with a two-state switch. TestTrigger compares the player's range
 * with tweenState and calls OnTrigger, which plays the tween and flips the state. The state flips
 * when a slide starts, not when it ends, so a player who leaves halfway can turn it back at once.
 */
#include "story/auto_detect_move_object_control.h"

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_tweener.h"
#include "scene/scene_logic_part.h"

namespace mavo {

IStoryPlotObjLogic* AutoDetectMoveObjectControl::parentLogic() const {
    return dynamic_cast<IStoryPlotObjLogic*>(m_parentLogic.Get());
}

void AutoDetectMoveObjectControl::OnStart() {
    if (!m_tween) m_tween = Handle<TweenPosition>(GetComponent<TweenPosition>());
    if (m_tween && parentLogic()) tweenState = TweenState::from;
}

float AutoDetectMoveObjectControl::GetDistanceSqrt(Vector3 playerPos) const {
    return PlotTriggerDistance::GetDistanceSqrt(m_trigger_pos, playerPos);
}

bool AutoDetectMoveObjectControl::GetDistance(Vector3 playerPos) const {
    return PlotTriggerDistance::InRange(m_trigger_pos, playerPos, m_trigger_dis);
}

// With a distance of 5 and can_reset, a player at 4 opens the prop and one at 6 sends it back. The
// two tests need opposite ranges, so one call triggers at most once.
void AutoDetectMoveObjectControl::TestTrigger(Vector3 playerPos) {
    bool inRange = GetDistance(playerPos);
    if (tweenState == TweenState::from && inRange) OnTrigger();
    if (tweenState == TweenState::to && can_reset && !inRange) OnTrigger();
}

// Without can_reset the state stays at "to", and further triggers do nothing.
void AutoDetectMoveObjectControl::OnTrigger() {
    if (tweenState == TweenState::to && can_reset) {
        PlayResetAction();
        tweenState = TweenState::from;
    } else if (tweenState == TweenState::from) {
        PlayAction();
        tweenState = TweenState::to;
    }
}

void AutoDetectMoveObjectControl::PlayAction() {
    if (m_tween) m_tween->PlayForward();
}

void AutoDetectMoveObjectControl::PlayResetAction() {
    if (m_tween) m_tween->PlayReverse();
}

void AutoDetectMoveObjectControl::SetParentLogic(IStoryPlotObjLogic* logic) {
    m_parentLogic = Handle<Object>(dynamic_cast<Object*>(logic));
}

void AutoDetectMoveObjectControl::SetParentLogicByMessage(Object* logic) {
    SetParentLogic(dynamic_cast<IStoryPlotObjLogic*>(logic));
    if (logic) StoryPlotObjectsLogic::RegisterObject(*this);
}

}  // namespace mavo
