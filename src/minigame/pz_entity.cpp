/*
 * Moves walkers and carries out what the areas they touch demand. The two sensors forward contacts
 * to `OnTriggerEnterUp` and `OnTriggerEnterDown`, which pick a virtual handler by tag; heroes and
 * monsters override the handlers that concern them. `FixedUpdate` steps the body using the walking
 * flag, `enterCount` (ground contacts) and `state`, which runs from kNormal through kRepoUp and
 * kRepoFall back to kNormal during a rope launch. Sensors must be assigned before `OnCreate`,
 * since their callbacks are bound there.
 */
#include "minigame/pz_entity.h"

#include <cfloat>
#include <cmath>

#include "minigame/pz_area_parts.h"
#include "minigame/pz_contrl.h"
#include "platform/animation/animator.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {

// ---- every walker ----

void PZ_Entity::OnCreate() {
    body = Handle<Rigidbody2D>(GetComponent<Rigidbody2D>());
    if (transform().childCount() > 0) {
        Transform& model = transform().GetChild(0);
        modelTransform = Handle<Transform>(&model);
        animator = Handle<Animator>(model.GetComponent<Animator>());
    }
    if (triggerUp) {
        triggerUp->enter = Callback<void(Collider2D*)>();
        triggerUp->enter.Add(this, &PZ_Entity::OnTriggerEnterUp);
        triggerUp->exit = Callback<void(Collider2D*)>();
        triggerUp->exit.Add(this, &PZ_Entity::OnTriggerExitUp);
    }
    if (triggerDown) {
        triggerDown->enter = Callback<void(Collider2D*)>();
        triggerDown->enter.Add(this, &PZ_Entity::OnTriggerEnterDown);
        triggerDown->exit = Callback<void(Collider2D*)>();
        triggerDown->exit.Add(this, &PZ_Entity::OnTriggerExitDown);
    }
    direction = isDirectionLeft ? Vector3(-1, 0, 0) : Vector3(1, 0, 0);
}

void PZ_Entity::OnStart() {
    if (IsAutoMoveEnable()) RefreshModel();
}

void PZ_Entity::SetIsAutoMoveEnable(bool value) {
    // A dead walker cannot be set walking again, but stopping it is still accepted.
    if (value && isDead) return;
    _isAutoMoveAutoMoveEnable = value;
    RefreshModel();
}

void PZ_Entity::SetIsDirectionLeft(bool value) {
    isDirectionLeft = value;
    direction = value ? Vector3(-1, 0, 0) : Vector3(1, 0, 0);
    RefreshModel();
}

void PZ_Entity::Play(const char* stateName) {
    if (animator) animator->Play(stateName);
}

void PZ_Entity::RefreshModel() {
    if (isDead) return;
    const bool walking = IsAutoMoveEnable() && !isFall;
    if (modelTransform) {
        const float yaw = walking ? (isDirectionLeft ? -90.0f : 90.0f) : 180.0f;
        modelTransform->SetLocalRotation(Quaternion::Euler({0, yaw, 0}));
    }
    Play(walking ? "Run" : "Standby");
    RefreshMoveAudio();
}

void PZ_Entity::RefreshMoveAudio() {
    if (!audioMove) return;
    if (IsAutoMoveEnable() && !isFall && enterCount > 0) {
        audioMove->Play();
    } else {
        audioMove->Stop();
    }
}

void PZ_Entity::ResetEntity() {
    state = PZ_EntityState::kNormal;
    isDead = false;
    _isAutoMoveAutoMoveEnable = false;
}

// Gives the degrees from `a` to `b` around `n`: the cross product along `n` supplies the sine, the
// dot product the cosine, and 57.29578 turns radians into degrees.
float PZ_Entity::AngleSigned(Vector3 a, Vector3 b, Vector3 n) {
    return std::atan2(Vector3::Dot(n, Vector3::Cross(a, b)), Vector3::Dot(a, b)) * 57.29578f;
}

bool PZ_Entity::IsOnSlope(Vector3& hitNormal) const {
    hitNormal = {};
    const Vector3 p = transform().position();
    const Vector2 origin = Vector2(p.x, p.y) + Vector2(direction.x, direction.y) * 0.5f + Vector2(0, 0.1f);
    // Levels are tuned to a ray that sees layer 0 only.
    RaycastHit2D hit = Physics2D::Raycast(origin, {0, -1}, 2, 1);
    if (!hit) return false;
    const Vector3 normal(hit.normal.x, hit.normal.y, 0);
    const float a = AngleSigned(normal, {0, 1, 0}, {0, 0, 1});
    // Walking right, a normal of (-0.5, 0.87) gives an angle of -30 and counts as uphill; flat
    // ground gives 0 and a downward slope a positive value, so both fail the test. Multiplying by
    // `direction.x` makes the same test work leftwards.
    const float uphill = a * direction.x;
    if (uphill > -46 && uphill < 0) {
        hitNormal = normal;
        return true;
    }
    return false;
}

void PZ_Entity::FixedUpdate() {
    const float dt = Time::deltaTime();
    if (springCd > 0) springCd -= dt;
    if (!IsAutoMoveEnable() || !body) return;
    Vector3 normal;
    if (IsOnSlope(normal)) {
        // Removes the part of an upward push that is perpendicular to the ground, leaving a push
        // along the slope. On a 30° slope rising to the right, with `dt` 0.02, (0, 0.12) becomes
        // about (0.052, 0.03). The `FLT_MIN` test avoids dividing by zero.
        const Vector3 v = Vector3(0, 1, 0) * (6 * dt);
        const float nn = Vector3::Dot(normal, normal);
        const Vector3 along = nn < FLT_MIN ? v : v - normal * (Vector3::Dot(v, normal) / nn);
        body->SetVelocity(body->velocity() + Vector2(along.x, along.y));
    }
    // A rising launched walker gets no step of its own, so its velocity alone carries it. With the
    // default speed and scales and `dt` 0.02, the step is 0.05 on foot, 0.015 in an ordinary fall
    // and 0.05 again in the fall after a rope.
    if (state != PZ_EntityState::kRepoUp) {
        Vector3 step = direction * (speed * dt);
        if (enterCount <= 0) step = step * (state == PZ_EntityState::kRepoFall ? repoSpeedScale : skySpeedScale);
        transform().SetPosition(transform().position() + step);
    }
    // Turning downward ends the rise, and nearly zero vertical speed ends the fall. Both checks
    // sit after the early return, so `state` stands still while walking is off.
    const float vy = body->velocity().y;
    if (vy < 0 && state == PZ_EntityState::kRepoUp) {
        state = PZ_EntityState::kRepoFall;
    } else if (vy >= 0 && std::fabs(vy) < 0.001f && state == PZ_EntityState::kRepoFall) {
        state = PZ_EntityState::kNormal;
    }
}

void PZ_Entity::PlayAreaSound(Collider2D* other) {
    if (!other) return;
    if (auto* sound = other->GetComponent<PZ_WaitEntityPlayAudio>()) {
        sound->Play();
        return;
    }
    if (auto* link = other->GetComponent<PZ_TargetControl>(); link && link->targetContorl) {
        if (auto* sound = link->targetContorl->GetComponent<PZ_WaitEntityPlayAudio>()) sound->Play();
    }
}

void PZ_Entity::OnTriggerEnterUp(Collider2D* other) {
    // A handler may lead to the level being replayed, so this reference holds the collider for the
    // sound below, and `IsDestroyed` is asked before the walker is used again.
    Ref<Collider2D> keep(other);
    const std::string& tag = TagOf(other);
    if (tag == "AreaFinish") {
        OnEnterAreaFinish(other);
    } else if (tag == "AreaDamage") {
        OnEnterAreaDamage(other);
    } else if (tag == "AreaFire") {
        OnEnterAreaFire(other);
    } else if (tag == "AreaBack") {
        OnEnterAreaBack(other);
    } else if (tag == "AreaMonsterBack") {
        OnEnterAreaMonsterBack(other);
    } else if (tag == "AreaRope") {
        OnEnterAreaRope(other);
    }
    if (!IsDestroyed()) PlayAreaSound(other);
}

void PZ_Entity::OnTriggerEnterDown(Collider2D* other) {
    Ref<Collider2D> keep(other);
    const std::string& tag = TagOf(other);
    if (tag == "AreaFinish") {
        OnEnterAreaFinish(other);
    } else if (tag == "Plane" || tag == "Stone") {
        // Ground pieces can overlap under the foot. Passing from one to the next takes the count
        // 1, 2, 1, so the walking sound is not restarted at the seam.
        if (enterCount++ == 0) RefreshMoveAudio();
    } else if (tag == "AreaSpring") {
        OnEnterAreaSpring(other);
    }
    if (!IsDestroyed()) PlayAreaSound(other);
}

void PZ_Entity::OnTriggerExitDown(Collider2D* other) {
    const std::string& tag = TagOf(other);
    if (tag == "Plane" || tag == "Stone") {
        if (enterCount-- == 1) RefreshMoveAudio();
    }
}

void PZ_Entity::OnEnterAreaSpring(Collider2D* area) {
    if (springCd > 0 || !area || !body) return;
    if (LaunchFromArea(*body, *area)) springCd = 0.5f;
}

void PZ_Entity::Die() {
    isDead = true;
    _isAutoMoveAutoMoveEnable = false;
    if (triggerUp) triggerUp->isEnable = false;
    if (triggerDown) triggerDown->isEnable = false;
    Play("Dead");
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (audioMove) audioMove->Stop();
    if (audioDead) audioDead->Play();
}

void PZ_Entity::OnEnterAreaDamage(Collider2D*) {
    if (isEnableDead) Die();
}

// Goes through the virtual damage handler, so a burning hero or monster gets its own kind of
// death.
void PZ_Entity::OnEnterAreaFire(Collider2D* area) {
    if (!isEnableDead) return;
    if (objFire) objFire->SetActive(true);
    OnEnterAreaDamage(area);
}

// With both keys held D wins, and releasing one of them does not yet bring back "Standby".
void PZ_KeyboardControl(PZ_Entity& walker) {
    Animator* animator = walker.animator.Get();
    if (animator && (Input::GetKeyDown(KeyCode::A) || Input::GetKeyDown(KeyCode::D))) animator->Play("Run");
    if (animator && (Input::GetKeyUp(KeyCode::A) || Input::GetKeyUp(KeyCode::D)) && !Input::GetKey(KeyCode::A) &&
        !Input::GetKey(KeyCode::D)) {
        animator->Play("Standby");
    }
    Transform* model = walker.modelTransform.Get();
    const float step = 2.5f * Time::deltaTime();
    if (Input::GetKey(KeyCode::D)) {
        walker.transform().SetPosition(walker.transform().position() + Vector3(step, 0, 0));
        if (model) model->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
    } else if (Input::GetKey(KeyCode::A)) {
        walker.transform().SetPosition(walker.transform().position() - Vector3(step, 0, 0));
        if (model) model->SetLocalRotation(Quaternion::Euler({0, -90, 0}));
    } else if (model) {
        model->SetLocalRotation(Quaternion::Euler({0, 180, 0}));
    }
    if (Rigidbody2D* body = walker.body.Get()) {
        if (Input::GetKeyDown(KeyCode::W)) body->AddForce({0, 5}, ForceMode2D::Impulse);
        if (Input::GetKey(KeyCode::Space)) {
            body->AddForce({0, 2});
            body->WakeUp();
        }
    }
}

// ---- the hero ----

void PZ_Role::OnCreate() {
    if (objDead) objDead->SetActive(false);
    // The rope's initial length and position are measured before anything stretches it;
    // `SetRopeLength` shifts from these values.
    if (srRope) {
        baseRopeLength = ropeLength();
        baseRopePosY = srRope->transform().localPosition().y;
    }
    ShowRope(false);
    PZ_Entity::OnCreate();
}

void PZ_Role::ShowRope(bool shown) {
    if (srRope) srRope->sceneObject().SetActive(shown);
}

// The rope's sprite is stretched along its local y: its drawn height is the sprite's height
// times that scale.
float PZ_Role::ropeLength() const {
    if (!srRope || !srRope->sprite()) return 0;
    return srRope->sprite()->size().y * srRope->transform().localScale().y;
}

void PZ_Role::SetRopeLength(float height) {
    if (!srRope || !srRope->sprite()) return;
    const float spriteHeight = srRope->sprite()->size().y;
    Transform& rope = srRope->transform();
    const Vector3 scale = rope.localScale();
    if (spriteHeight > 0) rope.SetLocalScale({scale.x, height / spriteHeight, scale.z});
    const Vector3 p = rope.localPosition();
    // Scaling stretches the sprite both ways from its middle, so the centre moves by half the
    // change. With a base length of 2 at y 1, a height of 6 puts it at y 3, and the lower end
    // stays at 0.
    rope.SetLocalPosition({p.x, baseRopePosY + (height - baseRopeLength) * 0.5f, p.z});
}

void PZ_Role::OnEnterAreaFinish(Collider2D* area) {
    // Both sensors report the finish. The first report switches walking off, so a second one stops
    // here and success is not sent twice.
    if (!IsAutoMoveEnable()) return;
    isEnableDead = false;
    _isAutoMoveAutoMoveEnable = false;
    RefreshModel();
    if (audioVivtory) audioVivtory->Play();
    Play("Finish");
    // Fetched before the message is sent, because afterwards only this local handle may be relied
    // on, not the hero's members.
    Handle<PZ_Contrl> chest(area ? area->GetComponent<PZ_Contrl>() : nullptr);
    // The finish callback may replay the level from here, destroying this hero at once.
    sceneObject().SendMessageUpwards("LevelSuccess");
    if (chest) chest->SetIsOpen(true);
}

void PZ_Role::OnEnterAreaRope(Collider2D* area) {
    if (!area) return;
    auto* launch = area->GetComponent<PZ_SpringAngle>();
    auto* link = area->GetComponent<PZ_TargetControl>();
    if (!launch || !link) return;
    if (link->targetContorl) link->targetContorl->SetIsOpen(false);
    isRope = true;
    StartRoutine(DelayRope(area));
}

// Runs the launch in stages: a 0.1 s pause with walking off, then the rope shown at length 1, then
// 0.1 s later the push. Dying in either pause leads to the clean-up at the end. The area is kept
// as a handle since it may vanish while the routine waits.
Routine PZ_Role::DelayRope(Collider2D* area) {
    Handle<Collider2D> launchArea(area);
    _isAutoMoveAutoMoveEnable = false;
    Play("Rope");
    co_await WaitSeconds{0.1f};
    if (!isDead) {
        stepRope = ropeSpeed;
        SetRopeLength(1);
        isRopeAction = true;
        ShowRope(true);
        state = PZ_EntityState::kRepoUp;
        co_await WaitSeconds{0.1f};
        if (!isDead) {
            // Walking resumes together with the push; while it is off, `FixedUpdate` returns early
            // and cannot turn kRepoUp into kRepoFall.
            _isAutoMoveAutoMoveEnable = true;
            if (body && launchArea) LaunchFromArea(*body, *launchArea);
            co_return;
        }
    }
    ShowRope(false);
    isRope = false;
    isRopeAction = false;
}

void PZ_Role::FixedUpdate() {
    // The base class goes first, so a change to kRepoFall hides the rope in the same step. The
    // stretching runs on its own flag: from 1 at 10 units a second, it passes a target of 10 after
    // about 0.9 s.
    PZ_Entity::FixedUpdate();
    if (isRope && state == PZ_EntityState::kRepoFall) {
        ShowRope(false);
        Play("Run");
        isRope = false;
    }
    if (isRopeAction) {
        SetRopeLength(ropeLength() + stepRope * Time::deltaTime());
        if (ropeLength() > ropeTargetLength) isRopeAction = false;
    }
}

void PZ_Role::OnEnterAreaDamage(Collider2D*) {
    if (!isEnableDead) return;
    Die();
    ShowRope(false);
    isRope = false;
    isRopeAction = false;
    if (objDead) objDead->SetActive(true);
    sceneObject().SendMessageUpwards("LevelFail");
}

void PZ_Role::OnEnterAreaBack(Collider2D*) { SetIsDirectionLeft(!IsDirectionLeft()); }

void PZ_Role::Control() { PZ_KeyboardControl(*this); }

// ---- monsters ----

void PZ_Monster::OnEnterAreaDamage(Collider2D*) {
    if (!isEnableDead) return;
    Die();
    if (boxDamage) boxDamage->sceneObject().SetActive(false);
    // Death disabled the box collider, so without the freeze gravity could pull the monster
    // through the floor. Combining with the old value keeps constraints that were already set.
    if (body) body->SetConstraints(body->constraints() | RigidbodyConstraints2D::FreezePosition);
}

void PZ_Monster::OnEnterAreaMonsterBack(Collider2D*) { SetIsDirectionLeft(!IsDirectionLeft()); }

void PZ_Monster::Control() { PZ_KeyboardControl(*this); }

}  // namespace mavo
