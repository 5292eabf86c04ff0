#pragma once
// A 2D rigid body: its object and the colliders below it move under gravity (0, -9.81 by
// default), forces and contacts. A transform write teleports the body and keeps its velocity.

#include "platform/engine/component.h"
#include "platform/physics/physics_2d_types.h"

namespace mavo {

struct Body2DEntry;
class PhysicsMaterial2D;

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D v);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool v) { SetBodyType(v ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    float mass() const { return mass_; }
    void SetMass(float v);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float v);
    float drag() const { return drag_; }
    void SetDrag(float v);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float v);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D v);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool v);
    /// Off: the body and its colliders leave the simulation (no contacts, no queries).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool v);
    Ref<PhysicsMaterial2D> sharedMaterial;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float v);
    Vector2 position() const;
    /// Degrees.
    float rotation() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Reaches `position` during the next step, meeting what lies on the way.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    void WakeUp();
    void Sleep();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by the 2D world.
    Body2DEntry* entry = nullptr;

private:
    void Changed();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    Vector2 pendingVelocity_;
    float pendingAngular_ = 0;
};

}  // namespace mavo
