#pragma once
// Where scenes come from: `.scene` assets of the loaded bundles by name, and the package's
// scene files beside its settings by bare name ("Boot" is `Boot.scene`).

#include <string>

namespace mavo {

class Scene;

class SceneSource {
public:
    /// Installs this as the scene manager's source of scenes.
    static void Install();
    /// Fills `scene` from the scene asset named `name`; false when there is none.
    static bool Fill(const std::string& name, Scene& scene);
};

}  // namespace mavo
