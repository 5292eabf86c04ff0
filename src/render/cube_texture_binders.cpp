/*
 * Puts a cube texture into a material when the component starts or BindSky is called; a later
 * change of the probe or skybox is not followed by itself.
 */
#include "render/cube_texture_binders.h"

#include "platform/engine/scene_object.h"
#include "platform/graphics/material.h"
#include "platform/graphics/reflection_probe.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/renderer.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
constexpr const char* kCubemap = "_Cubemap";
}

void BindProbToTexture::OnStart() {
    ReflectionProbe* source = probe.Get();
    if (!material || !source || !source->bakedTexture) return;
    material->SetTexture(kCubemap, source->bakedTexture);
}

void BindSkyBoxTexToShaderCubeTex::OnStart() { Bind("_Tex"); }

void BindSkyBoxTexToShaderCubeTex::BindSky() {
    // Only an empty handle is filled, so a renderer assigned beforehand is kept.
    if (!meshRender) meshRender = sceneObject().GetComponent<Renderer>();
    Bind("_MainTex");
}

void BindSkyBoxTexToShaderCubeTex::Bind(const char* skyProperty) {
    Material* sky = RenderSettings::skybox.Get();
    Texture* texture = sky ? sky->GetTexture(skyProperty) : nullptr;
    Renderer* renderer = meshRender.Get();
    // One warning covers every missing piece: no skybox, no such texture, no renderer or no
    // materials. The empty check has to precede materials()[0].
    if (!texture || !renderer || renderer->materials().empty()) {
        Log::Warning(kFailure);
        return;
    }
    // The renderer's own instance, so the shared material of other water stays as it was.
    renderer->materials()[0]->SetTexture(kCubemap, Ref<Texture>(texture));
}

}  // namespace mavo
