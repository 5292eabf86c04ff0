#pragma once
// `StoryPlotObjectControl`: an animated story prop. When triggered it plays its animator
// states in order, once, switching other objects on and off at its start and end; a
// show-once prop whose show id the current player has already seen starts in its end state.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "story/i_story_plot_obj_control.h"

namespace mavo {

class Animator;
class SceneObject;

class StoryPlotObjectControl final : public Behaviour, public IStoryPlotObjControl {
public:
    using ObjectArray = Ref<List<Handle<SceneObject>>>;

    // Inspector values.
    int32_t m_show_id = 0;
    bool m_show_only_once = false;
    bool m_init_show = false;
    std::string m_object_ani_init;
    Vector3 m_trigger_pos;
    float m_trigger_dis = 5;
    Ref<List<std::string>> m_actions = Make<List<std::string>>();
    bool m_is_destroy_on_end = false;
    ObjectArray m_hide_gameobejct_start = Make<List<Handle<SceneObject>>>();
    ObjectArray m_show_gameobejct_start = Make<List<Handle<SceneObject>>>();
    ObjectArray m_hide_gameobejct_end = Make<List<Handle<SceneObject>>>();
    ObjectArray m_show_gameobejct_end = Make<List<Handle<SceneObject>>>();
    Handle<Animator> m_animaor;

    // Run-time state.
    bool m_has_played = false;
    bool m_is_playing = false;
    int32_t index = 0;
    float m_normalizedTime = 0;
    /// The owner, held weakly: the scene logic goes with its map.
    Handle<Object> m_parentLogic;
    IStoryPlotObjLogic* parentLogic() const;

    void OnStart() override;
    void Update() override;

    void RemoveFromScene() override {}
    void TestTrigger(Vector3 playerPos) override;
    void OnTrigger() override;
    void SetParentLogic(IStoryPlotObjLogic* logic) override;
    /// The message form the scene's story logic sends: the logic as an object.
    void SetParentLogicByMessage(Object* logic);

    /// The last action name, or the initial state when there are no actions.
    std::string endAction() const;
    /// The squared distance to the player on the ground plane.
    float GetDistanceSqrt(Vector3 playerPos) const;
    /// Whether the player is within the trigger distance.
    bool GetDistance(Vector3 playerPos) const;

private:
    void PlayAction();
    static void SetObjectsActive(const ObjectArray& objects, bool active);
    int ActionCount() const;
};

}  // namespace mavo
