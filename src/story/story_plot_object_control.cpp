/*
 * Takes a prop from its first state through a list of animator states to its end, once. OnStart
 * sets the opening or the end state, OnTrigger starts the first action, and Update polls the
 * animator and has PlayAction start each next one. Two flags steer this: m_is_playing is set at
 * the trigger and not cleared, which blocks a second run, and m_has_played stops the polling.
 */
#include "story/story_plot_object_control.h"

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "scene/scene_logic_part.h"

namespace mavo {

// Null when the owner is gone or does not implement the interface, so callers must test it on each
// use.
IStoryPlotObjLogic* StoryPlotObjectControl::parentLogic() const {
    return dynamic_cast<IStoryPlotObjLogic*>(m_parentLogic.Get());
}

int StoryPlotObjectControl::ActionCount() const { return m_actions ? m_actions->Count() : 0; }

// A null list is allowed, and entries whose object is gone are skipped.
void StoryPlotObjectControl::SetObjectsActive(const ObjectArray& objects, bool active) {
    if (!objects) return;
    for (const Handle<SceneObject>& object : *objects)
        if (object) object->SetActive(active);
}

void StoryPlotObjectControl::OnStart() {
    IStoryPlotObjLogic* logic = parentLogic();
    // A show-once prop this player has already seen starts in its end state. A prop that
    // has no owner yet counts as seen as well.
    if (m_show_only_once && m_show_id > 0 && (!logic || logic->CheckObjectHasTrigger(m_show_id))) {
        // Marking it played makes a later OnTrigger return at once, so the end state stays.
        m_has_played = true;
        m_init_show = false;
        SetObjectsActive(m_hide_gameobejct_end, false);
        SetObjectsActive(m_show_gameobejct_end, true);
        return;
    }
    if (!m_animaor) return;
    if (m_init_show && !m_object_ani_init.empty()) m_animaor->Play(m_object_ani_init, 0, 0);
    // A prop that is not shown at first stays inactive until OnTrigger activates it.
    m_animaor->sceneObject().SetActive(m_init_show);
}

float StoryPlotObjectControl::GetDistanceSqrt(Vector3 playerPos) const {
    return PlotTriggerDistance::GetDistanceSqrt(m_trigger_pos, playerPos);
}

bool StoryPlotObjectControl::GetDistance(Vector3 playerPos) const {
    return PlotTriggerDistance::InRange(m_trigger_pos, playerPos, m_trigger_dis);
}

void StoryPlotObjectControl::TestTrigger(Vector3 playerPos) {
    // May be called again and again while the player stands in range; the flags in OnTrigger let
    // just the first call through.
    if (GetDistance(playerPos)) OnTrigger();
}

void StoryPlotObjectControl::OnTrigger() {
    if (m_has_played || m_is_playing) return;
    m_is_playing = true;
    if (m_animaor) m_animaor->sceneObject().SetActive(true);
    // With no actions the prop is merely shown and counts as played. Returning here also keeps
    // PlayAction from indexing an empty or null list.
    if (ActionCount() == 0) {
        m_has_played = true;
        return;
    }
    SetObjectsActive(m_hide_gameobejct_start, false);
    SetObjectsActive(m_show_gameobejct_start, true);
    index = 0;
    PlayAction();
}

void StoryPlotObjectControl::PlayAction() {
    if (!m_animaor) return;
    m_animaor->Play((*m_actions)[index], 0, 0);
    // The request takes effect at the animator's next step, so this still reads what
    // played before: the finish test below waits for a time that differs from it.
    m_normalizedTime = m_animaor->GetCurrentAnimatorStateInfo(0).normalizedTime;
}

void StoryPlotObjectControl::Update() {
    if (!m_is_playing || m_has_played || !m_animaor) return;
    float time = m_animaor->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // A normalized time of 1 is one full pass. If 1.3 was recorded at the request, a reading of
    // 1.3 is still the old state, 0.2 is the new one under way, and 1.01 means it has finished.
    if (time <= 1 || time == m_normalizedTime) return;
    // With three actions, index 0 and 1 move on to the next; index 2 falls through to the end.
    if (index + 1 < ActionCount()) {
        ++index;
        PlayAction();
        return;
    }
    if (m_is_destroy_on_end) {
        Destroy(&m_animaor->sceneObject());
        SetObjectsActive(m_hide_gameobejct_end, false);
        SetObjectsActive(m_show_gameobejct_end, true);
    }
    m_has_played = true;
}

std::string StoryPlotObjectControl::endAction() const {
    return ActionCount() > 0 ? (*m_actions)[ActionCount() - 1] : m_object_ani_init;
}

// The interface is turned back into its Object so it can be held weakly; null gives an empty
// handle.
void StoryPlotObjectControl::SetParentLogic(IStoryPlotObjLogic* logic) {
    m_parentLogic = Handle<Object>(dynamic_cast<Object*>(logic));
}

void StoryPlotObjectControl::SetParentLogicByMessage(Object* logic) {
    // The owner is stored before registering, so it can already be read during that call.
    SetParentLogic(dynamic_cast<IStoryPlotObjLogic*>(logic));
    if (logic) StoryPlotObjectsLogic::RegisterObject(*this);
}

}  // namespace mavo
