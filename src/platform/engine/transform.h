#pragma once
// Transforms: where a scene object is, relative to its parent, and the tree of children.
//
// The transform owns its children (ownership goes down); the parent is a handle. World
// values are computed on demand and cached until something above changes. A zero scale
// never produces NaN: inverse transforms treat a zero axis as zero.

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Transform final : public Component {
public:
    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalPositionAndRotation(Vector3 p, Quaternion r);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion r);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion r);
    Vector3 lossyScale() const;
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    /// Euler degrees, about local axes unless `worldSpace`.
    void Rotate(Vector3 euler, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // The tree.
    Transform* parent() const { return parent_.Get(); }
    /// Moves this object under `parent` (null: to the root of its scene). With
    /// `worldPositionStays` the world placement is kept, else the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Throws `ArgumentError` when out of range.
    Transform& GetChild(int index) const;
    /// A descendant by slash-separated path of names, or null.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();
    void DetachChildren();
    const std::vector<Ref<SceneObject>>& Children() const { return children_; }

    /// True when the transform or one above it changed since the flag was last cleared.
    bool hasChanged = true;
    /// Bumped on every change of the world placement; cheap "did it move" checks.
    uint32_t WorldVersion() const;

    /// For a system that mirrors transforms elsewhere (the 3D physics world), so that it visits
    /// only what moved instead of checking all it mirrors: while watched, a transform whose
    /// world placement changes is listed once until `TakeWatchedMoves` hands the list over.
    /// Watches are counted; a transform just watched is listed at once.
    void Watch();
    void Unwatch();
    /// Moves the listed transforms into `into` (cleared first, its storage reused) and starts
    /// a new list. Each handed-over transform has its world values brought up to date, so a
    /// later change above it reaches it again.
    static void TakeWatchedMoves(std::vector<Transform*>& into);

    ~Transform() override;

private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;
    void AttachChild(Ref<SceneObject> child, int index = -1);
    Ref<SceneObject> DetachChild(SceneObject& child);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Handle<Transform> parent_;
    std::vector<Ref<SceneObject>> children_;

    mutable bool dirty_ = true;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldPosition_;
    mutable uint32_t version_ = 1;
    uint16_t watchers_ = 0;
    bool listed_ = false;
};

}  // namespace mavo
