/*
 * Caches the object's mesh renderer at start and makes its box collider a trigger; `SetMat` then
 * swaps the shared material, ignoring a null one.
 */
#include "render/scene_transparent_occlusion.h"

#include "platform/engine/scene_object.h"
#include "platform/graphics/renderer.h"
#include "platform/physics/collider.h"

namespace mavo {

void SceneTransparentOcclusion::OnStart() {
    if (!m_trigerObject) m_trigerObject = &sceneObject();
    m_meshRender = sceneObject().GetComponent<MeshRenderer>();
    // Without a mesh renderer the collider is left untouched and `CanBeSet` answers false.
    if (!m_meshRender) return;
    m_boxCollider = sceneObject().GetComponent<BoxCollider>();
    if (BoxCollider* box = m_boxCollider.Get()) box->SetIsTrigger(true);
}

void SceneTransparentOcclusion::SetMat(Material* mat) {
    MeshRenderer* renderer = m_meshRender.Get();
    if (!renderer || !mat) return;
    renderer->SetSharedMaterial(mat);
}

SceneObject* SceneTransparentOcclusion::TriggerObject() const {
    if (SceneObject* trigger = m_trigerObject.Get()) return trigger;
    return SceneObjectOrNull();
}

}  // namespace mavo
