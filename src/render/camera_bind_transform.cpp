/*
 * Copies one object's world position and rotation onto another, by default from its own object to
 * the live controller's rig. `OnStart` settles both ends before the first copy; after that each
 * `Update` and `LateUpdate` copies again.
 */
#include "render/camera_bind_transform.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "render/camera_controller.h"

namespace mavo {

void CameraBindTransform::OnStart() {
    if (!cameraFrom) cameraFrom = &sceneObject();
    if (!cameraTo) {
        if (CameraController* controller = CameraController::ins.Get()) cameraTo = &controller->sceneObject();
    }
    if (!cameraFrom || !cameraTo) {
        DestroyImmediate(this);
        return;
    }
    ins = this;
    UpdateTransform();
}

void CameraBindTransform::UpdateTransform() {
    SceneObject* to = cameraTo.Get();
    SceneObject* from = cameraFrom.Get();
    if (!to || !from) return;
    CameraController* controller = CameraController::ins.Get();
    // `CameraRotate::OpenRotateCamera(true)` clears this flag so that the copy does not overwrite
    // the orbit; with no controller the copy goes ahead.
    if (controller && !controller->isUpdateCameraInBindTrans) return;
    to->transform().SetPositionAndRotation(from->transform().position(), from->transform().rotation());
}

void CameraBindTransform::OnDestroy() {
    // A newer binder may have taken `ins`; it must stay registered.
    if (ins.Get() == this) ins = nullptr;
}

}  // namespace mavo
