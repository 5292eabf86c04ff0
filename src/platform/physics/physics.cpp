/*
 * Answers rays, sweeps and overlap tests against the Bullet world, and holds the gravity setting.
 * A query prepares the world, then runs Bullet with a collector that filters by layer and trigger
 * and keeps one entry per collider. Bullet's ray and sweep results are only approximate, so they
 * are corrected against the shape that was hit and ordered by distance. Several queries share one
 * scratch list, so they must stay on one thread and must not run inside each other.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/solid_shapes.h"

namespace mavo {

bool Physics::queriesHitTriggers = true;

namespace {

// Kept outside the world so that gravity can be read and set without creating one.
Vector3 g_gravity{0, -9.81f, 0};

// `UseGlobal` reads the switch at the moment of the query; of the other values only `Collide`
// includes triggers.
bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// Zero, negative and NaN distances become 0, which the casts take as nothing to do. Longer ones,
// infinity included, are cut to `kFar`, so that the end point can be computed.
float Reach(float maxDistance) {
    if (!(maxDistance > 0)) return 0;
    return std::min(maxDistance, Physics::kFar);
}

// Keeps the nearest hit per collider; a concave mesh reports several triangles.
void AddHit(std::vector<RaycastHit>& hits, RaycastHit hit) {
    // Hits at 3 and then 2 on the same collider leave one entry at 2. On a tie the earlier hit
    // stays.
    for (auto& h : hits) {
        if (h.collider == hit.collider) {
            if (hit.distance < h.distance) h = hit;
            return;
        }
    }
    hits.push_back(hit);
}

// Bullet skips what lies beyond `m_closestHitFraction`. For a single hit the collector lowers it
// with each accepted hit; with `all` it stays at 1, so that colliders behind the first are
// reported too. Even without `all` the list can hold several colliders, because farther ones may
// be reported first.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    BulletWorld& world;
    int mask;
    bool triggers;
    bool all;
    float length;
    std::vector<RaycastHit>& hits;

    RayCollector(BulletWorld& w, int m, bool t, bool a, float l, std::vector<RaycastHit>& out)
        : world(w), mask(m), triggers(t), all(a), length(l), hits(out) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet uses this field for the child of a compound shape as well as for a triangle; -1
        // means neither is known.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world.ColliderOf(r.m_collisionObject, child);
        // Returning the fraction unchanged keeps a collider that was filtered out from shortening
        // the ray.
        if (!c || !BulletWorld::Visible(*c, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.normal = FromBt(normal.normalized());
        // The fraction runs over the whole cast: 0.25 of a length of 40 is a distance of 10. The
        // point is left for `CastRay` to fill in.
        hit.distance = r.m_hitFraction * length;
        hit.collider = Handle<Collider>(c);
        AddHit(hits, hit);
        m_collisionObject = r.m_collisionObject;
        if (!all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

}  // namespace

// Replaces the point and normal of a sweep hit with exact ones and leaves the distance alone.
// `core` is the point on the cast's centre line nearest to the contact. Where nothing better is
// found, the hit keeps the values it came with.
void RefineContact(const Collider& c, const btCollisionObject* object, Vector3 core, RaycastHit& hit) {
    SolidShape shape;
    if (!SolidShapeOf(c, shape)) {
        // Triangles: a ray from the core against the hit object finds the face itself.
        Vector3 end = core - hit.normal * ((hit.point - core).Magnitude() + 0.1f);
        btCollisionWorld::ClosestRayResultCallback ray(ToBt(core), ToBt(end));
        btTransform from(btQuaternion::getIdentity(), ToBt(core)), to(btQuaternion::getIdentity(), ToBt(end));
        // Bullet's function takes a pointer to non-const.
        auto* o = const_cast<btCollisionObject*>(object);
        btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), ray);
        if (ray.hasHit()) {
            hit.point = FromBt(ray.m_hitPointWorld);
            hit.normal = FromBt(ray.m_hitNormalWorld.normalized());
        }
        return;
    }
    // The nearest surface point is the contact, and the normal runs from it to the core. For a box
    // with its top at y 1 and a core at y 1.5 above it, the point lies at y 1 and the normal is
    // up.
    Vector3 surface = NearestOnSolid(shape, core);
    Vector3 n = (core - surface).Normalized();
    if (n.SqrMagnitude() == 0) return;  // the core touches the shape: keep the sweep's answer
    hit.point = surface;
    hit.normal = n;
}

SweepCollector::SweepCollector(BulletWorld& w, int m, bool t, bool a, float l, const btCollisionObject* skip, std::vector<RaycastHit>& out)
    : world(w), mask(m), triggers(t), all(a), length(l), ignore(skip), hits(out) {}

// Bullet keeps the collision object in `m_clientObject`, so the ignored one drops out before any
// shape is tested. The base class still applies its filter groups.
bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
    if (proxy->m_clientObject == ignore) return false;
    return btCollisionWorld::ConvexResultCallback::needsCollision(proxy);
}

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = world.ColliderOf(r.m_hitCollisionObject, child);
    if (!c || !BulletWorld::Visible(*c, mask, triggers)) return m_closestHitFraction;
    // On top of the layer and trigger filter, a solid-only sweep passes over triggers and
    // colliders without an entry.
    if (solidOnly && (c->isTrigger() || c->entry == nullptr)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = FromBt(r.m_hitPointLocal);
    hit.normal = FromBt(normal.normalized());
    // The sweep's own point and normal are only approximate; the exact ones come from the
    // shape that was hit and the point of the cast's core nearest to the contact.
    Vector3 center = from + direction * (r.m_hitFraction * length);
    Vector3 a = center + coreA, ab = coreB - coreA;
    // Projects the contact onto the core segment and clamps it to the ends. For a core from y -1
    // to 1 and a contact at y 0.5, `t` is 1.5 * 2 / 4 = 0.75, which is y 0.5 again. A sphere's
    // core has no length; taking 0 avoids dividing by zero.
    float t = ab.SqrMagnitude() > 0 ? Mathf::Clamp01(Vector3::Dot(hit.point - a, ab) / ab.SqrMagnitude()) : 0;
    RefineContact(*c, r.m_hitCollisionObject, a + ab * t, hit);
    hit.distance = r.m_hitFraction * length;
    hit.collider = Handle<Collider>(c);
    AddHit(hits, hit);
    if (!all) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
}

// Moves a convex shape along `direction` and fills `out`, nearest first. `core` is half the
// shape's centre segment in world axes, already rotated, and zero for a sphere. The direction may
// have any length. With no direction or no distance the list comes back empty.
void Sweep(const btConvexShape& shape, Vector3 from, Quaternion rotation, Vector3 core, Vector3 direction, float maxDistance,
           int layerMask, bool hitTriggers, bool all, const btCollisionObject* ignore, bool solidOnly, std::vector<RaycastHit>& out) {
    out.clear();
    BulletWorld& world = BulletWorld::Get();
    world.Prepare();
    float length = Reach(maxDistance);
    Vector3 dir = direction.Normalized();
    if (length <= 0 || dir.SqrMagnitude() == 0) return;
    SweepCollector collector(world, layerMask, hitTriggers, all, length, ignore, out);
    collector.solidOnly = solidOnly;
    // The collector works out the contact from these four, so they must be set before the test
    // runs.
    collector.from = from;
    collector.direction = dir;
    collector.coreA = -core;
    collector.coreB = core;
    btTransform a(ToBt(rotation), ToBt(from));
    btTransform b(ToBt(rotation), ToBt(from + dir * length));
    world.world().convexSweepTest(&shape, a, b, collector);
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}

namespace {
// Queries run on the main thread one at a time; their hits go through one reused list.
std::vector<RaycastHit>& Scratch() {
    // Callers copy their result out, because the next query clears this list.
    static std::vector<RaycastHit> hits;
    return hits;
}
}  // namespace

Vector3 Physics::gravity() { return g_gravity; }

void Physics::SetGravity(Vector3 g) {
    g_gravity = g;
    // Does not create a world just to change its gravity.
    if (auto* world = BulletWorld::IfCreated()) {
        world->gravity = g;
        world->ApplyGravity();
    }
}

static void CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q, bool all,
                    std::vector<RaycastHit>& out) {
    out.clear();
    BulletWorld& world = BulletWorld::Get();
    world.Prepare();
    float length = Reach(maxDistance);
    Vector3 dir = direction.Normalized();
    if (length <= 0 || dir.SqrMagnitude() == 0) return;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector collector(world, layerMask, HitTriggers(q), all, length, out);
    world.world().rayTest(from, to, collector);
    // The collector left the points unset. Where `SettleOnSurface` returns false, the point is
    // taken along the ray at the hit's distance.
    for (auto& h : out) {
        // Bullet's convex ray test stops short of a solid by up to a hundredth; the solid's
        // own form puts the hit on its surface. Triangles are hit exactly already.
        if (!SettleOnSurface(*h.collider, origin, dir, 0, length, h)) h.point = origin + dir * h.distance;
    }
    // Sorted only after settling, since that can change the distances.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    auto& hits = Scratch();
    CastRay(origin, direction, maxDistance, layerMask, q, false, hits);
    // A miss resets `hit`, so nothing from an earlier call stays in it.
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    // Uses a list of its own, as it is handed to the caller.
    std::vector<RaycastHit> hits;
    CastRay(ray.origin, ray.direction, maxDistance, layerMask, q, true, hits);
    return hits;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
    // A zero or negative radius is raised to 1e-4. The settling below uses the shape's radius, so
    // both work with the same size.
    btSphereShape shape(std::max(radius, 1e-4f));
    auto& hits = Scratch();
    Sweep(shape, origin, Quaternion::identity(), Vector3(), direction, maxDistance, layerMask, HitTriggers(q), false, nullptr, false, hits);
    hit = hits.empty() ? RaycastHit{} : hits.front();
    // The sweep, like a ray, stops short of a solid; its surface gives the distance.
    if (!hits.empty()) SettleOnSurface(*hit.collider, origin, direction.Normalized(), shape.getRadius(), Reach(maxDistance), hit);
    return !hits.empty();
}

namespace {
// A capsule whose cap centres are p1 and p2: Bullet's capsules stand along y, so it is turned.
struct CapsuleSweep {
    // Bullet's capsule height runs between the cap centres, without the caps. For caps at y 0 and
    // y 2 with radius 0.5 the height is 2, `center` is at y 1 and `half` is (0, 1, 0), while the
    // whole capsule is 3 tall.
    btCapsuleShape shape;
    Vector3 center, half;
    Quaternion rotation;
    CapsuleSweep(Vector3 p1, Vector3 p2, float radius)
        : shape(std::max(radius, 1e-4f), (p2 - p1).Magnitude()), center((p1 + p2) * 0.5f), half((p2 - p1) * 0.5f) {
        float length = (p2 - p1).Magnitude();
        // Caps that nearly coincide give no direction to turn to, and dividing by their distance
        // would go wrong, so the shape stays upright.
        rotation = length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), (p2 - p1) / length) : Quaternion::identity();
    }
};

void CapsuleHits(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction q, bool all, std::vector<RaycastHit>& out) {
    CapsuleSweep c(p1, p2, radius);
    Sweep(c.shape, c.center, c.rotation, c.half, direction, maxDistance, layerMask, HitTriggers(q), all, nullptr, false, out);
    // The sweep stops short of a solid, by up to a hundredth; its surface gives the distance.
    for (RaycastHit& hit : out) {
        if (Collider* collider = hit.collider.Get())
            SettleCapsuleOnSurface(*collider, p1, p2, direction.Normalized(), c.shape.getRadius(), Reach(maxDistance), hit);
    }
    // `Sweep` has sorted already, but settling can change distances and with them the order.
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}
}  // namespace

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                          int layerMask, QueryTriggerInteraction q) {
    auto& hits = Scratch();
    CapsuleHits(point1, point2, radius, direction, maxDistance, layerMask, q, false, hits);
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

std::vector<RaycastHit> Physics::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance,
                                                int layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    CapsuleHits(point1, point2, radius, direction, maxDistance, layerMask, q, true, hits);
    return hits;
}

int Physics::CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction, std::span<RaycastHit> results,
                                 float maxDistance, int layerMask, QueryTriggerInteraction q) {
    auto& hits = Scratch();
    CapsuleHits(point1, point2, radius, direction, maxDistance, layerMask, q, true, hits);
    // All hits are gathered and sorted first, so a span too small for them gets the nearest ones:
    // five hits into room for three returns 3. The rest of `results` is left alone.
    size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

namespace {
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    BulletWorld& world;
    const btCollisionObject* probe;
    int mask;
    bool triggers;
    std::vector<Collider*> found;
    OverlapCollector(BulletWorld& w, const btCollisionObject* p, int m, bool t) : world(w), probe(p), mask(m), triggers(t) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports pairs that are merely close. A positive distance is a gap and does
        // not count; touching at 0 does.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side, so the object and its child index are both
        // taken from the opposite one.
        bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = world.ColliderOf(other, probeIsA ? indexB : indexA);
        // One collider can report many contact points, but is listed once.
        if (c && BulletWorld::Visible(*c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};
}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction q) {
    BulletWorld& world = BulletWorld::Get();
    world.Prepare();
    btSphereShape shape(std::max(radius, 1e-4f));
    // The probe is never added to the world. It and its shape need to live only until
    // `contactTest` returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCollector collector(world, &probe, layerMask, HitTriggers(q));
    world.world().contactTest(&probe, collector);
    // A member is not moved by a plain return, so `std::move` avoids copying the list.
    return std::move(collector.found);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction q) {
    // Gathers all overlaps before it answers, so it costs as much as `OverlapSphere`.
    return !OverlapSphere(position, radius, layerMask, q).empty();
}

// Runs the same preparation that the queries start with.
void Physics::SyncTransforms() { BulletWorld::Get().Prepare(); }

void Physics::Simulate(float step) {
    BulletWorld& world = BulletWorld::Get();
    world.Step(step);
    // Contacts are delivered once the step has returned, not in the middle of it.
    world.DeliverContacts();
}

}  // namespace mavo
