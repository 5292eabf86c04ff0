#pragma once
// Pointer presses on colliders. When a press starts over a 2D or 3D collider, its object gets
// "OnMouseDown"; when that press ends, the same object gets "OnMouseUp", and also
// "OnMouseUpAsButton" when the pointer is still over the same collider. The mouse follows
// the first touch, so touches press too.
//
// The cameras know how a screen point becomes rays into the scene; the drawing layer hands
// them over through `SetRaySource`, front camera first.

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

struct PressRay {
    Ray ray;
    float distance = 1e5f;
    int layerMask = -1;
};

class ColliderPresses {
public:
    using RaySource = std::function<void(Vector2 screenPoint, std::vector<PressRay>& rays)>;
    /// Installs the press handling in the frame's input phase on first use.
    static void SetRaySource(RaySource source);

    /// The collider nearest along the first ray that meets one (a `Collider` or `Collider2D`),
    /// or null.
    static Component* ColliderAt(Vector2 screenPoint);
    /// Reads this frame's pointer state and sends the messages; the input phase calls it.
    static void Process();
};

}  // namespace mavo
