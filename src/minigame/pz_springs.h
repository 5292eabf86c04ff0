#pragma once
// Springs. `PZ_Spring` stretches under its platform when pressed, flashes its launch area at
// full stretch and sinks back; `PZ_SpringBoard` flashes its area once and tips to the launch
// angle of the `PZ_SpringAngle` on that area, where it stays.

#include "minigame/pz_contrl.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/routine.h"

namespace mavo {

class SceneObject;

class PZ_Spring : public PZ_Mechanism {
public:
    float moveSpeed = 2;
    Vector3 targetScale{1, 1, 1};
    Handle<SceneObject> objPlatform;
    Handle<SceneObject> objSpring;
    Handle<SceneObject> objSpringArea;
    bool isAction = false;
    Vector3 actionTarget;
    Vector3 step;
    Vector3 springOffset;
    Vector3 basePos;
    Vector3 baseScale;

    float Scale() const;
    void SetScale(float value);
    void Spring();
    void SpringBack();
    void Reset();
    void OnActionFinish();
    /// Shows the launch area for 0.05 s.
    Routine ShowArea();
    void SetIsOpen(bool value) override;
    void OnMouseDown() override { SetIsOpen(true); }
    void OnCreate() override;
    void Update() override;
};

class PZ_SpringBoard : public PZ_Mechanism {
public:
    float moveSpeed = 360;
    Handle<SceneObject> objSpringBoard;
    Handle<SceneObject> objSpringArea;
    bool isAction = false;
    Vector3 actionTarget;
    Vector3 step;

    float Rotation() const;
    void SetRotation(float degrees);
    void Spring();
    void Reset();
    void OnActionFinish() {}
    Routine ShowArea();
    void SetIsOpen(bool value) override;
    void OnMouseDown() override { SetIsOpen(true); }
    void OnCreate() override;
    void Update() override;
};

}  // namespace mavo
