#pragma once
// Internal to this folder: convex sweeps shared by the queries and the character controller.

#include <vector>

#include "platform/physics/bullet_world.h"

namespace mavo {

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    BulletWorld& world;
    int mask;
    bool triggers;
    bool all;
    float length;
    const btCollisionObject* ignore;
    bool solidOnly = false;
    // The cast's start, unit direction and the ends of its core segment (relative to its
    // centre; both zero for a sphere), used to find the exact contact normal.
    Vector3 from, direction, coreA, coreB;
    std::vector<RaycastHit>& hits;

    SweepCollector(BulletWorld& w, int m, bool t, bool a, float l, const btCollisionObject* skip, std::vector<RaycastHit>& out);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
};

/// Sweeps `shape` from `from` along `direction`; hits nearest first (only the nearest unless `all`).
/// Replaces a sweep's approximate contact on `c` by the exact one, given the point of the
/// cast's core nearest to it.
void RefineContact(const Collider& c, const btCollisionObject* object, Vector3 core, RaycastHit& hit);

/// `core` is the half segment of a capsule (zero for a sphere) in world orientation. The
/// hits replace what `out` held, nearest first; a reused `out` makes the sweep allocate nothing.
void Sweep(const btConvexShape& shape, Vector3 from, Quaternion rotation, Vector3 core, Vector3 direction, float maxDistance,
           int layerMask, bool hitTriggers, bool all, const btCollisionObject* ignore, bool solidOnly, std::vector<RaycastHit>& out);

}  // namespace mavo
