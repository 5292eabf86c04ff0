/*
 * Writes a field of view every frame, to its own target camera or else to the main and fight
 * cameras. In the second case `OnEnable` joins the record and count held in
 * `CameraBindToMainCamera`, and `OnDisable` leaves them, restoring the recorded value when the
 * count runs out. `Update` writes only after `OnStart` has run.
 */
#include "render/camera_field_view.h"

#include "core/game_vars.h"
#include "platform/graphics/camera.h"
#include "render/camera_bind_to_main_camera.h"

namespace mavo {

void CameraFieldView::OnStart() { m_isInit = true; }

void CameraFieldView::OnEnable() {
    if (m_camera) return;
    // Only the first user records; a later one could read a value already changed by another.
    if (CameraBindToMainCamera::recordFOVCount <= 0) {
        if (Camera* main = GameVars::mainCamera.Get()) CameraBindToMainCamera::fov = main->fieldOfView();
    }
    ++CameraBindToMainCamera::recordFOVCount;
    counted_ = true;
}

void CameraFieldView::OnDisable() {
    // The enable ran inside the call that added the component, before a script could give it
    // a target camera: what the enable counted is what the disable gives back.
    if (!counted_) return;
    counted_ = false;
    --CameraBindToMainCamera::recordFOVCount;
    Camera* main = GameVars::mainCamera.Get();
    if (main && CameraBindToMainCamera::recordFOVCount <= 0) {
        main->SetFieldOfView(CameraBindToMainCamera::fov);
        if (Camera* fight = GameVars::fightCamera.Get()) fight->SetFieldOfView(CameraBindToMainCamera::fov);
    }
}

void CameraFieldView::Update() {
    if (m_isInit) SetFieldOfView(m_baseField);
}

float CameraFieldView::fieldOfView() const {
    if (Camera* target = m_camera.Get()) return target->fieldOfView();
    if (Camera* main = GameVars::mainCamera.Get()) return main->fieldOfView();
    return m_baseField;
}

void CameraFieldView::SetFieldOfView(float value) {
    // The unscaled value is kept, so `Update` passing `m_baseField` back in does not compound the
    // rate: 60 at rate 0.5 writes 30 each frame.
    m_baseField = value;
    float written = m_rate * m_baseField;
    if (Camera* target = m_camera.Get()) {
        target->SetFieldOfView(written);
        return;
    }
    if (Camera* main = GameVars::mainCamera.Get()) main->SetFieldOfView(written);
    if (Camera* fight = GameVars::fightCamera.Get()) fight->SetFieldOfView(written);
}

}  // namespace mavo
