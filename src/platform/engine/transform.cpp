/*
 * Keeps each transform's local pose and derives its world pose when somebody asks for it. A setter
 * changes the local values and calls MarkDirty, which flags the transform and everything below it;
 * UpdateWorld later recomputes through the parents and clears the flag. The scheme rests on one
 * rule: below a dirty transform nothing is clean. Transforms being watched also enter a shared
 * list when they move, which TakeWatchedMoves hands over and empties. SetParent ties these
 * together with scene membership and activation.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace mavo {

namespace {
// Inverse of a scale where a zero axis stays zero instead of becoming infinite.
Vector3 SafeInverse(Vector3 s) {
    // A scale of (2, 0, 4) gives (0.5, 0, 0.25).
    auto inv = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
// Watched transforms that moved since the list was last handed over; see `Watch`. Never
// destroyed: transforms that outlive static destruction (held by other statics) still leave it.
std::vector<Transform*>& WatchedMoves() {
    static union Storage {
        Storage() : moved() {}
        // A union does not destroy its members by itself, so this empty destructor leaves the
        // vector alive at exit.
        ~Storage() {}
        std::vector<Transform*> moved;
    } storage;
    return storage.moved;
}
}  // namespace

Transform::~Transform() {
    // The list holds raw pointers, so a transform must leave it before its memory goes.
    if (listed_) std::erase(WatchedMoves(), this);
}

void Transform::Watch() {
    ++watchers_;
    if (!listed_) {
        // Listed at once, without a move, so the first handover also reports a transform that is
        // newly watched.
        listed_ = true;
        WatchedMoves().push_back(this);
    }
}

void Transform::Unwatch() {
    // An entry already in the list stays there and is still handed over once.
    if (watchers_ > 0) --watchers_;
}

void Transform::TakeWatchedMoves(std::vector<Transform*>& into) {
    into.clear();
    std::swap(into, WatchedMoves());
    for (Transform* t : into) {
        // Cleared first, so the next move can list the transform again.
        t->listed_ = false;
        // A clean transform is reached by every change above it (see `MarkDirty`).
        t->UpdateWorld();
    }
}

void Transform::MarkDirty() {
    hasChanged = true;
    // Counted even when the transform is already dirty, so WorldVersion shows every change.
    ++version_;
    if (watchers_ > 0 && !listed_) {
        listed_ = true;
        WatchedMoves().push_back(this);
    }
    if (dirty_) {
        // Descendants were marked when this one was; they cannot be clean while it is dirty.
        return;
    }
    dirty_ = true;
    for (const auto& child : children_) child->transform().MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (Transform* p = parent_.Get()) {
        // Asking the parent brings it up to date first, so the whole chain above is clean once
        // this returns.
        world_ = p->localToWorldMatrix() * local;
        worldRotation_ = (p->rotation() * localRotation_).Normalized();
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldPosition_ = world_.GetPosition();
    dirty_ = false;
}

uint32_t Transform::WorldVersion() const {
    uint32_t v = version_;
    // Ancestors are added because MarkDirty stops at a dirty transform. If a dirty parent moves
    // again, its version goes from 4 to 5 while the child's stays at 2, and the child's sum still
    // goes from 6 to 7.
    for (Transform* p = parent_.Get(); p; p = p->parent_.Get()) v += p->version_;
    return v;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r.Normalized();
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion r) {
    localPosition_ = p;
    localRotation_ = r.Normalized();
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
    Transform* parent = parent_.Get();
    // Local values are relative to the parent, so the world point is first brought into the
    // parent's space.
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion r) {
    Transform* parent = parent_.Get();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    Transform* parent = parent_.Get();
    if (parent) {
        localPosition_ = parent->InverseTransformPoint(p);
        localRotation_ = (Quaternion::Inverse(parent->rotation()) * r).Normalized();
    } else {
        localPosition_ = p;
        localRotation_ = r.Normalized();
    }
    // Both parts are written before the one mark, which spares a second pass and a second version
    // step.
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplied axis by axis without regard to rotation, so it is exact only while the axes line
    // up.
    for (Transform* p = parent_.Get(); p; p = p->parent_.Get()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    // Built from the parts so that a zero scale gives zeros, not NaN.
    Matrix4x4 inverse = Matrix4x4::Scale(SafeInverse(localScale_)) * Matrix4x4::Rotate(Quaternion::Inverse(localRotation_)) *
                        Matrix4x4::Translate(-localPosition_);
    if (Transform* p = parent_.Get()) return inverse * p->worldToLocalMatrix();
    return inverse;
}

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 local = p;
    // The recursion undoes the outermost ancestor first. With a parent at x = 10 and scale 2, a
    // world x of 14 becomes 4 and then 2 in the parent's space, before this transform's own offset
    // is removed.
    if (Transform* parent = parent_.Get()) local = parent->InverseTransformPoint(p);
    local = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    return Vector3::Scale(local, SafeInverse(localScale_));
}

Vector3 Transform::TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 local = v;
    // A vector has no place, so unlike a point no position is subtracted.
    if (Transform* parent = parent_.Get()) local = parent->InverseTransformVector(v);
    return Vector3::Scale(Quaternion::Inverse(localRotation_) * local, SafeInverse(localScale_));
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
    Quaternion r = Quaternion::Euler(euler);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; on the right, below, about the
        // transform's own axes.
        SetRotation(r * rotation());
    } else {
        SetLocalRotation(localRotation_ * r);
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // The offset from the point is turned and added back: at x = 3 around x = 1, half a turn about
    // y takes the offset from 2 to -2 and the position to x = -1.
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 direction = target - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw ArgumentError("child index " + std::to_string(index) + " out of range on \"" + name() + "\"");
    }
    return children_[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const Transform* next = nullptr;
        // The first live child of that name is taken and there is no going back: with two children
        // named "Arm", "Arm/Hand" searches only the first.
        for (const auto& child : at->children_) {
            if (child->name() == part && !child->IsDestroyed()) {
                next = &child->transform();
                break;
            }
        }
        at = next;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent() ? parent()->children_ : (sceneObject().scene() ? sceneObject().scene()->Roots() : children_);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].Get() == &sceneObject()) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    Transform* p = parent();
    if (!p) return;
    auto& siblings = p->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const Ref<SceneObject>& o) { return o.Get() == &sceneObject(); });
    if (it == siblings.end()) return;
    Ref<SceneObject> self = *it;
    siblings.erase(it);
    // Clamped after the removal, so the index counts the remaining siblings. Moving A to 2 in A B
    // C D gives B C A D, and INT32_MAX means the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs its own copy.
    auto children = children_;
    for (auto& child : children) child->transform().SetParent(nullptr, true);
}

void Transform::AttachChild(Ref<SceneObject> child, int index) {
    if (index < 0 || index > childCount()) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
}

Ref<SceneObject> Transform::DetachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const Ref<SceneObject>& o) { return o.Get() == &child; });
    if (it == children_.end()) return {};
    // Held before the erase, which might otherwise drop the last reference. The child's own
    // parent_ is left for the caller to deal with.
    Ref<SceneObject> kept = *it;
    children_.erase(it);
    return kept;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& self = sceneObject();
    if (newParent == parent()) return;
    // IsChildOf also accepts the transform itself, so this stops an object from becoming its own
    // parent as well. A loop would make every walk to the root endless.
    if (newParent && newParent->IsChildOf(*this)) throw ArgumentError("cannot parent \"" + self.name() + "\" under its own descendant");
    // The world pose and the activity must be read while the old parent is still in place.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = self.activeInHierarchy();

    // Take the object out of where it is, keeping it alive meanwhile.
    Ref<SceneObject> keep(&self);
    if (Transform* old = parent()) {
        old->DetachChild(self);
    } else if (Scene* scene = self.scene()) {
        scene->RemoveRoot(self);
    }
    if (newParent) {
        parent_ = Handle<Transform>(newParent);
        newParent->AttachChild(keep);
        self.SetSceneInternal(newParent->sceneObject().scene());
    } else {
        parent_ = nullptr;
        Scene* scene = self.scene() ? self.scene() : &SceneManager::GetActiveScene();
        scene->AddRoot(keep);
    }
    if (worldPositionStays) {
        Transform* p = parent();
        localPosition_ = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = p ? (Quaternion::Inverse(p->rotation()) * worldRotation).Normalized() : worldRotation;
        Vector3 parentScale = p ? p->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent of scale 4 gives a local scale of 0.5; a zero axis in
        // the parent gives 0.
        localScale_ = Vector3::Scale(worldScale, SafeInverse(parentScale));
    }
    dirty_ = false;  // force the walk so every descendant is marked
    MarkDirty();
    // Last, so that the callbacks see the new parent, scene and pose.
    self.RefreshActivation(wasActive);
}

}  // namespace mavo
