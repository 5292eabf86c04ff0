// The animation plot stage and the story props for templates, creation by name and messages.
// The plot classes themselves are not bound for the scripts: they reach the stage only
// through notifications.

#include "story/anim_types.h"

#include "platform/animation/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_tweener.h"
#include "story/animation_module.h"
#include "story/animation_shake_camera.h"
#include "story/auto_detect_move_object_control.h"
#include "story/story_plot_object_control.h"

namespace mavo {

namespace {

// The quoted names are what templates, creation by name and messages look up, so a C++ member can
// be renamed freely, while changing a string here cuts off whatever still uses the old one. Some
// strings carry an odd spelling, such as "m_animaor" and "m_hide_gameobejct_start", and have to
// keep it for the same reason.
void RegisterStoryProps(Types& types) {
    // Each value is bound by its name, so a lookup of "from" or "to" does not depend on how the
    // C++ enum is numbered.
    types.Enum<AutoDetectMoveObjectControl::TweenState>(
        "AutoDetectMoveObjectControl.TweenState",
        {{"from", AutoDetectMoveObjectControl::TweenState::from}, {"to", AutoDetectMoveObjectControl::TweenState::to}});
    // "SetParentLogic" is bound to `SetParentLogicByMessage`: a message sent under the short name
    // lands in that variant. The other methods are bound under their own names.
    types.Class<AutoDetectMoveObjectControl, Behaviour>("AutoDetectMoveObjectControl")
        .Constructor<>()
        .Field("can_reset", &AutoDetectMoveObjectControl::can_reset)
        .Field("m_trigger_pos", &AutoDetectMoveObjectControl::m_trigger_pos)
        .Field("m_trigger_dis", &AutoDetectMoveObjectControl::m_trigger_dis)
        .Field("m_tween", &AutoDetectMoveObjectControl::m_tween)
        .Field("tweenState", &AutoDetectMoveObjectControl::tweenState)
        .Method("SetParentLogic", &AutoDetectMoveObjectControl::SetParentLogicByMessage)
        .Method("TestTrigger", &AutoDetectMoveObjectControl::TestTrigger)
        .Method("OnTrigger", &AutoDetectMoveObjectControl::OnTrigger)
        .Method("PlayAction", &AutoDetectMoveObjectControl::PlayAction)
        .Method("PlayResetAction", &AutoDetectMoveObjectControl::PlayResetAction);
    // As above, "SetParentLogic" leads to the `ByMessage` variant. `endAction` goes through
    // `Property`, unlike the plain data members, which are bound with `Field`.
    types.Class<StoryPlotObjectControl, Behaviour>("StoryPlotObjectControl")
        .Constructor<>()
        .Field("m_show_id", &StoryPlotObjectControl::m_show_id)
        .Field("m_show_only_once", &StoryPlotObjectControl::m_show_only_once)
        .Field("m_init_show", &StoryPlotObjectControl::m_init_show)
        .Field("m_object_ani_init", &StoryPlotObjectControl::m_object_ani_init)
        .Field("m_trigger_pos", &StoryPlotObjectControl::m_trigger_pos)
        .Field("m_trigger_dis", &StoryPlotObjectControl::m_trigger_dis)
        .Field("m_actions", &StoryPlotObjectControl::m_actions)
        .Field("m_is_destroy_on_end", &StoryPlotObjectControl::m_is_destroy_on_end)
        .Field("m_hide_gameobejct_start", &StoryPlotObjectControl::m_hide_gameobejct_start)
        .Field("m_show_gameobejct_start", &StoryPlotObjectControl::m_show_gameobejct_start)
        .Field("m_hide_gameobejct_end", &StoryPlotObjectControl::m_hide_gameobejct_end)
        .Field("m_show_gameobejct_end", &StoryPlotObjectControl::m_show_gameobejct_end)
        .Field("m_animaor", &StoryPlotObjectControl::m_animaor)
        .Field("m_has_played", &StoryPlotObjectControl::m_has_played)
        .Field("m_is_playing", &StoryPlotObjectControl::m_is_playing)
        .Field("index", &StoryPlotObjectControl::index)
        .Property("endAction", &StoryPlotObjectControl::endAction)
        .Method("SetParentLogic", &StoryPlotObjectControl::SetParentLogicByMessage)
        .Method("TestTrigger", &StoryPlotObjectControl::TestTrigger)
        .Method("OnTrigger", &StoryPlotObjectControl::OnTrigger);
}

void RegisterAnimationStage(Types& types) {
    // The module is made by name from the module table; the shake may sit on its template.
    types.Class<AnimationModule, Module>("AnimationModule").Constructor<>();
    // `AnimationModule::ModuleAwake` looks for this component on its own object and adds one only
    // when none is there, so a shake that a template brings along is the one used.
    types.Class<AnimationShakeCamera, StoryShakeCamera>("AnimationShakeCamera").Constructor<>();
}

}  // namespace

// The only way in from outside: both helpers sit in the unnamed namespace, so a type added to
// either is bound only once this has run.
void RegisterStoryAnimTypes(Types& types) {
    RegisterAnimationStage(types);
    RegisterStoryProps(types);
}

}  // namespace mavo
