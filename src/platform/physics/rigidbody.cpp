/*
 * Connects the 3D body component to its Bullet body, which an entry of the shared world holds.
 * Setters store a value in the component and report it through Changed; calls that need the body
 * go through Live, which first lets the world take pending changes over. The motion is read from
 * the Bullet body while there is one and from the pending velocities otherwise, so disabling saves
 * it and enabling puts it back.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/bullet_world.h"

namespace mavo {

namespace {
// The live body, after taking over pending changes; null while the body is not in the world.
btRigidBody* Live(const Rigidbody& rb) {
    if (!rb.entry) return nullptr;
    // A changed entry, or one still without a body, is left to Prepare first. The entry is tested
    // again below because it is not assumed to come through that call with a body.
    if (rb.entry->dirty || !rb.entry->body) {
        if (auto* world = BulletWorld::IfCreated()) world->Prepare();
    }
    return rb.entry && rb.entry->body ? rb.entry->body.get() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (entry) {
        // IfCreated rather than Get, so that destroying a body never creates a world.
        if (auto* world = BulletWorld::IfCreated()) world->Detach(*this);
    }
}

void Rigidbody::OnEnable() {
    if (!entry) BulletWorld::Get().Attach(*this);
    if (btRigidBody* body = Live(*this)) {
        body->setLinearVelocity(ToBt(pendingVelocity_));
        body->setAngularVelocity(ToBt(pendingAngular_));
    }
}

void Rigidbody::OnDisable() {
    if (!entry) return;
    if (btRigidBody* body = entry->body.get()) {
        // Saved before Detach so that OnEnable can restore the motion: a body disabled while
        // moving at (3, 0, 0) resumes with that velocity.
        pendingVelocity_ = FromBt(body->getLinearVelocity());
        pendingAngular_ = FromBt(body->getAngularVelocity());
    }
    if (auto* world = BulletWorld::IfCreated()) world->Detach(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::Changed() {
    if (entry) {
        if (auto* world = BulletWorld::IfCreated()) world->Changed(*this);
    }
}

void Rigidbody::SetMass(float v) {
    // Written so that NaN fails the test as well: it ends at the floor of 1e-7, as 0 and -5 do.
    mass_ = v > 1e-7f ? v : 1e-7f;
    Changed();
}
void Rigidbody::SetUseGravity(bool v) {
    useGravity_ = v;
    Changed();
}
void Rigidbody::SetIsKinematic(bool v) {
    isKinematic_ = v;
    Changed();
}
void Rigidbody::SetDrag(float v) {
    drag_ = v < 0 ? 0 : v;
    Changed();
}
void Rigidbody::SetAngularDrag(float v) {
    angularDrag_ = v < 0 ? 0 : v;
    Changed();
}
void Rigidbody::SetConstraints(RigidbodyConstraints v) {
    constraints_ = v;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* body = Live(*this);
    return body ? FromBt(body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    pendingVelocity_ = v;
    if (btRigidBody* body = Live(*this)) {
        body->setLinearVelocity(ToBt(v));
        // Bullet does not move sleeping bodies, so without this the new velocity would wait until
        // something else woke the body.
        body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* body = Live(*this);
    return body ? FromBt(body->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::SetAngularVelocity(Vector3 v) {
    pendingAngular_ = v;
    if (btRigidBody* body = Live(*this)) {
        body->setAngularVelocity(ToBt(v));
        body->activate(true);
    }
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* body = Live(*this);
    if (!body || isKinematic_) return;
    body->activate(true);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(ToBt(force)); break;
        // Mass 2 and acceleration 3 give a force of 6, which Bullet divides by the mass again.
        case ForceMode::Acceleration: body->applyCentralForce(ToBt(force * mass_)); break;
        case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + ToBt(force)); break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* body = Live(*this);
    if (!body || isKinematic_) return;
    body->activate(true);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration: body->applyTorque(ToBt(torque * mass_)); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque)); break;
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    if (!entry) {
        transform().SetPosition(position);
        return;
    }
    // Nothing moves yet: the entry keeps the target for the world's next step, and a second call
    // before then replaces the first.
    entry->hasMove = true;
    entry->movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!entry) {
        transform().SetRotation(rotation);
        return;
    }
    entry->hasRotate = true;
    entry->moveRotation = rotation;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Live(*this)) body->activate(true);
}

void Rigidbody::Sleep() {
    if (btRigidBody* body = Live(*this); body && !isKinematic_) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = Live(*this);
    // A component without a live body counts as not sleeping.
    return body && !body->isActive();
}

}  // namespace mavo
