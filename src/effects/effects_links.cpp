/*
 * Fills three scene host slots with lambdas that fetch the manager on every call, so they keep
 * working after `EffectManager::Reset`.
 */
#include "effects/effects_links.h"

#include "effects/effect_manager.h"
#include "scene/scene_links.h"

namespace mavo {

void InstallEffectsLinks() {
    SceneLinks::clearAllCacheEffect = [] { EffectManager::ins().ClearAllCacheEffect(); };
    SceneLinks::recoverActiveEffectList = [] { EffectManager::ins().RecoverActiveEffectList(); };
    SceneLinks::setEffectsPause = [](bool isPause) { EffectManager::ins().SetEffectsPause(isPause); };
}

}  // namespace mavo
