#pragma once
// `CameraRotate`: watches the map's camera animator ("SceneRoot") and records the rig's pose
// when a fight camera state ("Fight", "OE") begins, so a battle event can move the camera
// back; and the orbit of the rig around the scene centre that the fight facade opens, with
// pitch and yaw limits read from the client parameters.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Animator;
class CameraController;
class TweenRotation;

struct ZoomData {
    float xAngle = 0;
    float yAngle = 0;
};

class CameraRotate final : public Behaviour {
public:
    /// The orbit centre when the map has no "Cam_Pos".
    static constexpr Vector3 kDefaultCentre{8.93f, 0, 5.11f};
    /// Client parameter rows of the orbit: degrees per pointer unit, pitch, yaw left, yaw right.
    static constexpr int kZoomParamId = 1000101;
    static constexpr int kPitchLimitId = 1000102;
    static constexpr int kYawLeftLimitId = 1000103;
    static constexpr int kYawRightLimitId = 1000104;

    void OnStart() override;

    /// The fight camera states, "Fight" and "OE" (made on first read).
    static const std::vector<std::string>& cameraFightAnimName();

    void InitCameraInfo();
    bool IsFightAnim() const;
    void SetCheckCameraRotate(bool check);
    /// The late checks: records the pose once a fight state shows, and opens the orbit.
    void CheckRecord();
    void CheckOpen();
    void RecordCameraPosAngle();
    void OpenRotateCamera(bool open);
    void InitZoomCfg();
    void InitZoom();

    // The drag orbit; nothing in the host calls these.
    void RotateCamera();
    void HandleInput(float offsetX, float offsetY);
    void ZoomingCarame();
    void UpdateZoom();
    void UpdataCameraFollow();
    /// Prepares (does not start) a rotation tween to `to`; the delay is not used.
    void TweenRotation(Vector3 to, float duration, float delay);
    /// Runs the two late checks.
    void UpdateDo();

    Handle<CameraController> cameraController;
    ZoomData curZoomData;
    float followDistance = 0;
    float xAngle = 0;
    float yAngle = 0;
    float tmp1 = 0;
    float tmp2 = 0;
    float zoomAngleSmoothing = 0.1f;
    float zoomParam = 3;
    float yAngleRightLimit = 20;
    float yAngleLeftLimit = 30;
    float xAngleLimitUp = 30;
    float xAngleLimitDown = 20;
    bool hadInitZoom = false;
    bool canRotateCamera = false;
    bool checkCameraRotate = false;
    bool isRecordCameraPosAngle = true;
    std::vector<int> cameraFightAnimHash;
    Handle<Animator> cameraAnimator;
    Vector3 sceneCenterPoint;
    Vector3 lastCameraPos;
    Vector3 lastCameraAngles;
    float pressParams = 0.02f;
    bool isPressFirst = false;
    bool isPressing = false;
    Vector3 oldMousePos;
    Vector3 newMousePos;
    Handle<mavo::TweenRotation> tr;

private:
    Transform& Rig() const { return transform(); }
};

}  // namespace mavo
