/*
 * Fades copied fighter models as one afterimage. A `ShadowItem` gathers its copy's materials in
 * `Init`, and `ShadowThing::Update` turns elapsed frame time into an alpha that it passes to the
 * items. `Init` has to run after the item's `gameObject` is set and before the fade, because
 * `UpdatePer` reaches just the materials collected there. When the alpha gets to 0 the thing is
 * either emptied and deactivated or destroyed, depending on `isRecover`.
 */
#include "battle/shadow_thing.h"

#include <algorithm>

#include "assets/shader_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "render/lod_material.h"

namespace mavo {

Ref<ShadowItem> ShadowItem::Create(const std::string& key) {
    Ref<ShadowItem> item = Make<ShadowItem>();
    item->key = key;
    return item;
}

void ShadowItem::Init() {
    // A call without a model returns before the flag is set, so `Init` can still do its work once
    // a model is there.
    if (isInit || !gameObject) return;
    isInit = true;
    Ref<Shader> shader =
        ShaderManager::instance().LoadShader("Game/Alpha-NoLightAndColor", "Alpha-NoLightAndColor");
    // The quality sets would put the model's own materials back.
    for (LODMaterial* lod : gameObject->GetComponentsInChildren<LODMaterial>(true)) lod->SetEnabled(false);
    renders.clear();
    materialList.clear();
    for (Renderer* renderer : gameObject->GetComponentsInChildren<Renderer>(true)) {
        renders.emplace_back(renderer);
        for (const Ref<Material>& material : renderer->materials()) {
            if (!material) continue;
            // If the shader did not load, the material keeps its own, but it is still collected
            // and gets the fade colour.
            if (shader) material->SetShader(shader.Get());
            materialList.push_back(material);
        }
    }
}

void ShadowItem::UpdatePer(float t) {
    for (const Ref<Material>& material : materialList) material->SetColor("_Color", Color{1, 1, 1, t});
}

void ShadowItem::Dispose() {
    if (SceneObject* copy = gameObject.Get()) Destroy(copy);
    gameObject = nullptr;
}

ShadowThing& ShadowThing::Create() {
    Ref<SceneObject> object = SceneObject::Create("");
    return object->AddComponent<ShadowThing>();
}

// Restarts the clock and shows the object; `lifeTime` and the items stay as they were.
void ShadowThing::Reset() {
    time = 0;
    sceneObject().SetActive(true);
}

void ShadowThing::AddItem(Ref<ShadowItem> item) {
    // Null items are dropped here because `Update` and `Recover` use the entries without a check.
    if (item) list.push_back(std::move(item));
}

void ShadowThing::Dispose() {
    // Takes the whole root object, not just this component.
    Destroy(&sceneObject());
}

void ShadowThing::Recover() {
    for (const Ref<ShadowItem>& item : list) item->Recover();
    list.clear();
    sceneObject().SetActive(false);
}

void ShadowThing::Update() {
    time += Time::deltaTime();
    // With a `lifeTime` of 0.5 and 0.2 elapsed the alpha is 1 - 0.4 = 0.6. The clamp keeps a late
    // frame from going below 0, and a `lifeTime` of 0 ends the image on its first update without
    // dividing by it.
    const float t = lifeTime > 0 ? 1 - std::clamp(time / lifeTime, 0.0f, 1.0f) : 0.0f;
    if (t <= 0) {
        if (isRecover) {
            Recover();
        } else {
            Dispose();
        }
        return;
    }
    for (const Ref<ShadowItem>& item : list) item->UpdatePer(t);
}

}  // namespace mavo
