/*
 * Steps a camera shake as one signed distance along a fixed direction. StartShaking sets it up,
 * each ShakeUpdate moves the distance held in shakeInfo and writes it to the camera, and StopShake
 * puts the camera back.
 */
#include "render/camera_shake.h"

#include <algorithm>

#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"

namespace mavo {

void CameraShake::StartShaking(int shakeLevel, float time, float range, float atten, Vector3 dir) {
    // Runs before the checks, so a rejected call still ends the running shake, while starts_ stays
    // unchanged.
    StopShake();
    if (shakeLevel < 1 || time <= 0 || range <= 0) return;
    shakeMaxLevel = static_cast<float>(shakeLevel);
    shakeDir = dir;
    shakeRange = range;
    shakeAttenTime = std::clamp(atten, 0.0f, 1.0f);
    shakeTime = shakeAllTime = time;
    shakeInfo = Vector3();
    shakeUp = false;
    isShaking = true;
    ++starts_;
}

float CameraShake::Strength() const {
    if (shakeTime <= 0) return 0.1f;
    float r = shakeTime / shakeAllTime;
    if (r >= 1 - shakeAttenTime) return 1;
    float t = r / (1 - shakeAttenTime);
    return t < 0 ? 0.1f : 0.1f + 0.9f * std::min(t, 1.0f);
}

void CameraShake::ShakeUpdate(float deltaTime) {
    if (!isShaking) return;
    shakeTime -= deltaTime;
    float a = std::min(Strength() * shakeMaxLevel, shakeMaxLevel);
    float c = shakeInfo.x;
    float v;
    if (shakeUp) {
        // The climb is per call, not per second: range 5 adds 0.005 each step. deltaTime only
        // drives the fade and the end.
        v = c + 0.001f * shakeRange;
        if (v >= 0.01f * a) {
            v = 0.01f * a;
            shakeUp = false;
        }
    } else {
        v = c - 0.01f * a;
        if (v <= -0.01f * a) {
            v = -0.01f * a;
            shakeUp = true;
        }
    }
    Vector3 offset{shakeDir.x * v, shakeDir.y * v, shakeDir.z * v};
    WriteOffset(offset);
    helpVec3 = offset;
    shakeInfo = {v, v, v};
    if (shakeTime <= 0) StopShake();
}

void CameraShake::StopShake() {
    isShaking = false;
    WriteOffset(Vector3());
}

void CameraShake::OnCloseShake(const Value&) {
    if (isShaking) StopShake();
}

void CameraShake::WriteOffset(Vector3 offset) {
    // The main camera hangs under the rig at zero; the shake is its local offset.
    if (Camera* main = GameVars::mainCamera.Get()) main->transform().SetLocalPosition(offset);
}

}  // namespace mavo
