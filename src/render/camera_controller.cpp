/*
 * Eases the rig towards a set point, lets the script steer it and runs the fight-camera checks.
 * `OnStart` publishes the controller in `ins` and finds or adds `CameraRotate` and `CameraMove` on
 * the same object. `Update` makes the smooth step first, so the script call that follows finds the
 * rig already moved; `LateUpdate` runs the `CameraRotate` checks.
 */
#include "render/camera_controller.h"

#include "lua_host/lua_main_state.h"
#include "lua_host/lua_port.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "render/camera_idle_parts.h"
#include "render/camera_rotate.h"
#include "render/camera_shake.h"
#include "render/render_hooks.h"

namespace mavo {

namespace {
template <class T>
T& GetOrAdd(SceneObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}
}  // namespace

void CameraController::OnStart() {
    ins = this;
    _cacheCamera = &transform();
    isUpdateCameraInBindTrans = true;
    _cameraRotate = &GetOrAdd<CameraRotate>(sceneObject());
    _cameraMove = &GetOrAdd<CameraMove>(sceneObject());
}

CameraRotate* CameraController::cameraRotate() const { return _cameraRotate.Get(); }
CameraMove* CameraController::cameraMove() const { return _cameraMove.Get(); }

CameraShake* CameraController::cameraShake() {
    if (!_cameraShake) _cameraShake = &GetOrAdd<CameraShake>(sceneObject());
    return _cameraShake.Get();
}

void CameraController::SteMovePos(Vector3 pos) {
    _moveToPos = pos;
    _needMove = true;
}

void CameraController::UpdateNeedMove(bool value) { _needMove = value; }

void CameraController::Update() {
    if (_needMove) {
        Transform& rig = transform();
        Vector3 d = _moveToPos - rig.position();
        // From 10 units away the first step is 0.52 and the next 0.493; the steps keep shrinking,
        // so it takes about 130 frames to come within 0.01 and land exactly.
        if (d.Magnitude() <= kArriveDistance) {
            rig.SetPosition(_moveToPos);
            _needMove = false;
        } else {
            // A fixed share per frame, not per second: the feel of the camera is tuned to it.
            rig.SetPosition(rig.position() + d * kMoveShare);
        }
    }
    if (!RenderHooks::SceneBusy()) CallScriptSteering();
}

void CameraController::CallScriptSteering() {
    if (!LuaMainState::instance()) return;
    // The function is kept between frames and looked up again once its reference is dead; while
    // the lookup finds none, each call tries again.
    if (!_luaCameraMoveFunc || !_luaCameraMoveFunc.IsAlive()) {
        _luaCameraMoveFunc = LuaPort::GetLuaFun(LuaPort::LuaPort_MainCameraPosMove);
        if (!_luaCameraMoveFunc) return;
    }
    _luaCameraMoveFunc.Call();
}

void CameraController::LateUpdate() {
    if (CameraRotate* rotate = _cameraRotate.Get()) {
        // Record before open: `CheckOpen` arms the record, which has to wait for the next frame.
        rotate->CheckRecord();
        rotate->CheckOpen();
    }
}

}  // namespace mavo
