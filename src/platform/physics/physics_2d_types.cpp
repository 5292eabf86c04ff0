/*
 * Resolves the collider handle held by 2D hits and collision records into the body, transform or
 * scene object behind it. Each accessor asks the handle anew and returns null when it yields no
 * collider.
 */
#include "platform/physics/physics_2d_types.h"

#include "platform/engine/scene_object.h"
#include "platform/physics/collider_2d.h"

namespace mavo {

RaycastHit2D::operator bool() const { return collider.Get() != nullptr; }

// `fraction` is left out: hits that agree in the other fields are equal even if their casts had
// different lengths.
bool operator==(const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.point == b.point && a.normal == b.normal && a.distance == b.distance && a.collider == b.collider;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider2D* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

Rigidbody2D* Collision2D::rigidbody() const {
    Collider2D* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* Collision2D::transform() const {
    Collider2D* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

SceneObject* Collision2D::sceneObject() const {
    Collider2D* c = collider.Get();
    return c ? c->SceneObjectOrNull() : nullptr;
}

ContactPoint2D Collision2D::GetContact(int index) const {
    // With 2 contacts, 0 and 1 are valid; -1 and 2 throw, as does any index on an empty list.
    if (index < 0 || index >= contactCount()) {
        throw ArgumentError("contact " + std::to_string(index) + " out of range (count " + std::to_string(contactCount()) + ")");
    }
    return contacts[static_cast<size_t>(index)];
}

}  // namespace mavo
