#pragma once
// A 3D rigid body: the colliders at and below its object move as one under gravity, forces
// and contacts. Writing the transform teleports the body and keeps its velocity.

#include "platform/engine/component.h"
#include "platform/physics/physics_types.h"

namespace mavo {

struct BodyEntry;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float v);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool v);
    /// Moved only by its transform and `MovePosition`; pushes dynamic bodies, is not pushed.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool v);
    float drag() const { return drag_; }
    void SetDrag(float v);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float v);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints v);
    bool detectCollisions = true;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    /// Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 v);
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Moves to `position` during the next step (kinematic bodies sweep their contacts on the way).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by the physics world.
    BodyEntry* entry = nullptr;

private:
    void Changed();

    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Velocity set before the body entered the world.
    Vector3 pendingVelocity_, pendingAngular_;
};

}  // namespace mavo
