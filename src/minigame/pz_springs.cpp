/*
 * Animates a stretching spring and a tipping board, each with a launch area that is shown for a
 * moment. Opening the spring sets a target and a velocity, Update carries them out, and
 * OnActionFinish flashes the area and closes the spring, which sends it back down. The board works
 * the other way round: its coroutine flashes the area first and only then hands Update a target
 * angle. In both, isAction is what lets Update move anything.
 */
#include "minigame/pz_springs.h"

#include <cmath>

#include "minigame/pz_area_parts.h"
#include "minigame/pz_steps.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/collider_2d.h"
#include "platform/runtime/log.h"

namespace mavo {

void PZ_Spring::OnCreate() {
    InitAudioClip();
    float springHeight = 0;
    if (objSpring) {
        if (auto* sprite = objSpring->GetComponent<SpriteRenderer>(); sprite && sprite->sprite()) {
            springHeight = sprite->sprite()->size().y;
        }
        baseScale = objSpring->transform().localScale();
    }
    springOffset = Vector3(0, 1, 0) * springHeight;
    if (objPlatform) {
        const Vector3 p = objPlatform->transform().localPosition();
        const auto* box = objPlatform->GetComponent<BoxCollider2D>();
        // Lowers the platform by half its collider height, so that the top of a centred box, not
        // its middle, sits at the offset set by SetScale.
        basePos = {p.x, -0.5f * (box ? box->size().y : 0.0f), p.z};
    }
    Reset();
}

float PZ_Spring::Scale() const { return objSpring ? objSpring->transform().localScale().y : 0; }

void PZ_Spring::SetScale(float value) {
    if (objSpring) {
        objSpring->transform().SetLocalScale({1, value, 1});
        // Moving the spring by half its growth keeps the lower end of a centred sprite in place.
        // With a height of 2 and a scale of 1.5 the centre rises by 0.5, and the bottom stays at
        // -1.
        objSpring->transform().SetLocalPosition(springOffset * ((value - 1) * 0.5f));
    }
    if (objPlatform) objPlatform->transform().SetLocalPosition(springOffset * value + basePos);
}

// Restores the resting pose and stops the motion, but leaves the open state as it was.
void PZ_Spring::Reset() {
    SetScale(baseScale.y);
    if (objSpringArea) objSpringArea->SetActive(false);
    isAction = false;
}

void PZ_Spring::Spring() {
    actionTarget = targetScale;
    const Vector3 from = objSpring ? objSpring->transform().localScale() : Vector3();
    // SetScale holds x and z at 1 while Update measures the distance over all three axes, so
    // targetScale needs 1 in both for the motion to arrive.
    step = StepTowards(from, targetScale, moveSpeed);
    isAction = true;
}

void PZ_Spring::SpringBack() {
    actionTarget = baseScale;
    const Vector3 from = objSpring ? objSpring->transform().localScale() : Vector3();
    // The return runs at 30 % of the speed: with moveSpeed 2, half a unit of scale takes 0.25 s up
    // and about 0.83 s down.
    step = StepTowards(from, baseScale, moveSpeed * 0.3f);
    isAction = true;
}

void PZ_Spring::SetIsOpen(bool value) {
    // A press while the spring is still stretching is ignored. One during the return finds it
    // closed already and stretches it again from its present scale.
    if (value == isOpen) return;
    if (value) {
        Spring();
    } else {
        SpringBack();
    }
    PZ_Contrl::SetIsOpen(value);
}

void PZ_Spring::OnActionFinish() {
    // Update calls this at the end of both strokes. Only the upward one ends open, so the return
    // stroke stops here and the cycle does not repeat.
    if (!IsOpen()) return;
    StartRoutine(ShowArea());
    SetIsOpen(false);
}

Routine PZ_Spring::ShowArea() {
    if (objSpringArea) objSpringArea->SetActive(true);
    co_await WaitSeconds{0.05f};
    if (objSpringArea) objSpringArea->SetActive(false);
}

void PZ_Spring::Update() {
    if (!isAction || !objSpring) return;
    const float dt = Time::deltaTime();
    const Vector3 scale = objSpring->transform().localScale();
    // The velocity is negative on the way down, hence the absolute value. If the spring already
    // has its target scale, both sides are 0 and the stroke finishes at once.
    if (Vector3::Distance(scale, actionTarget) <= std::fabs(step.y * dt)) {
        SetScale(actionTarget.y);
        // Must be cleared before OnActionFinish, which may start the return stroke and set it
        // again.
        isAction = false;
        OnActionFinish();
    } else {
        SetScale(scale.y + step.y * dt);
    }
}

void PZ_SpringBoard::OnCreate() {
    InitAudioClip();
    Reset();
}

float PZ_SpringBoard::Rotation() const {
    return objSpringBoard ? objSpringBoard->transform().localEulerAngles().z : 0;
}

void PZ_SpringBoard::SetRotation(float degrees) {
    if (objSpringBoard) objSpringBoard->transform().SetLocalRotation(Quaternion::Euler({0, 0, degrees}));
}

void PZ_SpringBoard::Reset() {
    SetRotation(0);
    if (objSpringArea) objSpringArea->SetActive(false);
    isAction = false;
}

void PZ_SpringBoard::Spring() { StartRoutine(ShowArea()); }

Routine PZ_SpringBoard::ShowArea() {
    if (objSpringArea) objSpringArea->SetActive(true);
    co_await WaitSeconds{0.05f};
    // Checked again because other code has run during the wait.
    if (!objSpringArea) co_return;
    objSpringArea->SetActive(false);
    auto* launch = objSpringArea->GetComponent<PZ_SpringAngle>();
    if (!launch) {
        Log::Warning("PZ_SpringBoard: the launch area has no PZ_SpringAngle");
        co_return;
    }
    actionTarget = launch->angle;
    step = {0, 0, moveSpeed};
    isAction = true;
}

void PZ_SpringBoard::SetIsOpen(bool value) {
    // Only a change from closed to open flashes the area. Closing alters the state but does not
    // tip the board back; Reset does that.
    if (value && !isOpen) StartRoutine(ShowArea());
    PZ_Contrl::SetIsOpen(value);
}

void PZ_SpringBoard::Update() {
    if (!isAction || !objSpringBoard) return;
    const float dt = Time::deltaTime();
    const Vector3 euler = objSpringBoard->transform().localEulerAngles();
    Log::Info(fmt::format("PZ_SpringBoard ({}, {}, {})", euler.x, euler.y, euler.z));
    const float e = euler.z;
    // Folds the angle into its distance from 0, so 350 counts as 10.
    const float folded = e > 180 ? 360 - e : e;
    // Snaps when less than one step is left. With a target of 45 and steps of 7.2 degrees the
    // board goes from 36 to 43.2 and then straight to 45.
    if (actionTarget.z - folded <= step.z * dt) {
        SetRotation(actionTarget.z);
        isAction = false;
    } else {
        SetRotation(e + step.z * dt);
    }
}

}  // namespace mavo
