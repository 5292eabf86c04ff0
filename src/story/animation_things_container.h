#pragma once
// `AnimationThingsContainer`: the registry of animation plot characters. It is the story's
// registry on the layer "Animation"; it keeps the template's capsule as it is and makes
// characters standing, without gravity, turned to their yaw and placed at their local position.

#include "story/story_things_container.h"

namespace mavo {

class AnimationThingsContainer final : public StoryThingsContainer {
public:
    BaseCharacter* CreateNetRole(const Ref<CCharacterInfo>& info) override;
    /// Puts an object and its whole subtree on the layer "Animation".
    using StoryThingsContainer::SetPlotLayer;

protected:
    std::string PlotLayer() const override;
};

}  // namespace mavo
