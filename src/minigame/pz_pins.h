#pragma once
// The pins of a level. `PZ_Pin` slides out along its local x by its own length when pulled,
// blocks until it arrives, then reports; `PZ_RotatePin` turns its board by `angle` and back.

#include "minigame/pz_contrl.h"
#include "platform/runtime/maths.h"

namespace mavo {

class BoxCollider2D;
class SceneObject;

class PZ_Pin : public PZ_Mechanism {
public:
    bool isForceUseful = false;
    Handle<SceneObject> objPin;
    float moveSpeed = 10;
    Vector3 openPinPos;
    Vector2 openTouchOffset;
    Handle<BoxCollider2D> collider2dTouch;
    Handle<BoxCollider2D> collider2dPin;
    Vector2 targetPos;
    bool isMove = false;

    void SetIsOpen(bool value) override;
    void OnCreate() override;
    void Update() override;
};

class PZ_RotatePin : public PZ_Mechanism {
public:
    float moveSpeed = 360;
    Vector3 angle;
    Handle<SceneObject> objSpringBoard;
    bool isAction = false;
    Vector3 actionTarget;
    Vector3 step;
    Vector3 baseAngle;

    /// The board's local Euler angles; writing turns it about z by the z component.
    Vector3 Rotation() const;
    void SetRotation(Vector3 value);
    void SetIsOpen(bool value) override;
    void Reset();
    void OnActionFinish();
    void OnCreate() override;
    void Update() override;
};

}  // namespace mavo
