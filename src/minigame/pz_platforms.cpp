/*
 * Moves two kinds of platform between fixed points at moveSpeed. Both keep their goal in posMoveto
 * and a velocity from StepTowards in stepMove, and advance only while isMove is set. One drives
 * its rigidbody on the physics step and turns round by flipping its open state; the other writes
 * its transform in Update and chains MoveTo calls until the points run out.
 */
#include "minigame/pz_platforms.h"

#include "minigame/pz_steps.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {

void PZ_Platform::OnCreate() {
    InitAudioClip();
    posStart = transform().localPosition();
    body = Handle<Rigidbody2D>(GetComponent<Rigidbody2D>());
}

void PZ_Platform::OnStart() {
    SetIsOpen(true);
    isEnableTouch = false;
}

void PZ_Platform::SetIsOpen(bool value) {
    PZ_Contrl::SetIsOpen(value);
    posMoveto = value ? posTarget : posStart;
    posMoveStart = value ? posStart : posTarget;
    isMove = true;
    // The velocity is taken from the current position, so a flip halfway heads straight for the
    // new end.
    stepMove = StepTowards(transform().localPosition(), posMoveto, moveSpeed);
}

void PZ_Platform::onMovetoFinish() { SetIsOpen(!IsOpen()); }

void PZ_Platform::FixedUpdate() {
    if (!isMove) return;
    const float dt = Time::deltaTime();
    const Vector3 p = transform().localPosition();
    const float a = Vector3::Distance(p, posMoveStart);
    const float d = Vector3::Distance(p, posMoveto);
    // Within 0.18 of either end the platform eases, down to 5 % of its speed.
    float f = 1;
    // The factor falls with distance: 0.09 from an end gives 0.5. Without the 5 % floor the factor
    // would be 0 at the starting end and the platform could never leave it.
    if (a < 0.18f) {
        f = std::max(a / 0.18f, 0.05f);
    } else if (d < 0.18f) {
        f = std::max(d / 0.18f, 0.05f);
    }
    // Levels place platforms where local and world coordinates agree.
    if (d <= f * moveSpeed * dt) {
        if (body) body->MovePosition({posMoveto.x, posMoveto.y});
        isMove = false;
        SetIsOpen(!IsOpen());
    } else if (body) {
        body->MovePosition(Vector2(p.x, p.y) + Vector2(stepMove.x, stepMove.y) * (f * dt));
    }
}

void PZ_PlatformLink::OnCreate() {
    InitAudioClip();
    Reset();
}

void PZ_PlatformLink::Reset() {
    if (posTargetList && posTargetList->Count() > 0) transform().SetLocalPosition((*posTargetList)[0]);
    isMove = false;
}

bool PZ_PlatformLink::MoveTo(int index) {
    if (index < 0) {
        Reset();
        index = 1;
    }
    if (!posTargetList || index >= posTargetList->Count()) return false;
    moveToIndex = index;
    posMoveto = (*posTargetList)[index];
    isMove = true;
    stepMove = StepTowards(transform().localPosition(), posMoveto, moveSpeed);
    return true;
}

void PZ_PlatformLink::onMovetoFinish() { SetIsOpen(false); }

void PZ_PlatformLink::SetIsOpen(bool value) {
    // The old state is tested before the base class takes the new one, so pressing a link that is
    // already open does not send it back to point 0.
    if (value && !isOpen) MoveTo(-1);
    PZ_Contrl::SetIsOpen(value);
}

void PZ_PlatformLink::Update() {
    if (!isMove) return;
    const float dt = Time::deltaTime();
    const Vector3 p = transform().localPosition();
    if (Vector3::Distance(p, posMoveto) <= moveSpeed * dt) {
        transform().SetLocalPosition(posMoveto);
        // Cleared before MoveTo, which sets it again when there is a next point.
        isMove = false;
        if (!MoveTo(moveToIndex + 1)) SetIsOpen(false);
    } else {
        transform().SetLocalPosition(p + stepMove * dt);
    }
}

}  // namespace mavo
