#include "platform/physics/character_controller.h"

#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_queries.h"

namespace mavo {

namespace {

constexpr int kSlideIterations = 5;

// Pushes the capsule out of whatever solid it overlaps (after a teleport into a wall, say).
Vector3 Depenetrate(BulletWorld& world, btCollisionObject& self, Vector3 center) {
    struct Push final : btCollisionWorld::ContactResultCallback {
        BulletWorld& world;
        const btCollisionObject* self;
        btVector3 push{0, 0, 0};
        float deepest = 0;
        Push(BulletWorld& w, const btCollisionObject* s) : world(w), self(s) {}
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            float depth = -cp.getDistance();
            if (depth <= 1e-4f) return 0;
            bool selfIsA = a->getCollisionObject() == self;
            Collider* other = world.ColliderOf(selfIsA ? b->getCollisionObject() : a->getCollisionObject(), selfIsA ? indexB : indexA);
            if (!other || other->isTrigger()) return 0;
            if (auto* cc = dynamic_cast<CharacterController*>(other); cc && !cc->detectCollisions) return 0;
            btVector3 n = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            if (depth > deepest) {
                deepest = depth;
                push = n * depth;
            }
            return 0;
        }
    };
    for (int i = 0; i < 4; ++i) {
        self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        Push push(world, &self);
        world.world().contactTest(&self, push);
        if (push.deepest <= 0) break;
        center += FromBt(push.push);
    }
    return center;
}

}  // namespace

void CharacterController::WorldCapsule(Vector3& bottom, Vector3& top, float& radius) const {
    Transform& t = transform();
    Vector3 s = t.lossyScale();
    radius = std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.z));
    float h = std::max(std::fabs(height_ * s.y), 2 * radius);
    Vector3 c = t.position() + Vector3::Scale(center_, s);
    float half = h * 0.5f - radius;
    bottom = c - Vector3::up() * half;
    top = c + Vector3::up() * half;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    Transform& t = transform();
    if (motion.Magnitude() < minMoveDistance) return collisionFlags_;
    BulletWorld& world = BulletWorld::Get();
    world.Prepare();
    if (!entry || !entry->object) {
        // Not in the world (disabled): the move happens without collisions.
        t.SetPosition(t.position() + motion);
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    Vector3 bottom, top;
    float radius;
    WorldCapsule(bottom, top, radius);
    Vector3 start = (bottom + top) * 0.5f;
    Vector3 offset = start - t.position();
    float halfHeight = (top - bottom).Magnitude() * 0.5f + radius;
    const auto& shape = static_cast<const btConvexShape&>(*entry->shape);
    btCollisionObject& self = *entry->object;

    Vector3 pos = Depenetrate(world, self, start);
    float walkable = std::cos(slopeLimit * Mathf::Deg2Rad);
    CollisionFlags flags = CollisionFlags::None;
    Vector3 core = (top - bottom) * 0.5f;

    // Moves the capsule by `motion`, sliding along what it meets; returns how far it got.
    static std::vector<RaycastHit> hits;  // reused: moves allocate nothing
    auto slide = [&](Vector3 motion, bool settle) {
        Vector3 before = pos;
        Vector3 remaining = motion;
        for (int i = 0; i < kSlideIterations && remaining.SqrMagnitude() > 1e-12f; ++i) {
            float length = remaining.Magnitude();
            Vector3 dir = remaining / length;
            Sweep(shape, pos, Quaternion::identity(), core, dir, length + skinWidth, Physics::AllLayers, false, false, &self, true, hits);
            if (hits.empty()) {
                pos += remaining;
                break;
            }
            const RaycastHit& hit = hits.front();
            Vector3 n = hit.normal;
            // Stop where the gap along the normal is the skin width, so a grazing move along
            // the floor does not sink into it.
            float approach = std::max(-Vector3::Dot(dir, n), 0.05f);
            float travel = std::max(0.0f, std::min(length, hit.distance - skinWidth / approach));
            pos += dir * travel;
            bool ground = n.y > walkable;
            if (ground || hit.point.y < pos.y - halfHeight + radius * 0.5f) {
                flags = flags | CollisionFlags::Below;
            } else if (n.y < -0.5f || hit.point.y > pos.y + halfHeight - radius * 0.5f) {
                flags = flags | CollisionFlags::Above;
            } else {
                flags = flags | CollisionFlags::Sides;
            }
            Vector3 rest = dir * (length - travel);
            Vector3 along = rest - n * Vector3::Dot(rest, n);
            // Too steep to walk: slide along it, but never up it.
            if (!ground && along.y > 0 && rest.y <= 0) along.y = 0;
            // Coming down onto walkable ground ends the move there: no sliding down slopes.
            remaining = settle && ground ? Vector3() : along;
        }
        return pos - before;
    };

    // Up by the step height, across, then down again: small steps and walkable slopes are
    // climbed without losing speed, steeper ground blocks like a wall.
    Vector3 across(motion.x, 0, motion.z);
    bool walking = across.SqrMagnitude() > 1e-12f;
    float lift = walking ? std::max(stepOffset, 0.0f) : 0.0f;
    float raised = slide(Vector3(0, lift + std::max(motion.y, 0.0f), 0), false).y;
    if (walking) slide(across, false);
    float drop = std::min(raised, lift) - std::min(motion.y, 0.0f);
    if (drop > 0) slide(Vector3(0, -drop, 0), true);

    t.SetPosition(pos - offset);
    self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
    world.world().updateSingleAabb(&self);
    entry->version = t.WorldVersion();
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (pos - start) / dt : Vector3();
    collisionFlags_ = flags;
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::deltaTime();
    fallSpeed_ += Physics::gravity().y * dt;
    Move(Vector3(speed.x, 0, speed.z) * dt + Vector3(0, fallSpeed_ * dt, 0));
    if (isGrounded()) fallSpeed_ = 0;
    return isGrounded();
}

}  // namespace mavo
