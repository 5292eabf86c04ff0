/*
 * Remembers when the last single-mode scene load happened and subtracts that from the engine
 * clock; loads in other modes leave it unchanged.
 */
#include "render/level_clock.h"

#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace mavo {

namespace {
double& LoadedAt() {
    // The first call hooks the load event and starts from zero.
    static double at = [] {
        SceneManager::sceneLoaded().Add([](Scene*, LoadSceneMode mode) {
            if (mode == LoadSceneMode::Single) LoadedAt() = Time::timeAsDouble();
        });
        return 0.0;
    }();
    return at;
}
}  // namespace

float LevelClock::timeSinceLevelLoad() { return static_cast<float>(Time::timeAsDouble() - LoadedAt()); }

}  // namespace mavo
