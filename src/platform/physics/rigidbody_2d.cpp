/*
 * Puts a component's settings, velocities and forces onto its Box2D body and reads the motion
 * back. Setters keep the value and report it through Changed, while velocity and force calls fetch
 * the body through Live and use the pending value, or do nothing, without one. Angular velocities
 * and target angles are degrees on the component's side and radians in Box2D, so they are
 * converted where they cross. The pending velocities carry the motion over a disable and enable.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/engine/scene_object.h"
#include "platform/physics/box2d_world.h"

namespace mavo {

namespace {
// Looks the world up without creating it and leaves finding the body to LiveBody; callers must
// handle null.
b2Body* Live(const Rigidbody2D& rb) {
    auto* world = Box2DWorld::IfCreated();
    return world ? world->LiveBody(rb) : nullptr;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (entry) {
        if (auto* world = Box2DWorld::IfCreated()) world->Detach(*this);
    }
}

void Rigidbody2D::OnEnable() {
    if (!entry) Box2DWorld::Get().Attach(*this);
    if (b2Body* body = Live(*this)) {
        body->SetLinearVelocity(b2Vec2(pendingVelocity_.x, pendingVelocity_.y));
        // The pending value is in degrees per second: 180 becomes about 3.14 radians per second.
        body->SetAngularVelocity(pendingAngular_ * Mathf::Deg2Rad);
    }
}

void Rigidbody2D::OnDisable() {
    if (!entry) return;
    if (b2Body* body = entry->body) {
        pendingVelocity_ = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
        // Turned back into degrees to match what OnEnable and the getter expect of the pending
        // value.
        pendingAngular_ = body->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    if (auto* world = Box2DWorld::IfCreated()) world->Detach(*this);
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

void Rigidbody2D::Changed() {
    if (entry) {
        if (auto* world = Box2DWorld::IfCreated()) world->Changed(*this);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D v) {
    bodyType_ = v;
    Changed();
}
void Rigidbody2D::SetMass(float v) {
    // NaN, zero and negative values all end at the floor of 1e-4, so the mass stays positive.
    mass_ = v > 1e-4f ? v : 1e-4f;
    Changed();
}
void Rigidbody2D::SetGravityScale(float v) {
    gravityScale_ = v;
    Changed();
}
void Rigidbody2D::SetDrag(float v) {
    drag_ = v < 0 ? 0 : v;
    Changed();
}
void Rigidbody2D::SetAngularDrag(float v) {
    angularDrag_ = v < 0 ? 0 : v;
    Changed();
}
void Rigidbody2D::SetConstraints(RigidbodyConstraints2D v) {
    constraints_ = v;
    Changed();
}
void Rigidbody2D::SetFreezeRotation(bool v) {
    // Clears the rotation flag first and sets it again only if asked, so frozen position axes keep
    // their state either way.
    int c = static_cast<int>(constraints_) & ~static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    if (v) c |= static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints2D>(c));
}
void Rigidbody2D::SetSimulated(bool v) {
    simulated_ = v;
    Changed();
}

Vector2 Rigidbody2D::velocity() const {
    b2Body* body = Live(*this);
    return body ? Vector2(body->GetLinearVelocity().x, body->GetLinearVelocity().y) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    pendingVelocity_ = v;
    // Box2D itself wakes a body that is given a non-zero velocity, so no wake call follows as in
    // the 3D class.
    if (b2Body* body = Live(*this)) body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    b2Body* body = Live(*this);
    return body ? body->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float v) {
    pendingAngular_ = v;
    if (b2Body* body = Live(*this)) body->SetAngularVelocity(v * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    Vector3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return transform().eulerAngles().z; }

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = Live(*this);
    if (!body || body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    } else {
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    b2Body* body = Live(*this);
    if (!body || body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        // Applied away from the centre of mass, the push also turns the body.
        body->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(position.x, position.y), true);
    } else {
        body->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(position.x, position.y), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = Live(*this);
    if (!body || body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyAngularImpulse(torque, true);
    } else {
        body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!entry) {
        Vector3 p = transform().position();
        // The object's depth is kept, since the 2D target has no z.
        transform().SetPosition({position.x, position.y, p.z});
        return;
    }
    entry->hasMove = true;
    entry->movePosition = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!entry) {
        Vector3 e = transform().eulerAngles();
        transform().SetRotation(Quaternion::Euler(e.x, e.y, degrees));
        return;
    }
    entry->hasRotate = true;
    // 90 degrees is stored as about 1.571 radians.
    entry->moveRotation = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = Live(*this)) body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities and gathered forces of a body put to sleep, so waking it
    // does not resume the motion.
    if (b2Body* body = Live(*this)) body->SetAwake(false);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* body = Live(*this);
    // False without a live body, so IsSleeping, its negation, is true then.
    return body && body->IsAwake();
}

}  // namespace mavo
