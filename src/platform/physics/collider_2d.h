#pragma once
// 2D colliders. A collider joins the nearest 2D rigid body at or above its object (a child
// collider moves with its ancestor's body); without one it is static and follows its
// transform. Shapes are taken in the object's space, scale included, so a mirrored object
// has a mirrored shape. Triggers meet triggers too.

#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Rigidbody2D;
struct Collider2DEntry;

/// Surface settings shared by colliders (and bodies, for colliders that have none).
class PhysicsMaterial2D final : public Object {
public:
    float friction = 0.4f;
    float bounciness = 0;
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool v);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 v);
    /// Friction and bounciness; null takes the body's, else the defaults.
    const Ref<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(Ref<PhysicsMaterial2D> m);
    /// The body this collider moves with, or null.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space box around the shape (z 0 size); empty while not in the world.
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The outline in the object's own space: closed paths (a circle gives none).
    virtual std::vector<std::vector<Vector2>> LocalPaths() const = 0;

    // Used by the 2D world.
    Collider2DEntry* entry = nullptr;
    void MarkChanged();

private:
    bool isTrigger_ = false;
    Vector2 offset_;
    Ref<PhysicsMaterial2D> sharedMaterial_;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 v);
    std::vector<std::vector<Vector2>> LocalPaths() const override;

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float v);
    std::vector<std::vector<Vector2>> LocalPaths() const override { return {}; }

private:
    float radius_ = 0.5f;
};

/// Any number of closed paths, concave or not; a path inside another is a hole.
class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    /// Growing adds empty paths, shrinking drops the last ones.
    void SetPathCount(int count);
    /// Throws `ArgumentError` for an index outside the paths.
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    /// The first path.
    std::vector<Vector2> points() const { return paths_.empty() ? std::vector<Vector2>{} : paths_[0]; }
    void SetPoints(std::vector<Vector2> points);
    int GetTotalPointCount() const;
    std::vector<std::vector<Vector2>> LocalPaths() const override;

private:
    // A new collider starts as a unit square.
    std::vector<std::vector<Vector2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace mavo
