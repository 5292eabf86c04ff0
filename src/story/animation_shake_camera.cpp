/*
 * Picks the transform to shake: the camera of the AnimationModule on this object, else that of
 * AnimationModule::ins, or null without a stage or camera.
 */
#include "story/animation_shake_camera.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "story/animation_module.h"

namespace mavo {

Transform* AnimationShakeCamera::ShakeTarget() const {
    AnimationModule* stage = GetComponent<AnimationModule>();
    if (!stage) stage = AnimationModule::ins.Get();
    Camera* camera = stage ? stage->camera() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

}  // namespace mavo
