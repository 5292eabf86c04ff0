/*
 * Ties a full-screen effect's on/off state to what the device can draw, and its material to one
 * loaded shader. A derived `Init` can call `InitOnce`, which fills `shader` and `material`;
 * `ShaderSupported` reads `shader`, so it answers false while that is empty.
 */
#include "render/base_image_effect.h"

#include "assets/shader_manager.h"
#include "platform/graphics/graphics_device.h"

namespace mavo {

bool SupportsImageEffects() {
    // Every GL ES 3 device draws into textures and samples them; without a context nothing draws.
    return GraphicsDevice::Instance().hasContext();
}

Ref<Shader> BaseImageEffect::LoadShader(const std::string& name, const std::string& fileName) {
    return ShaderManager::instance().LoadShader(name, fileName);
}

bool BaseImageEffect::Supported() { return SupportsImageEffects(); }

// Asks the free function, not the virtual `Supported`, so an override of `Supported` can call this
// without recursing.
bool BaseImageEffect::ShaderSupported() { return SupportsImageEffects() && shader && shader->isSupported(); }

bool BaseImageEffect::SetActive(bool value) {
    SetEnabled(value && Supported());
    return enabled();
}

Ref<Material> BaseImageEffect::CreateMaterial(Shader* from) {
    if (!from) return {};
    Ref<Material> made = Material::Create(from);
    made->SetName(from->name() + " (effect)");
    return made;
}

bool BaseImageEffect::InitOnce(const char* shaderName, const char* fileName) {
    if (isInit) return false;
    // Set before loading, so a failed load is not tried again by a later call.
    isInit = true;
    shader = LoadShader(shaderName, fileName);
    material = CreateMaterial(shader.Get());
    return true;
}

void BaseImageEffect::OnDestroy() {
    material.Reset();
    shader.Reset();
}

}  // namespace mavo
