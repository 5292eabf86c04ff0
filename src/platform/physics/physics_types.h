#pragma once
// Value types shared by the 3D physics queries and messages: hits, contacts, flags.

#include <cstdint>
#include <vector>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// Whether a query sees trigger colliders; `UseGlobal` follows `Physics::queriesHitTriggers`.
enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// Which sides of a character controller touched something during its last move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

enum class ForceMode : int { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Axes a rigid body may not move or turn along.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
};

/// One hit of a ray or sweep. `collider` is null when nothing was hit.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Handle<Collider> collider;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const;
    friend bool operator==(const RaycastHit& a, const RaycastHit& b);
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    float separation = 0;
    friend bool operator==(const ContactPoint&, const ContactPoint&) = default;
};

/// What a collision message carries: the other collider and how the two met.
class Collision final : public Object {
public:
    Handle<Collider> collider;       // the other collider
    Handle<Collider> thisCollider;   // the receiver's own collider
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
    SceneObject* sceneObject() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// Throws `ArgumentError` when out of range.
    ContactPoint GetContact(int index) const;
};

}  // namespace mavo
