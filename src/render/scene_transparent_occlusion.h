#pragma once
// `SceneTransparentOcclusion`: an occluder whose material the scene's occlusion logic swaps
// so that it fades while something stands behind it.

#include "platform/engine/component.h"

namespace mavo {

class Material;
class MeshRenderer;
class BoxCollider;
class SceneObject;

class SceneTransparentOcclusion final : public Behaviour {
public:
    void OnStart() override;

    void SetMat(Material* mat);
    bool CanBeSet() const { return m_meshRender.Get() != nullptr; }
    SceneObject* TriggerObject() const;

    Handle<MeshRenderer> m_meshRender;
    Handle<BoxCollider> m_boxCollider;
    Handle<SceneObject> m_trigerObject;
};

}  // namespace mavo
