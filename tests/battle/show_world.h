#pragma once
// The battle world with what the fight's presentation draws on: a UI root with its camera and
// the hit-number template (the sample's, with its fonts made as the sample's media are), a
// main camera with a fight camera below it, a resource loader over the package, frame timers,
// and a clock the test steps with the frames. Packs tests/battle/show over the battle world.

#include <filesystem>
#include <string>
#include <vector>

#include "battle_world.h"
#include "platform/engine/scene_object.h"

namespace mavo {
class Camera;
class GameLoader;
}  // namespace mavo

namespace mavo::testing {

class ShowWorld : public BattleWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    /// The source folders packed for the host, a later one overriding an earlier one.
    virtual std::vector<std::string> Sources() const;

    /// Frames of one step each, the clock moving with them.
    void Step(int frames = 1);
    void Seconds(double seconds) { Step(static_cast<int>(seconds / step_ + 0.5)); }
    /// Loads a bundle through the loader and waits for it; true when it came.
    bool Preload(const std::string& item);

    double clock_ = 50;
    std::filesystem::path media_;
    Ref<SceneObject> uiRoot_;
    Ref<SceneObject> camera_;
    Ref<SceneObject> timers_;
    Camera* mainCamera_ = nullptr;
    Camera* uiCamera_ = nullptr;
    GameLoader* loader_ = nullptr;
};

}  // namespace mavo::testing
