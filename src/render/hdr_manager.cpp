/*
 * Keeps the effect's switch and level in step with the preferences. InitManager loads the saved
 * values and has to come before the setters, which return early when the value equals the one
 * held. The effect is added to the camera only once HDR is on.
 */
#include "render/hdr_manager.h"

#include <memory>

#include "core/game_vars.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "render/image_effects.h"

namespace mavo {

namespace {
Ref<HDRManager>& Slot() {
    static Ref<HDRManager> slot;
    return slot;
}
}  // namespace

HDRManager& HDRManager::ins() {
    auto& slot = Slot();
    if (!slot) slot = Make<HDRManager>();
    return *slot;
}

void HDRManager::ResetInstance() { Slot().Reset(); }

float HDRManager::PowerOf(int32_t level) {
    // Level 50 gives 1.15; levels above 100 stay at 1.3 and negative ones at 1.
    return 1 + 0.3f * Mathf::Clamp01(static_cast<float>(level) / 100.0f);
}

ImageEffect_Mul_HDR* HDRManager::AttachEffect() {
    Camera* main = GameVars::mainCamera.Get();
    if (!main) return nullptr;
    SceneObject& object = main->sceneObject();
    ImageEffect_Mul_HDR* effect = object.GetComponent<ImageEffect_Mul_HDR>();
    if (!effect) effect = &object.AddComponent<ImageEffect_Mul_HDR>();
    effect->value = kThreshold;
    hdr = effect;
    return effect;
}

void HDRManager::InitManager() {
    if (isInit) return;
    isInit = true;
    hdrLevel_ = Preferences::GetInt(kLevelKey, 0);
    valid_ = Preferences::GetInt(kValidKey, 0) == 1;
    if (!valid_) return;
    if (ImageEffect_Mul_HDR* effect = AttachEffect()) effect->power = PowerOf(hdrLevel_);
}

void HDRManager::SetValid(bool value) {
    if (value == valid_) return;
    valid_ = value;
    // Saved before the effect is looked for, so the choice is kept even without a main camera.
    Preferences::SetInt(kValidKey, value ? 1 : 0);
    if (value) {
        ImageEffect_Mul_HDR* effect = hdr.Get();
        if (!effect) effect = AttachEffect();
        if (!effect) return;
        effect->SetEnabled(true);
        effect->power = PowerOf(hdrLevel_);
    } else if (ImageEffect_Mul_HDR* effect = hdr.Get()) {
        effect->SetEnabled(false);  // it stays on the camera for the next switch
    }
}

void HDRManager::SetHdrLevel(int32_t value) {
    if (value == hdrLevel_) return;
    hdrLevel_ = value;
    Preferences::SetInt(kLevelKey, value);
    // While HDR is off the level is only stored; SetValid applies it when switching on.
    if (ImageEffect_Mul_HDR* effect = hdr.Get(); valid_ && effect) effect->power = PowerOf(value);
}

}  // namespace mavo
