#pragma once
// `BaseImageEffect`: a full-screen effect on its camera's image. It loads its shader once
// (from the common shader bundle, else by name), makes a private material from it, and after
// the camera has drawn, draws the image through that material. Without its shader it makes
// no material, reads as unsupported and cannot be switched on.

#include <string>

#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"

namespace mavo {

class BaseImageEffect : public PostEffect {
public:
    void OnCreate() override { Init(); }
    void OnDestroy() override;

    /// Loads the shader and makes the material (once).
    virtual void Init() {}
    virtual Ref<Shader> LoadShader(const std::string& name, const std::string& fileName);
    /// The device supports image effects; derived effects also need their shader.
    virtual bool Supported();

    /// Enables the effect only when `value` is true and it is supported; whether it is on now.
    bool SetActive(bool value);
    /// A new material on the shader, hidden and never saved.
    static Ref<Material> CreateMaterial(Shader* shader);

    Ref<Shader> shader;
    Ref<Material> material;

protected:
    /// The shared first run of `Init`: load, make the material; false when already done.
    bool InitOnce(const char* shaderName, const char* fileName);
    /// Supported and the shader is.
    bool ShaderSupported();
    bool isInit = false;
};

/// Whether this device can run full-screen effects at all.
bool SupportsImageEffects();

}  // namespace mavo
