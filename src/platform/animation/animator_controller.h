#pragma once
// Animator controllers: named states, each playing one clip at its own speed, looping or
// not. Read from a ".states" file whose clips are other assets of the same bundle:
//
//   {"default": "Standby",
//    "states": [{"name": "Standby", "clip": "clips/standby.clip", "speed": 1, "loop": true},
//               {"name": "Attack", "clip": "hero.glb#Attack"}]}
//
// A clip reference "model.glb#Name" takes the named animation of a model; without a loop
// entry a state loops when its clip does.

#include <span>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/content/asset.h"

namespace mavo {

struct AnimatorStateDef {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    bool loop = false;
};

class RuntimeAnimatorController final : public Asset {
public:
    std::vector<AnimatorStateDef> states;
    std::string defaultState;

    const AnimatorStateDef* FindState(std::string_view name) const;
    /// Every state's clip, in state order (a clip used twice appears twice).
    std::vector<Ref<AnimationClip>> animationClips() const;
    void AddState(std::string name, Ref<AnimationClip> clip, float speed = 1, bool loop = false);

    static Ref<RuntimeAnimatorController> Parse(std::span<const uint8_t> bytes, AssetContext& context);
};

/// Adds ".clip" and ".states" files to the content readers.
void RegisterAnimationAssetReaders();
/// The clips of a model, named as its animations.
std::vector<Ref<AnimationClip>> ClipsOf(const ModelData& model);

}  // namespace mavo
