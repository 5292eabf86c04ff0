/*
 * Keeps 2D colliders in step with the Box2D world and supplies the outlines of box and polygon
 * shapes. Setters store a value and mark the entry changed; queries call `Prepare` first, so that
 * they read fixtures with pending changes applied. Without an entry, marking does nothing and
 * queries report an empty box or no overlap.
 */
#include "platform/physics/collider_2d.h"

#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/physics/box2d_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {

Collider2D::~Collider2D() {
    if (entry) {
        if (auto* world = Box2DWorld::IfCreated()) world->Detach(*this);
    }
}

void Collider2D::OnEnable() {
    if (!entry) Box2DWorld::Get().Attach(*this);
}

void Collider2D::OnDisable() {
    if (entry) {
        if (auto* world = Box2DWorld::IfCreated()) world->Detach(*this);
    }
}

void Collider2D::OnDestroy() { OnDisable(); }

void Collider2D::MarkChanged() {
    if (entry) {
        if (auto* world = Box2DWorld::IfCreated()) world->Changed(*this);
    }
}

void Collider2D::SetIsTrigger(bool v) {
    if (isTrigger_ == v) return;
    isTrigger_ = v;
    MarkChanged();
}

void Collider2D::SetOffset(Vector2 v) {
    if (offset_ == v) return;
    offset_ = v;
    MarkChanged();
}

// There is no equality test here, unlike in the offset and trigger setters: a material's fields
// can be edited without telling its colliders, and assigning the same material again still marks
// this one.
void Collider2D::SetSharedMaterial(Ref<PhysicsMaterial2D> m) {
    sharedMaterial_ = std::move(m);
    MarkChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    SceneObject* object = SceneObjectOrNull();
    return object ? object->GetComponentInParent<Rigidbody2D>() : nullptr;
}

Bounds Collider2D::bounds() const {
    if (!entry) return {};
    Box2DWorld::Get().Prepare();
    // `Prepare` runs between the two tests of `entry`, so the first result is not relied on after
    // it. With no fixtures the loop below would leave `box` unset.
    if (!entry || entry->fixtures.empty()) return {};
    b2AABB box;
    bool first = true;
    // One collider may own several fixtures and a shape may have several children, so the result
    // is the union of their boxes. The first piece is copied, not combined, because a new `b2AABB`
    // holds no defined values.
    for (b2Fixture* f : entry->fixtures) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB piece;
            f->GetShape()->ComputeAABB(&piece, entry->body->GetTransform(), child);
            if (first) {
                box = piece;
                first = false;
            } else {
                box.Combine(piece);
            }
        }
    }
    // Both corners take the object's z, which gives the box zero depth there.
    Vector3 lo(box.lowerBound.x, box.lowerBound.y, transform().position().z);
    Vector3 hi(box.upperBound.x, box.upperBound.y, transform().position().z);
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!entry) return false;
    Box2DWorld::Get().Prepare();
    if (!entry) return false;
    // The fixtures together form the shape, so one that contains the point is enough.
    for (b2Fixture* f : entry->fixtures) {
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    }
    return false;
}

void BoxCollider2D::SetSize(Vector2 v) {
    if (size_ == v) return;
    size_ = v;
    MarkChanged();
}

std::vector<std::vector<Vector2>> BoxCollider2D::LocalPaths() const {
    // Absolute values keep the corners counter-clockwise when one side is negative: size (2, -4)
    // gives x = 1, y = 2 and runs (-1, -2), (1, -2), (1, 2), (-1, 2). The offset is not included.
    float x = std::fabs(size_.x) * 0.5f, y = std::fabs(size_.y) * 0.5f;
    return {{{-x, -y}, {x, -y}, {x, y}, {-x, y}}};
}

void CircleCollider2D::SetRadius(float v) {
    if (radius_ == v) return;
    radius_ = v;
    MarkChanged();
}

void PolygonCollider2D::SetPathCount(int count) {
    // A collider of more paths than this is junk, not a shape.
    constexpr int kMaxPaths = 65536;
    // Checked before the cast, since -1 as a `size_t` would become an enormous count.
    if (count < 0 || count > kMaxPaths)
        throw ArgumentError("path count " + std::to_string(count) + " is not within 0 to " + std::to_string(kMaxPaths));
    paths_.resize(static_cast<size_t>(count));
    MarkChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        throw ArgumentError("path " + std::to_string(index) + " out of range (count " + std::to_string(pathCount()) + ")");
    }
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    // Setting a path never adds one: with a single path, index 1 throws until `SetPathCount(2)`
    // has been called.
    if (index < 0 || index >= pathCount()) {
        throw ArgumentError("path " + std::to_string(index) + " out of range (count " + std::to_string(pathCount()) + ")");
    }
    paths_[static_cast<size_t>(index)] = std::move(points);
    MarkChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // After `SetPathCount(0)` there is no first path to replace, so one is added. Paths after the
    // first are kept.
    if (paths_.empty()) paths_.emplace_back();
    paths_[0] = std::move(points);
    MarkChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = 0;
    // Holes count too: a square with a triangular hole gives 7.
    for (const auto& p : paths_) n += p.size();
    return static_cast<int>(n);
}

std::vector<std::vector<Vector2>> PolygonCollider2D::LocalPaths() const { return paths_; }

}  // namespace mavo
