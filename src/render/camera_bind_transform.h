#pragma once
// `CameraBindTransform`: makes the scene camera rig follow another camera's object (a
// cut-scene or view camera) while the controller lets binders move it.

#include "platform/engine/component.h"

namespace mavo {

class SceneObject;

class CameraBindTransform final : public Behaviour {
public:
    static inline Handle<CameraBindTransform> ins;

    void OnStart() override;
    void Update() override { UpdateTransform(); }
    void LateUpdate() override { UpdateTransform(); }
    void OnDestroy() override;

    void UpdateTransform();

    Handle<SceneObject> cameraFrom;
    Handle<SceneObject> cameraTo;
};

}  // namespace mavo
