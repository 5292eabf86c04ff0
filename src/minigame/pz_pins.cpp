/*
 * Both pins split a pull in two: SetIsOpen computes a target and raises a moving flag, and Update
 * carries the motion out over later frames and calls actionState on arrival. Rest poses are
 * captured in OnCreate, and targets are computed from them rather than from the current pose, so
 * repeated calls do not add up.
 */
#include "minigame/pz_pins.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider_2d.h"

namespace mavo {

void PZ_Pin::OnCreate() {
    InitAudioClip();
    if (objPin) {
        // Despite the name, this is the resting, closed position; opening adds the pin's length to
        // it.
        openPinPos = objPin->transform().localPosition();
        collider2dPin = Handle<BoxCollider2D>(objPin->GetComponent<BoxCollider2D>());
    }
    collider2dTouch = Handle<BoxCollider2D>(GetComponent<BoxCollider2D>());
    if (collider2dTouch) openTouchOffset = collider2dTouch->offset();
}

void PZ_Pin::SetIsOpen(bool value) {
    if (!value && !isEnableClose) return;
    PZ_Contrl::SetIsOpen(value);
    Vector2 target(openPinPos.x, openPinPos.y);
    Vector2 touch = openTouchOffset;
    if (value && collider2dPin) {
        const Vector2 size = collider2dPin->size();
        // The longer side counts as the length: a 0.4 by 3 collider resting at x = 1 opens to x =
        // 4. The touch area shifts by the same 3 at once, ahead of the sliding pin.
        const float length = std::max(size.x, size.y);
        target.x += length;
        touch.x += length;
    }
    if (collider2dTouch) collider2dTouch->SetOffset(touch);
    targetPos = target;
    isMove = true;
    // Closing blocks from the start of the return, whereas opening keeps blocking until Update
    // sees the pin arrive.
    if (!value && collider2dPin) collider2dPin->SetEnabled(true);
}

void PZ_Pin::Update() {
    if (!isMove || !objPin) return;
    Transform& pin = objPin->transform();
    const Vector3 p = pin.localPosition();
    const Vector2 at(p.x, p.y);
    if (Vector2::Distance(at, targetPos) >= 0.01f) {
        // Eases out by covering a share of the remaining distance: speed 10 over 0.02 s covers 20
        // percent, so 3 units become 2.4, then 1.92. The clamp stops a long frame from
        // overshooting.
        const Vector2 next = Vector2::Lerp(at, targetPos, std::clamp(moveSpeed * Time::deltaTime(), 0.0f, 1.0f));
        pin.SetLocalPosition({next.x, next.y, 0});
        return;
    }
    // Cleared before the callback, so a listener that calls SetIsOpen can start a new move.
    isMove = false;
    if (IsOpen() && !isForceUseful && collider2dPin) collider2dPin->SetEnabled(false);
    if (actionState) actionState(IsOpen());
}

void PZ_RotatePin::OnCreate() {
    InitAudioClip();
    if (objSpringBoard) baseAngle = objSpringBoard->transform().localEulerAngles();
    SetRotation(baseAngle);
    isAction = false;
}

Vector3 PZ_RotatePin::Rotation() const {
    return objSpringBoard ? objSpringBoard->transform().localEulerAngles() : Vector3();
}

void PZ_RotatePin::SetRotation(Vector3 value) {
    if (objSpringBoard) objSpringBoard->transform().SetLocalRotation(Quaternion::Euler({0, 0, value.z}));
}

void PZ_RotatePin::SetIsOpen(bool value) {
    if (value) {
        actionTarget = baseAngle + angle;
    } else {
        actionTarget = baseAngle;
        PlayAudio();
    }
    // Opening turns in the direction of angle.z and closing against it: with angle.z = -90,
    // opening steps by -moveSpeed and closing by +moveSpeed.
    float s = value ? moveSpeed : -moveSpeed;
    if (angle.z < 0) s = -s;
    step = {0, 0, s};
    isAction = true;
    PZ_Contrl::SetIsOpen(value);
}

// Puts the board back at once, without calling actionState or changing IsOpen().
void PZ_RotatePin::Reset() {
    SetRotation(baseAngle);
    isAction = false;
}

void PZ_RotatePin::OnActionFinish() {
    isAction = false;
    if (actionState) actionState(IsOpen());
}

void PZ_RotatePin::Update() {
    if (!isAction) return;
    const float dt = Time::deltaTime();
    float e = std::fmod(Rotation().z, 360.0f);
    if (e < 0) e += 360;
    // Euler angles wrap while the target may lie outside 0 to 360, so the gap is reduced to the
    // shorter arc. With target -90 and the board at 350, 440 + 360 comes down to 80.
    float b = std::fabs(actionTarget.z - e) + 360;
    while (b > 360) b -= 360;
    const float remaining = b > 180 ? 360 - b : b;
    if (std::fabs(step.z * dt) >= remaining) {
        SetRotation(actionTarget);
        isAction = false;
        if (actionState) actionState(IsOpen());
    } else {
        SetRotation(Rotation() + step * dt);
    }
}

}  // namespace mavo
