#pragma once
// The hit area of a UI object for the input camera: a box in the object's own space.
// A widget with `autoResizeBoxCollider` keeps it the size of its rectangle.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class UIBoxCollider final : public Behaviour {
public:
    Vector3 center;
    Vector3 size{100, 100, 0};

    /// True when the world point, taken into this object's space, lies inside the box (z ignored).
    bool Contains(const Vector3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mavo
