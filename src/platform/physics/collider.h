#pragma once
// 3D colliders: the shapes that rays, sweeps, triggers and rigid bodies see.
//
// A collider joins the nearest rigid body at or above its object; without one it is static
// and follows its transform when that moves. Triggers report overlaps instead of blocking.
// A change of shape or setting takes effect at the next query or physics step.

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Rigidbody;
struct ColliderEntry;

/// Switched on and off like any behaviour; a disabled collider leaves the world (and its
/// touching pairs hear their exit).
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    /// The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box around the shape (empty while the collider is not in the world).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by the physics world.
    ColliderEntry* entry = nullptr;
    /// Marks the shape to be rebuilt at the next query or step.
    void MarkChanged();

private:
    bool isTrigger_ = false;
};

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { center_ = v; MarkChanged(); }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 v) { size_ = v; MarkChanged(); }

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { center_ = v; MarkChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float v) { radius_ = v; MarkChanged(); }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

/// A capsule along one local axis (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { center_ = v; MarkChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float v) { radius_ = v; MarkChanged(); }
    float height() const { return height_; }
    void SetHeight(float v) { height_ = v; MarkChanged(); }
    int direction() const { return direction_; }
    void SetDirection(int v) { direction_ = v < 0 || v > 2 ? 1 : v; MarkChanged(); }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

/// Triangles taken from a mesh. The drawing layer owns the mesh class, so the collider reads
/// positions and indices through a reader it installs; a plain list can be given directly.
class MeshCollider : public Collider {
public:
    using MeshReader = std::function<bool(const Object& mesh, std::vector<Vector3>& positions, std::vector<uint32_t>& indices)>;
    static void SetMeshReader(MeshReader reader);

    Object* sharedMesh() const { return sharedMesh_.Get(); }
    /// Reads the mesh's triangles at once; throws `ArgumentError` when no reader knows it.
    void SetSharedMesh(Ref<Object> mesh);
    /// Triangles as three indices each; throws `ArgumentError` on an index out of range.
    void SetTriangles(std::vector<Vector3> positions, std::vector<uint32_t> indices);
    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    /// A convex hull of the points instead of the triangles; only convex meshes move with a body.
    bool convex() const { return convex_; }
    void SetConvex(bool v) { convex_ = v; MarkChanged(); }

private:
    Ref<Object> sharedMesh_;
    std::vector<Vector3> positions_;
    std::vector<uint32_t> indices_;
    bool convex_ = false;
};

}  // namespace mavo
