#pragma once
// 2D joints: a body held to another body, or to a fixed point of the world, the way level
// templates hang things on pins and ropes. A joint sits on the object of its own body.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Rigidbody2D;
struct Joint2DEntry;

class Joint2D : public Behaviour {
public:
    ~Joint2D() override;

    /// The body on this joint's object.
    Rigidbody2D* attachedRigidbody() const;
    /// The other body; null holds the joint to the world.
    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    /// Where the joint sits, in this object's space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 v);
    /// Where it sits on the other body (in its object's space), or in the world without one.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 v);
    /// Takes the connected anchor from where the anchor is when the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConnected_; }
    void SetAutoConfigureConnectedAnchor(bool v);
    /// Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool v);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by the 2D world.
    Joint2DEntry* entry = nullptr;
    void MarkChanged();

private:
    Handle<Rigidbody2D> connectedBody_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConnected_ = true;
    bool enableCollision_ = false;
};

/// Turns freely (or within limits, in degrees) about its anchor.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool v);
    float lowerAngle() const { return lower_; }
    float upperAngle() const { return upper_; }
    void SetLimits(float lowerDegrees, float upperDegrees);
    /// Degrees the bodies have turned against each other since the joint was made.
    float jointAngle() const;

private:
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 359;
};

/// Keeps the anchors at a distance (at most that far with `maxDistanceOnly`, like a rope).
class DistanceJoint2D : public Joint2D {
public:
    float distance() const { return distance_; }
    void SetDistance(float v);
    /// Takes the distance from where the anchors are when the joint is made.
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool v);
    bool maxDistanceOnly() const { return maxOnly_; }
    void SetMaxDistanceOnly(bool v);

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxOnly_ = false;
};

}  // namespace mavo
