/*
 * Turns a panel's draw calls into render queue items for a camera. `CollectDraws` first sweeps the
 * bitmap cache, then has `Prepare` bring the mesh and material of each non-empty, non-filter draw
 * call up to date before listing it. That state lives in the draw call's `gpuData`, so later
 * passes refill only what the counters show as changed. The textures come from one cache shared by
 * all panels, so a bitmap used by several draw calls is uploaded once per version.
 */
#include "platform/toolkit/ui_panel_draws.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/shader.h"
#include "platform/toolkit/ui_draw_call.h"
#include "platform/toolkit/ui_panel.h"

namespace mavo {
namespace {

// One cached texture and the bitmap version it was last filled from. The sweep relies on `bitmap`
// holding exactly one reference of its own.
struct Upload {
    Ref<UIBitmap> bitmap;  // kept, so its address is never reused by another bitmap
    Ref<Texture2D> texture;
    uint32_t version = 0;
};

std::unordered_map<const UIBitmap*, Upload>& Uploads() {
    static std::unordered_map<const UIBitmap*, Upload> uploads;
    return uploads;
}

// Once a frame, lets go of the pictures that nothing but this cache holds any more, and of
// their textures: every picture a screen ever showed would otherwise stay for the whole run.
void SweepUploads() {
    // Kept between calls: several panels and cameras may collect in one frame, and only the first
    // of those calls walks the cache.
    static int swept = -1;
    if (swept == Time::frameCount()) return;
    swept = Time::frameCount();
    // A count of one means that the entry's own reference is the last one left.
    std::erase_if(Uploads(), [](const auto& entry) { return entry.second.bitmap->RefCount() == 1; });
}

/// What the drawing layer needs of one draw call.
struct Gpu final : Object {
    Ref<Mesh> mesh = Make<Mesh>();
    Ref<Material> material;
    // The draw call's `fillCount` when the mesh was last built; -1 stands for not built yet.
    int filled = -1;
    uint32_t materialVersion = 0;
};

}  // namespace

Texture* UIPanelDraws::TextureOf(UIBitmap& bitmap) {
    // A live texture is handed out as it is: it gets no cache entry, and the bitmap's own pixels
    // and version are not looked at.
    if (auto* live = dynamic_cast<Texture*>(bitmap.liveTexture.Get())) return live;
    Upload& u = Uploads()[&bitmap];
    // The lookup above inserts an empty entry for a new bitmap, so a missing texture marks first
    // use. A bitmap of size 0 by 0 still gets a texture of 1 by 1.
    if (!u.texture) {
        u.bitmap = Ref<UIBitmap>(&bitmap);
        u.texture = Make<Texture2D>(std::max(1, bitmap.width()), std::max(1, bitmap.height()));
        u.texture->SetName(bitmap.name());
    }
    if (u.version != bitmap.version()) {
        u.version = bitmap.version();
        // The resize comes before the pixel copy, so the texture already has the bitmap's
        // dimensions when the new pixels arrive.
        if (u.texture->width() != bitmap.width() || u.texture->height() != bitmap.height()) {
            u.texture->Resize(std::max(1, bitmap.width()), std::max(1, bitmap.height()));
        }
        if (!bitmap.pixels().empty()) u.texture->MutablePixels() = bitmap.pixels();
        u.texture->Apply(false);
    }
    return u.texture.Get();
}

void UIPanelDraws::Prepare(UIDrawCall& dc, const UIPanel& panel) {
    auto* gpu = dynamic_cast<Gpu*>(dc.gpuData.Get());
    if (!gpu) {
        auto made = Make<Gpu>();
        gpu = made.Get();
        dc.gpuData = made;
        gpu->mesh->MarkDynamic();
    }
    // The vertex count is compared as well, which catches geometry that changed in number without
    // a new fill count.
    if (gpu->filled != dc.fillCount || gpu->mesh->vertexCount() != static_cast<int>(dc.verts.size())) {
        gpu->filled = dc.fillCount;
        gpu->mesh->Clear();
        gpu->mesh->SetVertices(dc.verts);
        gpu->mesh->SetUVs(dc.uvs);
        gpu->mesh->SetColors(dc.cols);
        gpu->mesh->SetTriangles(std::vector<uint32_t>(dc.indices.begin(), dc.indices.end()));
    }
    Shader* shader = dynamic_cast<Shader*>(dc.shader.Get());
    if (!shader) shader = Shader::Find("Mavo/UI");
    if (!gpu->material || gpu->material->shader() != shader) gpu->material = Material::Create(shader);
    Material& m = *gpu->material;
    m.SetTexture("_MainTex", dc.mainTexture ? Ref<Texture>(TextureOf(*dc.mainTexture))
                                            : Ref<Texture>(&Texture2D::whiteTexture()));
    if (dc.clipTexture) m.SetTexture("_ClipTex", Ref<Texture>(TextureOf(*dc.clipTexture)));
    m.SetMatrix(UIShaderProperty::NameOf(UIDrawCall::property_UIWorldtoUIRoot()), panel.worldToLocal());
    // The render callbacks may change the draw call's own material: run them, then copy it.
    dc.OnWillRender();
    UIMaterial& values = dc.dynamicMaterial();
    if (values.version() != gpu->materialVersion) {
        gpu->materialVersion = values.version();
        values.ForEachValue(
            [&](int id, const Vector4& v) { m.SetVector(UIShaderProperty::NameOf(id), v); },
            [&](int id, float v) { m.SetFloat(UIShaderProperty::NameOf(id), v); },
            [&](int id, const Matrix4x4& v) { m.SetMatrix(UIShaderProperty::NameOf(id), v); });
        for (const auto& k : values.keywords()) m.EnableKeyword(k);
    }
    // The material outlives the frame, so both branches are needed: a keyword enabled earlier
    // would otherwise stay on after clipping ends.
    if (dc.clipCount > 0) {
        m.EnableKeyword("N_USE_CLIP");
    } else {
        m.DisableKeyword("N_USE_CLIP");
    }
    if (dc.clipTexture) {
        m.EnableKeyword("N_CLIP_TEX");
    } else {
        m.DisableKeyword("N_CLIP_TEX");
    }
}

void UIPanelDraws::CollectDraws(const Camera&, DrawList& list) {
    SweepUploads();
    auto* panel = GetComponent<UIPanel>();
    if (!panel || !panel->IsActiveAndEnabled()) return;
    // Counts listed draw calls only, so skipped ones leave no gap: at depth 2 the third one listed
    // gets 2 * 1000 + 2 = 2002. Fewer than 1000 per panel keep the ranges of neighbouring depths
    // apart.
    int order = 0;
    for (const auto& dc : panel->drawCalls()) {
        if (dc->isFilter || dc->indices.empty()) continue;
        Prepare(*dc, *panel);
        auto* gpu = static_cast<Gpu*>(dc->gpuData.Get());
        RenderQueueItem item;
        item.queue = dc->renderQueue;
        item.material = gpu->material.Get();
        item.mesh = gpu->mesh.Get();
        item.matrix = dc->localToWorld;
        // Panels share queues only in explicit mode; then depth, then batch order decide.
        item.sortingOrder = panel->depth() * 1000 + order++;
        item.receiveShadows = item.castShadows = false;
        list.Add(item);
    }
}

}  // namespace mavo
