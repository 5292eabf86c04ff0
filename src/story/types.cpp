/*
 * Binds the story's classes under their names and tells other modules whether a plot is running.
 * `RegisterStoryTypes` does both, so the script utility, the tips and the damage numbers get their
 * story answers only once it has run.
 */
#include "story/types.h"

#include "battle/damage_tips_manager.h"
#include "lua_host/cs_info_to_lua_util.h"
#include "platform/script/types.h"
#include "story/story_city_module.h"
#include "story/story_module_logic.h"
#include "story/story_screens.h"
#include "story/story_shake_camera.h"
#include "ui/tip_center.h"

namespace mavo {

namespace {

// Who asks whether a plot plays: the scripts' utility, the tips and the damage numbers.
void InstallStoryLinks() {
    // `ins()` is called inside each lambda, so the state is read when someone asks and not when
    // the links are installed.
    CsInfoToLuaUtilLinks::isStoryRunning = [] { return StoryModuleLogic::ins().isRuning(); };
    CsInfoToLuaUtilLinks::lastLoginFinishStoryId = [] { return StoryModuleLogic::ins().GetOldStoryId(); };
    TipLinks::isStoryPlaying = [] { return StoryModuleLogic::ins().isRuning(); };
    DamageTipsManager::storyRunning = [] { return StoryModuleLogic::ins().isRuning(); };
}

}  // namespace

void RegisterStoryTypes(Types& types) {
    // Only the fields listed here are bound; the offsets and the timer id are running state and
    // stay out.
    types.Class<StoryShakeCamera, Behaviour>("StoryShakeCamera")
        .Constructor<>()
        .Field("isShaking", &StoryShakeCamera::isShaking)
        .Field("shakeLevel", &StoryShakeCamera::shakeLevel)
        .Field("shakeTime", &StoryShakeCamera::shakeTime);
    types.Class<StoryCityModule, Module>("StoryCityModule").Constructor<>();
    types.Class<StoryBlackScreenUI, Module>("StoryBlackScreenUI").Constructor<>();
    types.Class<StoryEyesBlinkUI, Module>("StoryEyesBlinkUI").Constructor<>();
    types.Class<StoryVideoPlayerUI, Module>("StoryVideoPlayerUI").Constructor<>();
    InstallStoryLinks();
}

}  // namespace mavo
