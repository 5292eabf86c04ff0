/*
 * Keeps the look of an avatar in one place and applies it to renderer sets as they come and go. A
 * set gathers its renderers and their base colours when its component is created; AddItem then
 * brings it up to the stored shader, tint, queue, detail level and keyword. Later setters store
 * the new value first and then walk the sets that are still alive. Sets are held by handle, so a
 * destroyed part drops out of the walks without being removed. A separate behaviour at the end
 * feeds a world position to character-shadow materials.
 */
#include "character/avatar_material.h"

#include <algorithm>

#include "assets/shader_manager.h"
#include "platform/engine/engine.h"
#include "platform/graphics/shader_property.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"

namespace mavo {

namespace {

// Compared with a squared distance, so it means about 0.00001 in colour space. One 8-bit step in a
// single channel gives about 0.000015 squared, well above it.
constexpr float kSameColour = 1e-10f;

float SquaredDistance(Color a, Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

const std::string& ShaderNameOf(const Material& material) {
    // Without a shader object the name recorded on the material is used.
    return material.shader() ? material.shader()->name() : material.shaderName();
}

bool HasText(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Every shared material (present) of every renderer of a set.
template <class F>
void ForEachSharedMaterial(ARenderContainer& container, F&& visit) {
    for (const ARenderItem& item : container.items) {
        Renderer* renderer = item.renderer.Get();
        if (!renderer) continue;
        // A material used by several renderers is visited once for each, so a visitor must give
        // the same result when repeated. Setting a value or a keyword does; adding to a value
        // would not.
        for (const Ref<Material>& material : renderer->sharedMaterials()) {
            if (material) visit(*material);
        }
    }
}

// Every material instance of the renderers of a set (made on first use), with the
// renderer's position in the set.
template <class F>
void ForEachOwnMaterial(ARenderContainer& container, F&& visit) {
    for (size_t i = 0; i < container.items.size(); ++i) {
        Renderer* renderer = container.items[i].renderer.Get();
        if (!renderer) continue;
        for (const Ref<Material>& material : renderer->materials()) {
            if (material) visit(static_cast<int>(i), *material);
        }
    }
}

// Walks the live sets; a set destroyed with its part is skipped.
template <class F>
void ForEachSet(List<Handle<ARenderContainer>>& sets, F&& visit) {
    // Walks a copy, so a visitor may add or remove sets without invalidating the loop.
    std::vector<Handle<ARenderContainer>> snapshot = sets.items;
    for (const Handle<ARenderContainer>& held : snapshot) {
        if (ARenderContainer* container = held.Get()) visit(*container);
    }
}

}  // namespace

void ARenderContainer::ColloctAll() {
    // The order found here matters: a renderer's index in items becomes its offset in the render
    // queue.
    helpListRenderer = sceneObject().GetComponentsInChildren<Renderer>(true);
    items.clear();
    items.reserve(helpListRenderer.size());
    for (Renderer* renderer : helpListRenderer) {
        ARenderItem item;
        item.renderer = Handle<Renderer>(renderer);
        if (Material* shared = renderer->sharedMaterial()) {
            item.hasMaterial = true;
            // The base colour is read once from the shared material. Tints go through property
            // blocks and leave that material alone, so each new tint multiplies the original
            // colour, not the previous tint.
            item.color = shared->HasProperty("_TintColor") ? shared->GetColor("_TintColor")
                         : shared->HasProperty("_Color")   ? shared->GetColor("_Color")
                                                           : Color(1, 1, 1, 1);
        }
        items.push_back(item);
    }
    // The static list holds raw pointers, so it is emptied before the renderers can be destroyed.
    helpListRenderer.clear();
}

bool AvatarMaterial::Contains(ARenderContainer* container) const {
    return std::any_of(dicItems->items.begin(), dicItems->items.end(),
                       [&](const Handle<ARenderContainer>& held) { return held.Get() == container; });
}

// Brings a set to the current state. A set already listed is not added twice but is styled again.
// The shader swap comes first, so material instances made by the queue step start from the swapped
// shader. Tint, detail level and keyword are skipped at their initial values, whereas the queue
// starts at 2501 and is therefore applied from the first set on.
void AvatarMaterial::AddItem(ARenderContainer* container) {
    if (!container) return;
    if (!Contains(container)) dicItems->Add(Handle<ARenderContainer>(container));
    UpdateShader(container);
    if (SquaredDistance(_color, Color(1, 1, 1, 1)) >= kSameColour) UpdateItemColor(container, _color);
    if (_startRenderQ > 0) UpdateRenderQ(container);
    if (_lodLevel != LODMaterial_Level::none) UpdateLodLevel(container);
    if (!_keyword.empty()) UpdateKeyword(container, _keyword, _state);
}

// Only the membership ends; the renderers keep the look they were given. A null argument matches
// the handles whose set is gone, so it clears those from the list.
void AvatarMaterial::RemoveItem(ARenderContainer* container) {
    auto& items = dicItems->items;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const Handle<ARenderContainer>& held) { return held.Get() == container; }),
                items.end());
}

void AvatarMaterial::AddItems(const std::vector<Handle<ARenderContainer>>& list) {
    for (const Handle<ARenderContainer>& container : list) AddItem(container.Get());
}

void AvatarMaterial::RemoveItems(const std::vector<Handle<ARenderContainer>>& list) {
    for (const Handle<ARenderContainer>& container : list) RemoveItem(container.Get());
}

void AvatarMaterial::SetColor(Color c) {
    if (SquaredDistance(c, _color) < kSameColour) return;
    _color = c;
    ForEachSet(*dicItems, [&](ARenderContainer& container) { UpdateItemColor(&container, c); });
}

void AvatarMaterial::UpdateItemColor(ARenderContainer* container, Color c) {
    if (!container) return;
    MaterialPropertyBlock& block = Block();
    for (const ARenderItem& item : container->items) {
        Renderer* renderer = item.renderer.Get();
        Material* shared = renderer ? renderer->sharedMaterial() : nullptr;
        if (!item.hasMaterial || !shared) continue;
        // Reading prefers "_TintColor", writing "_Color": a material with both is read from
        // one and written to the other.
        const char* property = shared->HasProperty("_Color")       ? "_Color"
                               : shared->HasProperty("_TintColor") ? "_TintColor"
                               : shared->HasProperty("_BaseColor") ? "_BaseColor"
                                                                   : nullptr;
        if (!property) continue;
        // Tint times base, per channel: a base red of 0.5 under a tint of 0.8 is drawn as 0.4.
        block.SetColor(property, Color(c.r * item.color.r, c.g * item.color.g, c.b * item.color.b, c.a * item.color.a));
        renderer->SetPropertyBlock(block);
        // The block is reused, so without clearing, a colour stored under one property name would
        // carry over to the next renderer that uses another name.
        block.Clear();
    }
}

void AvatarMaterial::SetStartRenderQ(int32_t q) {
    if (q == _startRenderQ) return;
    _startRenderQ = q;
    ForEachSet(*dicItems, [&](ARenderContainer& container) { UpdateRenderQ(&container); });
}

void AvatarMaterial::UpdateRenderQ(ARenderContainer* container) {
    if (!container) return;
    ForEachOwnMaterial(*container, [&](int index, Material& material) {
        const int shadow = HasText(ShaderNameOf(material), "Shadow") ? 1 : 0;
        // Renderers draw in hierarchy order, with a shadow one step earlier. From 2501, the
        // renderer at index 0 gets 2501 and a shadow at index 2 gets 2502, the same as index 1.
        // The materials of one renderer share its index, and numbering restarts for each set.
        material.SetRenderQueue(_startRenderQ + index - shadow);
    });
}

// A relative shift of the sets present now. It is not stored, so sets that join later do not get
// it, and the next UpdateRenderQ overwrites it.
void AvatarMaterial::AddRenderQ(int32_t add) {
    ForEachSet(*dicItems, [&](ARenderContainer& container) { AddRenderQ(&container, add); });
}

void AvatarMaterial::AddRenderQ(ARenderContainer* container, int32_t add) {
    if (!container) return;
    // Works on each renderer's own instances; on a shared material the shift would be added once
    // per renderer using it.
    ForEachOwnMaterial(*container, [&](int, Material& material) { material.SetRenderQueue(material.renderQueue() + add); });
}

void AvatarMaterial::SetKeyword(const std::string& keyword, bool state) {
    // One keyword and its state are remembered, so a set that joins later receives the latest pair
    // only.
    _keyword = keyword;
    _state = state;
    ForEachSet(*dicItems, [&](ARenderContainer& container) { UpdateKeyword(&container, keyword, state); });
}

void AvatarMaterial::UpdateKeyword(ARenderContainer* container, const std::string& keyword, bool state) {
    if (!container) return;
    ForEachSharedMaterial(*container, [&](Material& material) {
        if (state) {
            material.EnableKeyword(keyword);
        } else {
            material.DisableKeyword(keyword);
        }
    });
}

void AvatarMaterial::SetLodLevel(LODMaterial_Level level) {
    if (level == _lodLevel) return;
    _lodLevel = level;
    ForEachSet(*dicItems, [&](ARenderContainer& container) { UpdateLodLevel(&container); });
}

void AvatarMaterial::UpdateLodLevel(ARenderContainer* container) {
    if (!container) return;
    // Components are looked up on every call, inactive ones included, so those added under the
    // root since the last call are reached too.
    for (LODMaterial* lod : container->sceneObject().GetComponentsInChildren<LODMaterial>(true)) lod->SetSelfLOD(_lodLevel);
}

void AvatarMaterial::SetFloatWhereDeclared(ARenderContainer* container, const char* property, float value) {
    if (!container) return;
    ForEachSharedMaterial(*container, [&](Material& material) {
        if (material.HasProperty(property)) material.SetFloat(property, value);
    });
}

void AvatarMaterial::UpdateShadowH(ARenderContainer* container, float height) {
    SetFloatWhereDeclared(container, "_PanelH", height);
}

void AvatarMaterial::UpdateModelYOff(ARenderContainer* container, float offset) {
    SetFloatWhereDeclared(container, "_ModelYOff", offset);
}

void AvatarMaterial::UpdateMipMaps(ARenderContainer* container, bool unMipMaps) {
    Block();
    SetFloatWhereDeclared(container, "_N_USE_MIP", unMipMaps ? 1.0f : 0.0f);
}

void AvatarMaterial::UpdateShader(ARenderContainer* container) {
    if (!container) return;
    ForEachSharedMaterial(*container, [&](Material& material) {
        // Matches part of the name, so the swapped shader, whose name begins with the same text,
        // matches again. Repeating the swap sets the same shader and restores the queue, which
        // leaves the material as it was.
        if (!HasText(ShaderNameOf(material), kLitShader)) return;
        Ref<Shader> swapped = ShaderManager::instance().LoadShader(kLitTovinShader, "Lit - Tovin");
        // If the replacement cannot be loaded, the material keeps its present shader.
        if (!swapped) return;
        // Setting a shader resets the queue; the material keeps the one it had.
        const int queue = material.renderQueue();
        material.SetShader(swapped.Get());
        material.SetRenderQueue(queue);
    });
}

MaterialPropertyBlock& AvatarMaterial::Block() {
    // Made on first use, then shared by all tinting of this avatar.
    if (!helpBlock) helpBlock = Make<MaterialPropertyBlock>();
    return *helpBlock;
}

void AvatarMaterial::SetAlphaShader(Shader* shader) { alphaShader = Ref<Shader>(shader); }

// Character shadows.

void AvatarBindShadowPos::OnStart() {
    // Resolved once here, so Update need not look the name up each frame.
    m_shaderProperty = PropertyToID("_WorldPos");
    // A list filled before the start is kept; otherwise the active renderers below are searched
    // for an exact shader name.
    if (setMats->Count() == 0) {
        for (Renderer* renderer : sceneObject().GetComponentsInChildren<Renderer>(false)) {
            for (const Ref<Material>& material : renderer->sharedMaterials()) {
                if (material && ShaderNameOf(*material) == kShadowShader) setMats->Add(material);
            }
        }
    }
    if (!bindTransform.Get()) bindTransform = Handle<Transform>(&transform());
    // Has to stay last, since the component must not be touched once destroyed.
    if (setMats->Count() == 0) DestroyImmediate(this);
}

void AvatarBindShadowPos::Update() {
    Transform* bind = bindTransform.Get();
    // When the followed transform is gone, the materials keep the last position written.
    if (!bind) return;
    const Vector3 p = bind->position();
    for (const Ref<Material>& material : setMats->items) {
        if (material) material->SetVector(m_shaderProperty, Vector4(p.x, p.y, p.z, 0));
    }
}

}  // namespace mavo
