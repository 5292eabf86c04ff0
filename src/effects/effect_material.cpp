/*
 * Holds one tint for an effect and writes it to the renderers as recorded colour times tint. While
 * the player is still loading, a new tint is only stored and the component switched on, so
 * `Update` polls until the load is done. Applying gathers the renderers on the first pass, then
 * switches the component off, so nothing runs per frame until a tint has to wait again.
 */
#include "effects/effect_material.h"

#include "assets/shader_manager.h"
#include "effects/u_effect_movie.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"

namespace mavo {

namespace {

bool SameColor(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares squared distance, so colours closer than about 0.00001 count as equal; one channel
    // off by 0.001 gives 0.000001 and is applied.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

void EffectMaterial::OnCreate() { SetEnabled(false); }

void EffectMaterial::SetColor(Color c, bool ignore) {
    if (!ignore && SameColor(c, _color)) return;
    _color = c;
    UEffectMovie* player = owner.Get();
    if (player && !player->isLoaded()) {
        // Waits for the instance, then tints it from `Update`.
        SetEnabled(true);
        return;
    }
    Apply();
}

void EffectMaterial::Update() {
    UEffectMovie* player = owner.Get();
    if (!player || player->isLoaded()) Apply();
}

void EffectMaterial::Apply() {
    // The renderers and their colours are read once; a renderer added after the first tint is not
    // picked up.
    if (!gathered_) {
        gathered_ = true;
        ShaderManager& shaders = ShaderManager::instance();
        for (Renderer* renderer : sceneObject().GetComponentsInChildren<Renderer>(true)) {
            rendererList.emplace_back(renderer);
            Material* material = renderer->sharedMaterial();
            if (!material) continue;
            if (material->HasProperty(shaders.property_TintColor)) {
                dicRenderAttr[renderer] = {shaders.property_TintColor,
                                           material->GetColor(shaders.property_TintColor)};
            } else if (material->HasProperty(shaders.property_Color)) {
                dicRenderAttr[renderer] = {shaders.property_Color,
                                           material->GetColor(shaders.property_Color)};
            }
        }
        helpBlock = Make<MaterialPropertyBlock>();
    }
    for (const Handle<Renderer>& entry : rendererList) {
        Renderer* renderer = entry.Get();
        if (!renderer) continue;
        auto recorded = dicRenderAttr.find(renderer);
        if (recorded == dicRenderAttr.end()) continue;
        // The recorded colour is multiplied, not the last result, so tints never pile up: 0.8
        // under tint 0.5 gives 0.4 each time.
        helpBlock->sheet().Set(recorded->second.property, recorded->second.color * _color);
        renderer->SetPropertyBlock(*helpBlock);
        helpBlock->Clear();
    }
    SetEnabled(false);
}

}  // namespace mavo
