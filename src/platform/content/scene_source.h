#pragma once
// Where scenes come from: `.scene` assets of the loaded bundles by name, and the package's
// scene files beside its settings by bare name ("Boot" is `Boot.scene`).

#include <functional>
#include <string>
#include "platform/runtime/link.h"

namespace mavo {

class AssetBundle;
class Scene;

class SceneSource {
public:
    /// Installs this as the scene manager's source of scenes.
    static void Install();
    /// Fills `scene` from the scene asset named `name`; false when there is none.
    static bool Fill(const std::string& name, Scene& scene);
    /// Runs after a scene from a bundle is built, with the bundle and the scene's path in it,
    /// so that what travels with a scene (its navigation mesh) comes with it.
    static inline Link<void(AssetBundle& bundle, const std::string& scenePath)> onBuiltFromBundle{
        "SceneSource::onBuiltFromBundle"};
};

}  // namespace mavo
