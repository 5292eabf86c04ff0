#pragma once
// `AnimationThingsContainer`: the registry of animation plot characters. It is the story's
// registry on the layer "Animation", keeping "HeroPrefab" as it is, and it makes characters
// standing, without gravity, turned to their yaw and placed at their local position.

#include "story/story_things_container.h"

namespace mavo {

class AnimationThingsContainer final : public StoryThingsContainer {
public:
    void Init(SceneObject& sceneRoot) override;
    BaseCharacter* CreateNetRole(const Ref<CCharacterInfo>& info) override;

protected:
    std::string PlotLayer() const override;
};

}  // namespace mavo
