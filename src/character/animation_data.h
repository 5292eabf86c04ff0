#pragma once
// `AnimationData`: the main asset of a clip bundle ("AvatarRes/Clips/Clip_<id>.mavo3d"), an
// ".asset" record {"type": "AnimationData", "fields": {"animatorControllers": [...]}}
// listing animator controllers. The first drives a model; all of them serve clip look-up.

#include <string>
#include <unordered_map>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/content/asset.h"
#include "platform/runtime/collections.h"

namespace mavo {

class SceneObject;

class AnimationData final : public Asset {
public:
    Ref<List<Ref<RuntimeAnimatorController>>> animatorControllers = Make<List<Ref<RuntimeAnimatorController>>>();
    std::unordered_map<std::string, Ref<AnimationClip>> dicClips;
    bool isInit = false;

    /// Once: every clip of every controller by name, a later clip replacing an earlier one.
    void Init();
    AnimationClip* GetClips(const std::string& name);
    /// Gives `obj` an animator (added when missing) driven by the first controller; the
    /// name is not used.
    void AddClips(SceneObject& obj, const std::string& name = {});
};

}  // namespace mavo
