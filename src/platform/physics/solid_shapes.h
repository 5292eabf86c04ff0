#pragma once
// Internal to this folder: the closed forms of the primitive colliders in world space, from
// which casts find exact contacts where Bullet's iterative answers stop short.

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/runtime/maths.h"

namespace mavo {

/// A box (centre, turn and half size), or every point within `radius` of a core segment
/// (a sphere's core is one point; a capsule's and a character controller's run along it).
struct SolidShape {
    bool box = false;
    Vector3 position;
    Quaternion rotation;
    Vector3 half;
    Vector3 coreA, coreB;
    float radius = 0;
};

/// The closed form of a box, sphere, capsule or character controller as it stands now;
/// false for meshes.
bool SolidShapeOf(const Collider& collider, SolidShape& shape);

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p);

/// The points of the segments ab and cd nearest each other.
void ClosestBetweenSegments(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3& onFirst, Vector3& onSecond);

/// The point of the shape's solid nearest to `p` (`p` itself inside a box).
Vector3 NearestOnSolid(const SolidShape& shape, Vector3 p);

/// The signed distance from `p` to the shape's surface (negative inside) and the outward
/// direction there; false where the direction is undefined (`p` on a core).
bool SurfaceDistance(const SolidShape& shape, Vector3 p, float& distance, Vector3& outward);

/// Moves a cast's hit on `collider` to where a ball of `radius` (0 for a ray) travelling from
/// `from` along the unit `direction` first touches the solid's surface, within `length`:
/// its distance, its point on the surface and the surface's normal there. False, with the
/// hit unchanged, for meshes and where the cast only grazes the solid.
bool SettleOnSurface(const Collider& collider, Vector3 from, Vector3 direction, float radius, float length,
                     RaycastHit& hit);

/// The gap between the ball of `radius` around the segment ab and the shape's solid, with the
/// points nearest each other, on the segment and on the solid; 0 or less where they meet.
float SegmentGap(const SolidShape& shape, Vector3 a, Vector3 b, float radius, Vector3& onSegment, Vector3& onSolid);

/// The same for a capsule cast: moves its hit on `collider` to where the ball of `radius`
/// around the segment ab, travelling along the unit `direction`, first touches the solid
/// within `length`. False, with the hit unchanged, for meshes, for a capsule that starts in
/// the solid and where the cast only grazes it.
bool SettleCapsuleOnSurface(const Collider& collider, Vector3 a, Vector3 b, Vector3 direction, float radius,
                            float length, RaycastHit& hit);

}  // namespace mavo
