/*
 * Turns changes in the gravity vector into small shifts of a look-at point and aims the camera at
 * it. `OnStart` fixes the rest gravity and the point's rest position; `Update` offsets from both,
 * then lets the rest gravity drift towards the current reading.
 */
#include "render/camera_auto_gyro.h"

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"

namespace mavo {

void CameraAutoGyro::OnStart() {
    if (!m_camera) m_camera = sceneObject().GetComponent<Camera>();
    if (!m_camera) {
        DestroyImmediate(this);
        return;
    }
    Input::gyroEnabled = true;
    m_startGravity = Input::gyroGravity();
    if (!lookAtObj) {
        // A point 6 units ahead of the camera, left in the world where it was made.
        Ref<SceneObject> point = SceneObject::Create("lookAtObj");
        Transform& t = point->transform();
        t.SetParent(&m_camera->transform(), false);
        t.SetLocalPosition({0, 0, 6});
        t.SetLocalScale(Vector3::one());
        // Keeps the world pose while unparenting; a point still under the camera would turn along
        // with it in `LookAt`.
        t.SetParent(nullptr, true);
        lookAtObj = point.Get();
    }
    m_startPos = lookAtObj->transform().position();
}

void CameraAutoGyro::Update() {
    Camera* camera = m_camera.Get();
    SceneObject* target = lookAtObj.Get();
    if (!camera || !target) return;
    Vector3 g = Input::gyroGravity();
    // With the default `offPos`, a change of 0.1 in x gives `a` = 0.2 and a shift of 0.04 units; a
    // change of 0.5 reaches the limit.
    float a = Mathf::Clamp((g.x - m_startGravity.x) * 2, -1, 1);
    float b = Mathf::Clamp((g.y - m_startGravity.y) * -2, -0.5f, 1);
    target->transform().SetPosition({m_startPos.x + a * offPos.x, m_startPos.y + b * offPos.y, m_startPos.z});
    camera->transform().LookAt(target->transform());
    float share = Mathf::Clamp01(backSpeed);
    // At 0.05 a frame, about half of a held difference is left after 14 frames.
    m_startGravity = m_startGravity + (g - m_startGravity) * share;
}

void CameraAutoGyro::OnDestroy() { Input::gyroEnabled = false; }

}  // namespace mavo
