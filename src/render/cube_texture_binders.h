#pragma once
// Binders of a cube texture into a material as "_Cubemap": from a reflection probe's baked
// texture, or from the scene's skybox.

#include "platform/engine/component.h"

namespace mavo {

class Material;
class Renderer;
class ReflectionProbe;

class BindProbToTexture final : public Behaviour {
public:
    void OnStart() override;

    Ref<Material> material;
    Handle<ReflectionProbe> probe;
};

class BindSkyBoxTexToShaderCubeTex final : public Behaviour {
public:
    static constexpr const char* kFailure = "Failing to bind CubeMap with null skybox or null meshRender";

    void OnStart() override;
    /// The same with the skybox's "_MainTex", taking the renderer from its own object first.
    void BindSky();

    Handle<Renderer> meshRender;

private:
    void Bind(const char* skyProperty);
};

}  // namespace mavo
