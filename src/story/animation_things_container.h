#pragma once
// `AnimationThingsContainer`: the registry of animation plot characters. It is the story's
// registry on the layer "Animation"; it keeps the template's capsule as it is and makes
// characters standing, without gravity, turned to their yaw and placed at their local position.

#include "story/story_things_container.h"

namespace mavo {

class AnimationCharaterInfo;

class AnimationThingsContainer final : public StoryThingsContainer {
public:
    BaseCharacter* CreateNetRole(const Ref<CCharacterInfo>& info) override;

    // Operations kept for completeness; nothing in the animation plots calls them.
    /// A dummy character without gravity, registered under the id.
    BaseCharacter* CreateOtherRole(int64_t id, const Ref<CCharacterInfo>& info) override;
    /// Sends a living dummy character along a navigation-mesh path (the story's
    /// `CharacterMove`).
    void Net_Move(int64_t id, Vector3 start, Vector3 end) { CharacterMove(id, start, end); }
    /// Plot characters keep the model of their hero template: an appearance record is kept
    /// by the module but never worn, so there is nothing to apply here.
    void UpdatePlayerDisplay(const AnimationCharaterInfo&) {}
    /// Puts an object and its whole subtree on the layer "Animation".
    using StoryThingsContainer::SetPlotLayer;

protected:
    std::string PlotLayer() const override;
};

}  // namespace mavo
