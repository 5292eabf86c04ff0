/*
 * Manages the life of 2D joints in the Box2D world and holds their settings. Enabling attaches the
 * joint and disabling or destroying detaches it, while setters store values and mark the entry
 * changed. Values that the world can work out itself are stored without marking while their
 * automatic mode is on.
 */
#include "platform/physics/joint_2d.h"

#include "platform/engine/scene_object.h"
#include "platform/physics/box2d_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {

Joint2D::~Joint2D() {
    if (entry) {
        if (auto* world = Box2DWorld::IfCreated()) world->Detach(*this);
    }
}

// Looks only on the joint's own object, whereas a 2D collider also searches the parents.
Rigidbody2D* Joint2D::attachedRigidbody() const {
    SceneObject* object = SceneObjectOrNull();
    return object ? object->GetComponent<Rigidbody2D>() : nullptr;
}

void Joint2D::OnEnable() {
    if (!entry) Box2DWorld::Get().Attach(*this);
}

void Joint2D::OnDisable() {
    if (entry) {
        if (auto* world = Box2DWorld::IfCreated()) world->Detach(*this);
    }
}

void Joint2D::OnDestroy() { OnDisable(); }

void Joint2D::MarkChanged() {
    if (entry) {
        if (auto* world = Box2DWorld::IfCreated()) world->Changed(*this);
    }
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = Handle<Rigidbody2D>(body);
    MarkChanged();
}
void Joint2D::SetAnchor(Vector2 v) {
    anchor_ = v;
    MarkChanged();
}
void Joint2D::SetConnectedAnchor(Vector2 v) {
    // Also written back by the world when it configures the anchor itself.
    if (connectedAnchor_ == v) return;
    connectedAnchor_ = v;
    // In automatic mode the world writes this value, and marking here would flag the joint as
    // changed by the world's own update.
    if (!autoConnected_) MarkChanged();
}
void Joint2D::SetAutoConfigureConnectedAnchor(bool v) {
    autoConnected_ = v;
    MarkChanged();
}
void Joint2D::SetEnableCollision(bool v) {
    enableCollision_ = v;
    MarkChanged();
}

void HingeJoint2D::SetUseLimits(bool v) {
    useLimits_ = v;
    MarkChanged();
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    // Accepts the limits in either order: (30, -10) is stored as -10 to 30.
    lower_ = std::min(lowerDegrees, upperDegrees);
    upper_ = std::max(lowerDegrees, upperDegrees);
    MarkChanged();
}

float HingeJoint2D::jointAngle() const {
    // An entry can exist before its Box2D joint is made; the angle reads 0 until then.
    if (!entry || !entry->made) return 0;
    return static_cast<b2RevoluteJoint*>(entry->made)->GetJointAngle() * Mathf::Rad2Deg;
}

void DistanceJoint2D::SetDistance(float v) {
    if (distance_ == v) return;
    distance_ = v;
    // With automatic distance on, the value is stored but does not flag the joint.
    if (!autoDistance_) MarkChanged();
}
void DistanceJoint2D::SetAutoConfigureDistance(bool v) {
    autoDistance_ = v;
    MarkChanged();
}
void DistanceJoint2D::SetMaxDistanceOnly(bool v) {
    maxOnly_ = v;
    MarkChanged();
}

}  // namespace mavo
