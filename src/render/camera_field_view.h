#pragma once
// `CameraFieldView`: holds a field of view on a target camera, or on the main and fight
// cameras while its view or story object lives. The first enabled user records the main
// camera's field of view and the last one disabled puts it back (the record is shared with
// `CameraBindToMainCamera`).

#include "platform/engine/component.h"

namespace mavo {

class Camera;

class CameraFieldView final : public Behaviour {
public:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float fieldOfView() const;
    void SetFieldOfView(float value);

    float m_baseField = 60;
    Handle<Camera> m_camera;
    bool m_isInit = false;
    float m_rate = 1;
    bool autoDestroy = false;

private:
    /// Whether the last enable joined the shared field-of-view record.
    bool counted_ = false;
};

}  // namespace mavo
