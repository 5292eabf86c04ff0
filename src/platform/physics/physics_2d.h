#pragma once
// Queries and settings of the 2D physics world. Queries see moved transforms at once.

#include <vector>

#include "platform/physics/physics_2d_types.h"

namespace mavo {

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers;
    /// Whether a ray that starts inside a collider hits it (at distance 0).
    static bool queriesStartInColliders;

    /// The nearest hit; the result reads false when nothing was hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kFar, int layerMask = DefaultRaycastLayers);
    /// Every hit, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kFar,
                                                int layerMask = DefaultRaycastLayers);
    /// One of the colliders under the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    /// Where a 3D ray (from a camera) crosses a 2D collider in the plane of that collider's
    /// object; the nearest along the ray.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kFar, int layerMask = DefaultRaycastLayers);

    static void SyncTransforms();
    /// One step of `step` seconds outside the frame loop, contacts included.
    static void Simulate(float step);

    static constexpr float kFar = 1e5f;
};

}  // namespace mavo
