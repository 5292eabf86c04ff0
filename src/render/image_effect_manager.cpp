/*
 * Finds or creates the manager on the main camera and switches bloom, camera HDR and the shader
 * keyword together. OnCreate registers the component in instance_, which instance() looks at
 * first.
 */
#include "render/image_effect_manager.h"

#include "core/game_vars.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/shader.h"
#include "render/image_effects.h"

namespace mavo {

ImageEffectManager* ImageEffectManager::instance() {
    if (ImageEffectManager* live = instance_.Get()) return live;
    Camera* main = GameVars::mainCamera.Get();
    if (!main) return nullptr;
    auto& manager = main->sceneObject().AddComponent<ImageEffectManager>();
    // GetEffect switches a new effect on, so bloom has to be switched off afterwards.
    if (MobileBloom* bloom = manager.GetEffect<MobileBloom>()) bloom->SetEnabled(false);
    return &manager;
}

void ImageEffectManager::OnCreate() { instance_ = this; }

void ImageEffectManager::OnDestroy() {
    // Only the registered manager clears the handle; another one going away leaves it alone.
    if (instance_.Get() == this) instance_ = nullptr;
}

void ImageEffectManager::UpdateAmbienceLight(Color color) { Shader::SetGlobalColor("_GlobalAmbienceLightColor", color); }

void ImageEffectManager::UpdateCharacterLight(Color color) { Shader::SetGlobalColor("_GlobalCharacterLightColor", color); }

// Returns whether HDR bloom is really on, which can be false for a true `value`. MSAA goes off on
// the camera in both cases.
bool ImageEffectManager::EnableBloomHDR(bool value) {
    MobileBloom* bloom = GetEffect<MobileBloom>();
    // Half-float colour buffers are part of GL ES 3 here, and every tier above the lowest draws them.
    bool on = value && bloom && bloom->Supported() && SupportsImageEffects();
    Camera* camera = sceneObject().GetComponent<Camera>();
    if (camera) {
        camera->allowHDR = on;
        camera->allowMSAA = false;
    }
    if (on) {
        bloom->SetEnabled(true);
        Shader::EnableKeyword(kHdrKeyword);
    } else {
        Shader::DisableKeyword(kHdrKeyword);
        if (bloom) bloom->SetEnabled(false);
    }
    return on;
}

}  // namespace mavo
