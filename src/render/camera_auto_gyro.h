#pragma once
// `CameraAutoGyro`: a small parallax for a camera from the device tilt. The camera looks at a
// point that slides with the change of the gravity vector; the rest tilt follows a held tilt
// back at `backSpeed` of the difference per frame.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Camera;
class SceneObject;

class CameraAutoGyro final : public Behaviour {
public:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

    Handle<Camera> m_camera;
    Handle<SceneObject> lookAtObj;
    Vector2 offPos{0.2f, 0.15f};
    float backSpeed = 0.05f;
    Vector3 m_startGravity;
    Vector3 m_startPos;
};

}  // namespace mavo
