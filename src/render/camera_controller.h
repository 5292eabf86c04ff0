#pragma once
// `CameraController`: the access point of the camera rig, the boot scene's object under which
// the main camera hangs at local position zero. It moves the rig a fixed share of the way to
// a target every frame and lets the scripts steer it ("LuaPort_MainCameraPosMove") while no
// scene change runs. Shakes move the main camera itself, never the rig.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class CameraRotate;
class CameraMove;
class CameraShake;

class CameraController final : public Behaviour {
public:
    /// Share of the remaining way the rig covers each frame, whatever the frame time.
    static constexpr float kMoveShare = 0.052f;
    /// Closer than this the rig lands on the target and the move ends.
    static constexpr float kArriveDistance = 0.01f;

    /// The controller whose first frame ran last.
    static inline Handle<CameraController> ins;

    void OnStart() override;
    void Update() override;
    void LateUpdate() override;

    /// The target becomes `pos` and the smooth move starts.
    void SteMovePos(Vector3 pos);
    /// Starts or stops the smooth move without changing the target.
    void UpdateNeedMove(bool value);

    CameraRotate* cameraRotate() const;
    CameraMove* cameraMove() const;
    /// The shake component of the rig, added on first use.
    CameraShake* cameraShake();

    bool IsUpdateCameraInBindTrans() const { return isUpdateCameraInBindTrans; }
    void SetIsUpdateCameraInBindTrans(bool value) { isUpdateCameraInBindTrans = value; }

    Handle<Transform> _cacheCamera;
    Handle<CameraRotate> _cameraRotate;
    Handle<CameraMove> _cameraMove;
    Handle<CameraShake> _cameraShake;
    bool _needMove = false;
    Vector3 _moveToPos;
    /// While true the camera-binding components may move the rig.
    bool isUpdateCameraInBindTrans = true;

private:
    void CallScriptSteering();
    LuaFunctionRef _luaCameraMoveFunc;
};

}  // namespace mavo
