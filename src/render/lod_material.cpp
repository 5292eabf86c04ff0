/*
 * Swaps a renderer's materials by group. A component joins a shared registry on creation and
 * leaves it when split or destroyed; `SetLOD` walks that registry and calls `UpdateLOD` on those
 * whose `type` matches. `UpdateLOD` then hands the set it finds to the list or single variant, and
 * both carry over the render queue in use.
 */
#include "render/lod_material.h"

#include <algorithm>

#include "platform/engine/scene_object.h"

namespace mavo {

namespace {
/// The layer whose renderers get their own copy of a single material.
constexpr int kOwnCopyLayer = 8;
}  // namespace

std::vector<LODMaterial*>& LODMaterial::dicMaterials() {
    static std::vector<LODMaterial*> registry;
    return registry;
}

void LODMaterial::OnCreate() {
    cacheRender = sceneObject().GetComponent<Renderer>();
    if (isSplitLod) return;
    dicMaterials().push_back(this);
    registered_ = true;
}

void LODMaterial::OnDestroy() { SplitLODDic(); }

void LODMaterial::SplitLODDic() {
    isSplitLod = true;
    // Reached a second time when a component was split before being destroyed; the flag makes that
    // call a no-op.
    if (!registered_) return;
    std::erase(dicMaterials(), this);
    registered_ = false;
}

void LODMaterial::SetLOD(int32_t group, LODMaterial_Level) {
    // Whatever level is asked, the group is set to high: the lower sets are fallbacks only.
    dicSetting[group] = LODMaterial_Level::high;
    for (LODMaterial* component : dicMaterials()) {
        if (component->type == group) component->UpdateLOD();
    }
}

void LODMaterial::UpdateLOD() {
    if (!cacheRender) return;
    if (islist) {
        // With high empty and two items in medium, medium is applied; with all three empty the
        // renderer keeps what it has.
        for (const MaterialList* set : {high_Materials.Get(), medium_Materials.Get(), low_Materials.Get()}) {
            if (set && !set->items.empty()) return ApplyList(set->items);
        }
        return;
    }
    for (const auto* one : {&high_Material, &medium_Material, &low_Material}) {
        if (*one) return ApplySingle(*one);
    }
}

void LODMaterial::ApplyList(const std::vector<Ref<Material>>& chosen) {
    Renderer& renderer = *cacheRender;
    const auto& current = renderer.sharedMaterials();
    // Queues are paired by slot: three chosen against two current set slots 0 and 1, and the third
    // keeps its own.
    for (size_t k = 0; k < chosen.size() && k < current.size(); ++k) {
        if (chosen[k] && current[k]) chosen[k]->SetRenderQueue(current[k]->renderQueue());
    }
    renderer.SetSharedMaterials(chosen);
}

void LODMaterial::ApplySingle(const Ref<Material>& chosen) {
    Renderer& renderer = *cacheRender;
    // The queue is written to the chosen material itself, before any copy is made.
    if (Material* current = renderer.sharedMaterial()) chosen->SetRenderQueue(current->renderQueue());
    if (renderer.layer() == kOwnCopyLayer) {
        renderer.SetSharedMaterial(Material::Copy(*chosen).Get());
    } else {
        renderer.SetSharedMaterial(chosen.Get());
    }
}

}  // namespace mavo
