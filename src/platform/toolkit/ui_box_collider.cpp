/*
 * Tests points against a box in the object's local space and keeps the collider in UICamera's
 * shared list from OnEnable until OnDisable.
 */
#include "platform/toolkit/ui_box_collider.h"

#include "platform/engine/transform.h"
#include "platform/toolkit/ui_camera.h"

namespace mavo {

bool UIBoxCollider::Contains(const Vector3& worldPoint) const {
    Vector3 p = transform().InverseTransformPoint(worldPoint) - center;
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

void UIBoxCollider::OnEnable() {
    UICamera::AddCollider(*this);
}
void UIBoxCollider::OnDisable() {
    UICamera::RemoveCollider(*this);
}

}  // namespace mavo
