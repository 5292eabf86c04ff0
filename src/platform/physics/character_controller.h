#pragma once
// A character controller: an upright capsule moved by `Move`, which slides along what it
// meets instead of passing through, climbs slopes up to `slopeLimit` and small steps up to
// `stepOffset`, and reports where it touched. It always starts from the transform's current
// place, so direct transform writes are followed.

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace mavo {

class CharacterController : public Collider {
public:
    /// Moves by `motion` (world units, not scaled by time) and returns what was touched.
    CollisionFlags Move(Vector3 motion);
    /// Moves at `speed` units per second horizontally, falling under gravity; returns `isGrounded`.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    /// Units per second of the last move.
    Vector3 velocity() const { return velocity_; }

    float height() const { return height_; }
    void SetHeight(float v) { height_ = v; MarkChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float v) { radius_ = v; MarkChanged(); }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { center_ = v; MarkChanged(); }
    /// Degrees; steeper ground counts as a wall.
    float slopeLimit = 45;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;
    /// Whether other colliders (and sweeps) meet this one.
    bool detectCollisions = true;

    /// The capsule's world segment ends (centres of the caps) and radius, scale applied.
    void WorldCapsule(Vector3& bottom, Vector3& top, float& radius) const;

private:
    float height_ = 2;
    float radius_ = 0.5f;
    Vector3 center_;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0;
};

}  // namespace mavo
