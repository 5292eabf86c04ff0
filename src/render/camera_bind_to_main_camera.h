#pragma once
// `CameraBindToMainCamera`: an overlay camera of a view or scene that joins the main camera's
// stack (after its first overlay) and lends its field of view to the main and fight cameras.
// The first enabled instance records the main camera's field of view and the last disabled
// one puts it back; the record is shared with `CameraFieldView`.

#include <cstdint>

#include "platform/engine/component.h"

namespace mavo {

class Camera;

class CameraBindToMainCamera final : public Behaviour {
public:
    /// The name of the message the main camera's object gets when its stack changes.
    static constexpr const char* kStackChange = "OnCameraStackChange";

    static inline float fov = 60;
    static inline int32_t recordFOVCount = 0;

    void OnEnable() override;
    void OnStart() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Lowers the count of users and, once none is left, restores the recorded field of view.
    void RecoverCameraData();

    Handle<Camera> m_camera;

private:
    bool stacked_ = false;
};

}  // namespace mavo
