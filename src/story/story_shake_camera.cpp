#include "story/story_shake_camera.h"

#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"

namespace mavo {

void StoryShakeCamera::StartShaking(int32_t level, float seconds) {
    if (isShaking) StopShake();
    if (level <= 0 || seconds <= 0) return;
    shakeInfo = Vector3();
    displacement_ = Vector3();
    shakeLevel = static_cast<float>(level);
    isShaking = true;
    if (GameVars::tickUtils) {
        Handle<StoryShakeCamera> self(this);
        tickId = GameVars::tickUtils->SetTimeOut(seconds, [self](const Value&) {
            if (StoryShakeCamera* shake = self.Get()) {
                shake->tickId = 0;
                shake->OnCloseShake();
            }
        });
    }
}

void StoryShakeCamera::EndShakeState() {
    if (tickId != 0 && GameVars::tickUtils) GameVars::tickUtils->ClearForId(tickId);
    tickId = 0;
    isShaking = false;
}

void StoryShakeCamera::StopShake() {
    EndShakeState();
    // Take back what the shake added, once: the camera ends where the plot (its clip, its move
    // or the pose story mode restored) had put it, and a later stop finds nothing to take back.
    // Local zero is no rest pose here: the main camera stands at the scene root.
    if (Transform* camera = ShakeTarget()) camera->SetLocalPosition(camera->localPosition() - displacement_);
    displacement_ = Vector3();
}

void StoryShakeCamera::OnCloseShake() {
    if (isShaking) StopShake();
}

Transform* StoryShakeCamera::ShakeTarget() const {
    Camera* camera = GameVars::mainCamera.Get();
    return camera ? &camera->transform() : nullptr;
}

void StoryShakeCamera::LateUpdate() {
    if (!isShaking) return;
    Transform* camera = ShakeTarget();
    if (!camera) return;
    // A square wave of one step: −s, 0, +s, 0, … added frame after frame.
    const float step = shakeLevel * 0.01f;
    float offset = shakeInfo.x;
    if (shakeUp) {
        offset += step;
        if (offset >= step) {
            offset = step;
            shakeUp = false;
        }
    } else {
        offset -= step;
        if (offset <= -step) {
            offset = -step;
            shakeUp = true;
        }
    }
    shakeInfo = Vector3(offset, offset, offset);
    displacement_ = displacement_ + shakeInfo;
    camera->SetLocalPosition(camera->localPosition() + shakeInfo);
}

void StoryShakeCamera::OnDestroy() { EndShakeState(); }

}  // namespace mavo
