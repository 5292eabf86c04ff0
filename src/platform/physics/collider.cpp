/*
 * Ties 3D colliders to the Bullet world: enabling attaches, disabling or destroying detaches, and
 * a setter only flags the change for the world to pick up later. `entry` is the link between the
 * two sides, and each attach, detach or change call tests it first. Mesh colliders add triangle
 * data, which is checked before it replaces the old.
 */
#include "platform/physics/collider.h"

#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/rigidbody.h"

namespace mavo {

namespace {
// Built on the first call, so a reader can be installed from another file's static initialisation.
MeshCollider::MeshReader& Reader() {
    static MeshCollider::MeshReader reader;
    return reader;
}
}  // namespace

Collider::~Collider() {
    if (entry) {
        if (auto* world = BulletWorld::IfCreated()) world->Detach(*this, true);
    }
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    MarkChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    SceneObject* object = SceneObjectOrNull();
    return object ? object->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::MarkChanged() {
    if (entry) {
        if (auto* world = BulletWorld::IfCreated()) world->Changed(*this);
    }
}

void Collider::OnEnable() {
    if (!entry) BulletWorld::Get().Attach(*this);
}

void Collider::OnDisable() {
    if (entry) {
        if (auto* world = BulletWorld::IfCreated()) world->Detach(*this);
    }
}

void Collider::OnDestroy() { OnDisable(); }

Bounds Collider::bounds() const {
    if (!entry) return {};
    if (auto* world = BulletWorld::IfCreated()) world->Prepare();
    btVector3 lo, hi;
    if (entry->object) {
        entry->shape->getAabb(entry->object->getWorldTransform(), lo, hi);
    } else if (entry->body && entry->body->body && entry->childIndex >= 0) {
        // A collider on a body is a child of its compound shape, so the two transforms are
        // multiplied: an unrotated body at x = 10 with a child at x = 2 puts the shape at x = 12.
        btTransform child = entry->body->body->getWorldTransform() * entry->body->compound->getChildTransform(entry->childIndex);
        entry->shape->getAabb(child, lo, hi);
    } else {
        return {};
    }
    Vector3 a = FromBt(lo), b = FromBt(hi);
    return Bounds((a + b) * 0.5f, b - a);
}

void MeshCollider::SetMeshReader(MeshReader reader) { Reader() = std::move(reader); }

void MeshCollider::SetSharedMesh(Ref<Object> mesh) {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    if (mesh) {
        // Calling an empty `std::function` would throw its own exception, so a missing reader is
        // tested first.
        if (!Reader() || !Reader()(*mesh, positions, indices)) {
            throw ArgumentError(mesh->Describe() + " cannot be read as a collision mesh");
        }
    }
    // A null mesh arrives here with empty lists and clears the triangles. This call may throw, so
    // `sharedMesh_` is set after it and still matches the old triangles on failure.
    SetTriangles(std::move(positions), std::move(indices));
    sharedMesh_ = std::move(mesh);
}

void MeshCollider::SetTriangles(std::vector<Vector3> positions, std::vector<uint32_t> indices) {
    // All indices are checked before either list is moved in: with 4 vertices, 3 passes and 4
    // throws.
    for (uint32_t i : indices) {
        if (i >= positions.size()) {
            throw ArgumentError("mesh index " + std::to_string(i) + " is out of range (" + std::to_string(positions.size()) + " vertices)");
        }
    }
    positions_ = std::move(positions);
    indices_ = std::move(indices);
    MarkChanged();
}

}  // namespace mavo
