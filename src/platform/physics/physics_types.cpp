/*
 * The 3D counterpart of the 2D hit and collision accessors: each call looks the collider up
 * through its handle and passes null on when there is none. Nothing is cached, so a result
 * reflects the handle at the time of the call.
 */
#include "platform/physics/physics_types.h"

#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"

namespace mavo {

// A default-made hit has an empty handle and reads false; distance plays no part, so a hit at 0
// still reads true.
RaycastHit::operator bool() const { return collider.Get() != nullptr; }

bool operator==(const RaycastHit& a, const RaycastHit& b) {
    return a.point == b.point && a.normal == b.normal && a.distance == b.distance && a.collider == b.collider;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

Rigidbody* Collision::rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* Collision::transform() const {
    Collider* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

SceneObject* Collision::sceneObject() const {
    Collider* c = collider.Get();
    return c ? c->SceneObjectOrNull() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
    // The check runs before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= contactCount()) {
        throw ArgumentError("contact " + std::to_string(index) + " out of range (count " + std::to_string(contactCount()) + ")");
    }
    return contacts[static_cast<size_t>(index)];
}

}  // namespace mavo
