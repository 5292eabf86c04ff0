#pragma once
// Value types of the 2D physics: body kinds, constraints, hits and collision records.

#include <vector>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

enum class RigidbodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

enum class ForceMode2D : int { Force = 0, Impulse = 1 };

/// The result of a 2D ray: `collider` is null when nothing was hit (and the hit reads false).
struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    Handle<Collider2D> collider;

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const;
    friend bool operator==(const RaycastHit2D& a, const RaycastHit2D& b);
};

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // from the other collider towards the receiver's
    friend bool operator==(const ContactPoint2D&, const ContactPoint2D&) = default;
};

/// What a 2D collision message carries.
class Collision2D final : public Object {
public:
    Handle<Collider2D> collider;       // the other collider
    Handle<Collider2D> otherCollider;  // the receiver's own collider
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    SceneObject* sceneObject() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// Throws `ArgumentError` when out of range.
    ContactPoint2D GetContact(int index) const;
};

}  // namespace mavo
