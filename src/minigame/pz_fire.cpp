/*
 * Runs two self-driven hazards on top of the shared switch. The fire's timer flips `SetIsOpen`,
 * which sets the rates at which `Update` then grows or shrinks the damage box. The ballista
 * instead watches its line in `Update`, and uses the open state to mean that its arrow has been
 * shot and is not yet reloaded.
 */
#include "minigame/pz_fire.h"

#include <cmath>

#include "minigame/pz_timer.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/particle_system.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"

namespace mavo {

void PZ_Fire::OnCreate() {
    InitAudioClip();
    auto& timer = sceneObject().AddComponent<PZ_Timer>();
    timer.start(static_cast<float>(time), -1, PZ_Timer::TimerCallback([this](PZ_Timer* t) { onComplete(t); }));
    if (objArea) {
        boxCollider = Handle<BoxCollider2D>(objArea->GetComponent<BoxCollider2D>());
        if (boxCollider) {
            // The initial size and offset must be read before `SetIsOpen(false)` below, which
            // writes them back to the box.
            width = boxCollider->size().x;
            x = boxCollider->offset().x;
        }
        objArea->SetActive(false);
    }
    SetIsOpen(false);
}

void PZ_Fire::SetIsOpen(bool value) {
    if (value && !isEnable) return;
    PZ_Contrl::SetIsOpen(value);
    if (value) {
        if (particle) particle->Play();
        if (objArea) objArea->SetActive(true);
        // Moving the centre at half the growth rate pins the left edge: 0.022 wider and 0.011 to
        // the right per second.
        areaStepOffset = animationStepScale * 0.5f;
        areaStepSize = animationStepScale;
        if (boxCollider) {
            boxCollider->SetOffset({0, boxCollider->offset().y});
            boxCollider->SetSize({0, boxCollider->size().y});
        }
    } else {
        if (particle) particle->Stop();
        // While shrinking, the centre still moves right, so now the right edge stays put and the
        // left one closes up to it. The area object stays active until `Update` has brought the
        // width down to zero.
        areaStepOffset = animationStepScale * 0.5f * 1.2f;
        areaStepSize = animationStepScale * -1.2f;
        if (boxCollider) {
            boxCollider->SetOffset({x, boxCollider->offset().y});
            boxCollider->SetSize({width, boxCollider->size().y});
        }
    }
}

void PZ_Fire::onComplete(PZ_Timer*) { SetIsOpen(!IsOpen()); }

void PZ_Fire::Update() {
    if (std::fabs(areaStepSize) < 0.0001f || !boxCollider) return;
    const float dt = Time::deltaTime();
    Vector2 size = boxCollider->size();
    Vector2 offset = boxCollider->offset();
    // Overshoot is snapped to the exact width. At the default rate a width of 0.11 is reached
    // after 5 s.
    if (areaStepSize > 0 && size.x >= width) {
        boxCollider->SetSize({width, size.y});
        boxCollider->SetOffset({x, offset.y});
        areaStepSize = 0;
    } else if (areaStepSize < 0 && size.x <= 0) {
        boxCollider->SetSize({0, size.y});
        areaStepSize = 0;
        if (objArea) objArea->SetActive(false);
    } else {
        boxCollider->SetSize({size.x + areaStepSize * dt, size.y});
        boxCollider->SetOffset({offset.x + areaStepOffset * dt, offset.y});
    }
}

void PZ_Ballista::OnStart() { vec = direaction == RayDireaction::kLeft ? Vector3(-1, 0, 0) : Vector3(1, 0, 0); }

void PZ_Ballista::SetIsOpen(bool value) {
    PZ_Contrl::SetIsOpen(value);
    if (objArrow) objArrow->SetActive(!value);
}

// Only the first thing hit within 10 units counts, so an obstacle in front hides a target.
bool PZ_Ballista::IsTarget() const {
    const Vector3 p = transform().position();
    RaycastHit2D hit = Physics2D::Raycast({p.x, p.y}, {vec.x, vec.y}, 10);
    if (!hit || !hit.collider) return false;
    SceneObject* object = hit.collider->SceneObjectOrNull();
    return object && object->CompareTag("ArrowTarget");
}

void PZ_Ballista::Update() {
    const float dt = Time::deltaTime();
    // While the delay runs no target is looked for; when it ends, the loaded arrow reappears.
    if (resetDelay > 0) {
        resetDelay -= dt;
        if (resetDelay <= 0 && objArrow && !objArrow->activeSelf()) SetIsOpen(false);
    } else if (objArrow && IsTarget()) {
        resetDelay = cd;
        SetIsOpen(true);
        Ref<SceneObject> arrow = Instantiate(*objArrow, &transform());
        arrow->transform().SetLocalScale(objArrow->transform().localScale());
        arrow->transform().SetLocalPosition(objArrow->transform().localPosition());
        // Opening has just hidden the original, so the copy must be switched on.
        arrow->SetActive(true);
        listArrow->items.push_back(Handle<SceneObject>(arrow.Get()));
        // With `maxCount` 1, a second shot removes the first arrow.
        if (listArrow->Count() > maxCount) {
            if (SceneObject* oldest = listArrow->items.front().Get()) Destroy(oldest);
            listArrow->items.erase(listArrow->items.begin());
        }
    }
    const float along = (direaction == RayDireaction::kRight ? 1.0f : -1.0f) * moveSpeed * dt;
    for (const auto& arrow : listArrow->items) {
        if (SceneObject* a = arrow.Get()) a->transform().Translate({along, 0, 0}, false);
    }
}

}  // namespace mavo
