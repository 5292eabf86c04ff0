#pragma once
// Walkers: 2D bodies that step sideways by themselves once allowed to walk, climb gentle
// slopes, fall, are launched by spring and rope areas, turn at marker areas and die in
// damage and fire areas. What they react to is told by the tag of the collider that enters
// their body sensor (`triggerUp`) or foot sensor (`triggerDown`).

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/routine.h"

namespace mavo {

class Animator;
class AudioSource;
class BoxCollider2D;
class Collider2D;
class PZ_Trigger;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
class Transform;

enum class PZ_EntityState { kNormal = 0, kRepoUp = 1, kRepoFall = 2 };

class PZ_Entity : public Behaviour {
public:
    float speed = 2.5f;
    float skySpeedScale = 0.3f;
    float repoSpeedScale = 1;
    bool _isAutoMoveAutoMoveEnable = false;
    bool isDirectionLeft = false;
    Handle<Rigidbody2D> body;
    Handle<Transform> modelTransform;
    Handle<Animator> animator;
    Handle<PZ_Trigger> triggerUp;
    Handle<PZ_Trigger> triggerDown;
    Vector3 direction{1, 0, 0};
    PZ_EntityState state = PZ_EntityState::kNormal;
    Handle<AudioSource> audioMove;
    Handle<AudioSource> audioDead;
    Handle<SceneObject> objFire;
    bool isDead = false;
    bool isEnableDead = true;
    bool isFall = false;
    int enterCount = 0;
    float springCd = 0;

    bool IsAutoMoveEnable() const { return _isAutoMoveAutoMoveEnable; }
    void SetIsAutoMoveEnable(bool value);
    bool IsDirectionLeft() const { return isDirectionLeft; }
    void SetIsDirectionLeft(bool value);
    void RefreshModel();
    void RefreshMoveAudio();
    void ResetEntity();
    static float AngleSigned(Vector3 a, Vector3 b, Vector3 n);
    /// Whether the walker walks uphill on a slope flatter than 46°; `hitNormal` is the ground's
    /// normal then, zero otherwise.
    bool IsOnSlope(Vector3& hitNormal) const;

    virtual void OnEnterAreaFinish(Collider2D* area) {}
    virtual void OnEnterAreaRope(Collider2D* area) {}
    virtual void OnEnterAreaDamage(Collider2D* area);
    virtual void OnEnterAreaFire(Collider2D* area);
    virtual void OnEnterAreaBack(Collider2D* area) {}
    virtual void OnEnterAreaMonsterBack(Collider2D* area) {}
    virtual void OnEnterAreaSpring(Collider2D* area);

    void OnTriggerEnterUp(Collider2D* other);
    void OnTriggerExitUp(Collider2D* other) {}
    void OnTriggerEnterDown(Collider2D* other);
    void OnTriggerExitDown(Collider2D* other);

    void OnCreate() override;
    void OnStart() override;
    void FixedUpdate() override;

protected:
    /// The death every walker shares: idle, sensors off, "Dead", no collider, death sound.
    void Die();
    void Play(const char* state);
    void PlayAreaSound(Collider2D* other);
};

class PZ_Role : public PZ_Entity {
public:
    Handle<SpriteRenderer> srRope;
    float ropeSpeed = 10;
    float ropeTargetLength = 10;
    Handle<SceneObject> objDead;
    Handle<AudioSource> audioVivtory;
    bool isRopeAction = false;
    float stepRope = 0;
    float baseRopeLength = 0;
    float baseRopePosY = 0;
    bool isRope = false;

    /// The rope's drawn height; a new height keeps the rope's base where it was.
    float ropeLength() const;
    void SetRopeLength(float height);
    Routine DelayRope(Collider2D* area);
    /// A keyboard test control; nothing calls it.
    void Control();

    void OnEnterAreaFinish(Collider2D* area) override;
    void OnEnterAreaRope(Collider2D* area) override;
    void OnEnterAreaDamage(Collider2D* area) override;
    void OnEnterAreaBack(Collider2D* area) override;
    void OnCreate() override;
    void FixedUpdate() override;

private:
    void ShowRope(bool shown);
};

class PZ_Monster : public PZ_Entity {
public:
    Handle<BoxCollider2D> boxDamage;

    void Control();
    void OnEnterAreaDamage(Collider2D* area) override;
    void OnEnterAreaMonsterBack(Collider2D* area) override;
};

/// The keyboard test control that heroes and monsters share.
void PZ_KeyboardControl(PZ_Entity& walker);

}  // namespace mavo
