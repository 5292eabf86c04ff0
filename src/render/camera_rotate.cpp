/*
 * Orbits the camera rig around a scene centre while the pointer is dragged.
 * `SetCheckCameraRotate(true)` arms a wait; `CheckOpen` ends it at a fight animation and calls
 * `OpenRotateCamera`, which takes the current pose as the start and sets limits around it. From
 * then on `RotateCamera` turns pointer movement into target angles in `curZoomData`, and
 * `ZoomingCarame` eases `xAngle` and `yAngle` towards them and places the rig. Both do nothing
 * while `isUpdateCameraInBindTrans` lets binders move the rig.
 */
#include "render/camera_rotate.h"

#include <cmath>
#include <cstdlib>

#include "config/config_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/toolkit/ui_tweener.h"
#include "render/camera_controller.h"

namespace mavo {

namespace {

/// A client parameter as a float, or `fallback` when the row is missing or does not parse.
float ClientParam(int id, float fallback) {
    Record* row = ConfigManager::GetConfigData_ItemById("ClientParams", id);
    if (!row) return fallback;
    std::string text = row->Get("value").ToString();
    if (text.empty()) return fallback;
    char* end = nullptr;
    float parsed = std::strtof(text.c_str(), &end);
    // The whole text must be a number: "15" gives 15, while "15x" stops at the x and "inf" is not
    // finite, so both give the fallback.
    return end && *end == '\0' && std::isfinite(parsed) ? parsed : fallback;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 repeats to 20, so the turn is +20; from 10 to 350, 340 is over 180 and
    // becomes -20.
    float d = Mathf::Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

/// Critically damped approach of `current` to `target` along the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // Puts the target within half a turn of `current`: 350 towards 10 aims at 370, so the result
    // may leave the range 0 to 360.
    target = current + DeltaAngle(current, target);
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x and stays between 0 and 1 for x >= 0, so a long frame does not make the
    // step blow up.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

const std::vector<std::string>& CameraRotate::cameraFightAnimName() {
    static const std::vector<std::string> names{"Fight", "OE"};
    return names;
}

void CameraRotate::OnStart() {
    CameraController* controller = sceneObject().GetComponent<CameraController>();
    // A controller added here finds this component in its own `OnStart` and does not add a second
    // one.
    if (!controller) controller = &sceneObject().AddComponent<CameraController>();
    cameraController = controller;
}

void CameraRotate::InitCameraInfo() {
    SceneObject* root = SceneObject::Find("SceneRoot");
    if (!root) return;
    cameraAnimator = root->GetComponent<Animator>();
    cameraFightAnimHash.clear();
    for (const auto& name : cameraFightAnimName()) cameraFightAnimHash.push_back(Animator::StringToHash(name));
}

bool CameraRotate::IsFightAnim() const {
    Animator* animator = cameraAnimator.Get();
    if (!animator) return false;
    int hash = animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
    for (int h : cameraFightAnimHash) {
        if (h == hash) return true;
    }
    return false;
}

void CameraRotate::SetCheckCameraRotate(bool check) {
    checkCameraRotate = check;
    if (check) {
        InitCameraInfo();
    } else {
        cameraAnimator = nullptr;
    }
}

void CameraRotate::CheckRecord() {
    if (isRecordCameraPosAngle && cameraAnimator && IsFightAnim()) {
        isRecordCameraPosAngle = false;
        RecordCameraPosAngle();
    }
}

void CameraRotate::CheckOpen() {
    if (checkCameraRotate && cameraAnimator && IsFightAnim()) {
        // Cleared so that the orbit opens once per arming, not on every frame of the fight state.
        checkCameraRotate = false;
        isRecordCameraPosAngle = true;  // the next frame records again
        InitCameraInfo();
        OpenRotateCamera(true);
    }
}

void CameraRotate::UpdateDo() {
    CheckRecord();
    CheckOpen();
}

void CameraRotate::RecordCameraPosAngle() {
    InitCameraInfo();
    lastCameraPos = Rig().position();
    lastCameraAngles = Rig().eulerAngles();
}

void CameraRotate::OpenRotateCamera(bool open) {
    // The fight facade may open the orbit before this component's first frame.
    if (!cameraController) cameraController = sceneObject().GetComponent<CameraController>();
    // While the orbit is open the binders are held off, or `CameraBindTransform` would overwrite
    // the rig; closing lets them move it again.
    if (CameraController* controller = cameraController.Get()) controller->isUpdateCameraInBindTrans = !open;
    SceneObject* centre = SceneObject::Find("Cam_Pos");
    sceneCenterPoint = centre ? centre->transform().position() : kDefaultCentre;
    // Has to run before each `InitZoom`, which adds the current angles to the half-ranges in
    // place; without fresh half-ranges the limits would be shifted twice.
    InitZoomCfg();
    InitZoom();
    canRotateCamera = open;
}

void CameraRotate::InitZoomCfg() {
    zoomParam = ClientParam(kZoomParamId, 2);
    xAngleLimitUp = xAngleLimitDown = ClientParam(kPitchLimitId, 15);
    yAngleLeftLimit = ClientParam(kYawLeftLimitId, 15);
    yAngleRightLimit = ClientParam(kYawRightLimitId, 15);
}

void CameraRotate::InitZoom() {
    followDistance = Vector3::Distance(Rig().position(), sceneCenterPoint);
    Vector3 euler = Rig().eulerAngles();
    xAngle = curZoomData.xAngle = euler.x;
    yAngle = curZoomData.yAngle = euler.y;
    // The half-ranges read by InitZoomCfg become absolute limits around the current pose.
    yAngleLeftLimit = yAngle + yAngleLeftLimit;
    // Left is the upper yaw limit and right the lower: yaw 30 with 15 each way allows 15 to 45.
    yAngleRightLimit = yAngle - yAngleRightLimit;
    xAngleLimitUp = xAngle + xAngleLimitUp;
    xAngleLimitDown = xAngle - xAngleLimitDown;
    hadInitZoom = true;
}

void CameraRotate::RotateCamera() {
    if (!canRotateCamera) return;
    if (CameraController* c = cameraController.Get(); c && c->isUpdateCameraInBindTrans) return;
    if (Input::GetMouseButton(0)) {
        // A held press is measured over two calls: one stores the position, the next takes the
        // difference and clears the flag for a new pair.
        if (!isPressFirst) {
            oldMousePos = Input::mousePosition();
            isPressFirst = true;
        } else {
            newMousePos = Input::mousePosition();
            Vector3 moved = (newMousePos - oldMousePos) * pressParams;
            isPressFirst = false;
            if (std::fabs(moved.x) > 0.01f || std::fabs(moved.y) > 0.01f) {
                isPressing = true;
                HandleInput(moved.x, moved.y);
            }
        }
    } else {
        isPressing = false;
        isPressFirst = false;
    }
}

void CameraRotate::HandleInput(float offsetX, float offsetY) {
    // Only the target moves here. With pitch 10, limits -5 to 25 and `zoomParam` 2, an offset of
    // 10 asks for 30 and gets 25.
    curZoomData.xAngle = Mathf::Clamp(curZoomData.xAngle + zoomParam * offsetY, xAngleLimitDown, xAngleLimitUp);
    curZoomData.yAngle = Mathf::Clamp(curZoomData.yAngle + zoomParam * offsetX, yAngleRightLimit, yAngleLeftLimit);
}

void CameraRotate::ZoomingCarame() {
    // Needs an open orbit, limits already set and a live drag; on release the easing stops where
    // it is.
    if (!canRotateCamera || !hadInitZoom || !isPressing) return;
    if (CameraController* c = cameraController.Get(); c && c->isUpdateCameraInBindTrans) return;
    UpdateZoom();
    UpdataCameraFollow();
}

void CameraRotate::UpdateZoom() {
    if (std::fabs(curZoomData.xAngle - xAngle) <= 0.01f && std::fabs(curZoomData.yAngle - yAngle) <= 0.01f) return;
    float dt = Time::deltaTime();
    xAngle = SmoothDampAngle(xAngle, curZoomData.xAngle, tmp1, zoomAngleSmoothing, dt);
    yAngle = SmoothDampAngle(yAngle, curZoomData.yAngle, tmp2, zoomAngleSmoothing, dt);
}

void CameraRotate::UpdataCameraFollow() {
    Quaternion rotation = Quaternion::Euler(xAngle, yAngle, 0);
    Rig().SetRotation(rotation);
    // Backs off from the centre against the view direction, which keeps the centre in the middle
    // of the view: with zero angles, the centre at the origin and distance 10, the rig stands at
    // (0, 0, -10).
    Rig().SetPosition(sceneCenterPoint + (rotation * Vector3(0, 0, -1)) * followDistance);
    lastCameraPos = Rig().position();
    lastCameraAngles = Rig().eulerAngles();
}

void CameraRotate::TweenRotation(Vector3 to, float duration, float) {
    // `mavo::` is needed because the method hides the type of the same name.
    mavo::TweenRotation* tween = tr.Get();
    if (!tween) {
        tween = sceneObject().GetComponent<mavo::TweenRotation>();
        if (!tween) tween = &sceneObject().AddComponent<mavo::TweenRotation>();
        tr = tween;
    }
    tween->from = Rig().eulerAngles();
    tween->to = to;
    tween->duration = duration;
    tween->SetEnabled(false);  // prepared, not started
}

}  // namespace mavo
