/*
 * Answers ray, point and circle queries against the shared Box2D world and steps it outside the
 * frame loop. Each query calls Prepare before it looks, then maps the Box2D fixtures it meets to
 * colliders with ColliderOf and keeps those that Visible accepts for the layer mask and the
 * trigger setting. A collider may own several fixtures, so the paths that build lists merge by
 * collider. Raycast and RaycastAll share Cast, and ForFixturesAt serves both the point queries and
 * Cast's search around the ray's start.
 */
#include "platform/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/physics/box2d_world.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {

bool Physics2D::queriesHitTriggers = true;
bool Physics2D::queriesStartInColliders = true;

namespace {

Vector2 g_gravity{0, -9.81f};

// Fixtures whose shape contains the point, in the order the broadphase gives them.
template <class F>
void ForFixturesAt(b2World& world, b2Vec2 point, F&& visit) {
    // The visitor's result goes back to Box2D: true moves on to the next fixture, false ends the
    // query. Edge and chain shapes contain no point in Box2D, so they never reach the visitor.
    struct Query final : b2QueryCallback {
        b2Vec2 point;
        F* visit;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->TestPoint(point)) return (*visit)(fixture);
            return true;
        }
    } query;
    query.point = point;
    query.visit = &visit;
    // The broadphase takes a box, so the point becomes a square 0.0002 wide. It only picks
    // candidates; TestPoint decides.
    b2AABB box;
    box.lowerBound = point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = point + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&query, box);
}

// Keeps at most one hit per collider, the nearest. With 5 stored, a hit at 3 replaces it in place
// and one at 7 is dropped.
void AddHit(std::vector<RaycastHit2D>& hits, const RaycastHit2D& hit) {
    for (auto& h : hits) {
        if (h.collider == hit.collider) {
            if (hit.distance < h.distance) h = hit;
            return;
        }
    }
    hits.push_back(hit);
}

std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, int layerMask, bool all) {
    Box2DWorld& world = Box2DWorld::Get();
    world.Prepare();
    Vector2 dir = direction.Normalized();
    float length = std::min(distance, Physics2D::kFar);
    std::vector<RaycastHit2D> hits;
    // A NaN distance comes through std::min unchanged and fails `length >= 0`, which is why the
    // test is negated; negative lengths stop here too.
    if (dir.SqrMagnitude() == 0 || !(length >= 0)) return hits;
    bool triggers = Physics2D::queriesHitTriggers;
    // Box2D's ray cast does not report a circle or polygon that the ray starts in, so a point test
    // finds those. Their distance and fraction stay 0, and the reversed direction stands in for a
    // surface normal.
    if (Physics2D::queriesStartInColliders) {
        ForFixturesAt(world.world(), b2Vec2(origin.x, origin.y), [&](b2Fixture* f) {
            Collider2D* c = Box2DWorld::ColliderOf(f);
            if (!c || !Box2DWorld::Visible(*c, layerMask, triggers)) return true;
            RaycastHit2D hit;
            hit.point = origin;
            hit.normal = -dir;
            hit.collider = Handle<Collider2D>(c);
            AddHit(hits, hit);
            // When only the nearest is wanted, the first visible collider ends the search, as
            // nothing can be nearer than 0.
            return all;
        });
        if (!all && !hits.empty()) return hits;
    }
    // A length of 0 can still hit colliders around the origin, but Box2D's ray needs two distinct
    // ends.
    if (length <= 0) return hits;
    struct RayQuery final : b2RayCastCallback {
        std::vector<RaycastHit2D>* hits;
        int mask;
        bool triggers, all;
        float length;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = Box2DWorld::ColliderOf(f);
            if (!c || !Box2DWorld::Visible(*c, mask, triggers)) return -1;  // skip, go on
            RaycastHit2D hit;
            hit.point = {point.x, point.y};
            hit.normal = {normal.x, normal.y};
            hit.fraction = fraction;
            // Box2D reports a share of the segment: 0.25 on a length of 20 is a distance of 5.
            hit.distance = fraction * length;
            hit.collider = Handle<Collider2D>(c);
            if (all) {
                AddHit(*hits, hit);
                // Returning 1 leaves the ray at full length, so farther colliders are still
                // reported.
                return 1;
            }
            hits->assign(1, hit);
            return fraction;  // only nearer hits from here on
        }
    } query;
    std::vector<RaycastHit2D> found;
    query.hits = &found;
    query.mask = layerMask;
    query.triggers = triggers;
    query.all = all;
    query.length = length;
    b2Vec2 from(origin.x, origin.y);
    b2Vec2 to(origin.x + dir.x * length, origin.y + dir.y * length);
    world.world().RayCast(&query, from, to);
    // A collider that already holds the start keeps its distance of 0, even if the ray meets
    // another of its fixtures farther on.
    for (auto& h : found) AddHit(hits, h);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace

Vector2 Physics2D::gravity() { return g_gravity; }
void Physics2D::SetGravity(Vector2 g) { g_gravity = g; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = Cast(origin, direction, distance, layerMask, false);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Cast(origin, direction, distance, layerMask, true);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    Box2DWorld& world = Box2DWorld::Get();
    world.Prepare();
    std::vector<Collider2D*> found;
    ForFixturesAt(world.world(), b2Vec2(point.x, point.y), [&](b2Fixture* f) {
        Collider2D* c = Box2DWorld::ColliderOf(f);
        // The search through `found` lists a collider once even when several of its fixtures
        // contain the point.
        if (c && Box2DWorld::Visible(*c, layerMask, queriesHitTriggers) && std::find(found.begin(), found.end(), c) == found.end()) {
            found.push_back(c);
        }
        return true;
    });
    return found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto found = OverlapPointAll(point, layerMask);
    return found.empty() ? nullptr : found.front();
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    Box2DWorld& world = Box2DWorld::Get();
    world.Prepare();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 1e-4f);
    b2Transform at(b2Vec2(point.x, point.y), b2Rot(0));
    struct Query final : b2QueryCallback {
        const b2CircleShape* circle;
        b2Transform at;
        int mask;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = Box2DWorld::ColliderOf(f);
            if (!c || !Box2DWorld::Visible(*c, mask, Physics2D::queriesHitTriggers)) return true;
            // A chain shape has one child per segment, and b2TestOverlap compares one child at a
            // time.
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                if (b2TestOverlap(circle, 0, f->GetShape(), child, at, f->GetBody()->GetTransform())) {
                    // Stops at the first overlap in broadphase order, which need not be the
                    // collider nearest to the centre.
                    found = c;
                    return false;
                }
            }
            return true;
        }
    } query;
    query.circle = &circle;
    query.at = at;
    query.mask = layerMask;
    b2AABB box;
    box.lowerBound = b2Vec2(point.x - circle.m_radius, point.y - circle.m_radius);
    box.upperBound = b2Vec2(point.x + circle.m_radius, point.y + circle.m_radius);
    world.world().QueryAABB(&query, box);
    return query.found;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    Box2DWorld& world = Box2DWorld::Get();
    world.Prepare();
    RaycastHit2D best;
    float bestT = std::min(distance, kFar);
    // A ray parallel to the colliders' planes crosses none of them, and the division by
    // direction.z below needs a value away from zero.
    if (std::fabs(ray.direction.z) < 1e-6f) return best;
    // Each body's colliders lie in the plane of their own object.
    for (b2Body* body = world.world().GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = Box2DWorld::ColliderOf(f);
            if (!c || !Box2DWorld::Visible(*c, layerMask, queriesHitTriggers)) continue;
            // From z -10 with direction.z 1, a collider at z 0 gives t = 10. `bestT` starts as the
            // range limit and shrinks with each hit, so farther planes are passed over before the
            // point test.
            float t = (c->transform().position().z - ray.origin.z) / ray.direction.z;
            if (t < 0 || t > bestT) continue;
            Vector3 p = ray.GetPoint(t);
            if (!f->TestPoint(b2Vec2(p.x, p.y))) continue;
            bestT = t;
            best.point = {p.x, p.y};
            // This is the ray's direction flattened to the plane and reversed, not the normal of
            // the collider's outline.
            best.normal = Vector2(-ray.direction.x, -ray.direction.y).Normalized();
            best.distance = t;
            // A range of 0 can still hit at t = 0; the test avoids dividing 0 by 0.
            best.fraction = distance > 0 ? t / std::min(distance, kFar) : 0;
            best.collider = Handle<Collider2D>(c);
        }
    }
    return best;
}

void Physics2D::SyncTransforms() { Box2DWorld::Get().Prepare(); }

void Physics2D::Simulate(float step) {
    Box2DWorld& world = Box2DWorld::Get();
    world.Step(step);
    world.DeliverContacts();
}

}  // namespace mavo
