/*
 * Indexes the clips of all listed controllers by name on first use and hands the first controller
 * to a model's animator; both public uses call Init themselves, so no set-up call is needed.
 */
#include "character/animation_data.h"

#include "platform/animation/animator.h"
#include "platform/engine/scene_object.h"

namespace mavo {

void AnimationData::Init() {
    // Controllers added to the list after the first call do not reach dicClips.
    if (isInit) return;
    isInit = true;
    for (const Ref<RuntimeAnimatorController>& controller : animatorControllers->items) {
        if (!controller) continue;
        for (const Ref<AnimationClip>& clip : controller->animationClips()) dicClips[clip->name()] = clip;
    }
}

AnimationClip* AnimationData::GetClips(const std::string& name) {
    Init();
    auto it = dicClips.find(name);
    return it == dicClips.end() ? nullptr : it->second.Get();
}

void AnimationData::AddClips(SceneObject& obj, const std::string&) {
    Init();
    Animator* animator = obj.GetComponent<Animator>();
    if (!animator) animator = &obj.AddComponent<Animator>();
    // An empty list clears the animator's controller instead of reading index 0.
    animator->SetRuntimeAnimatorController(animatorControllers->Count() > 0 ? (*animatorControllers)[0]
                                                                          : Ref<RuntimeAnimatorController>());
}

}  // namespace mavo
