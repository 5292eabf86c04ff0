/*
 * Measures widgets by carrying each world corner into the target space and growing one box around
 * the results.
 */
#include "ui/ui_bounds.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

Bounds WidgetBoundsIn(const SceneObject& object, const Transform& space, bool withChildren) {
    Bounds bounds;
    bool any = false;
    auto add = [&](const UIWidget& widget) {
        for (const Vector3& corner : widget.worldCorners()) {
            const Vector3 local = space.InverseTransformPoint(corner);
            // The first corner replaces the default box. Growing that box instead would pull the
            // origin in: corners from x 10 to 20 would measure 0 to 20.
            if (any) {
                bounds.Encapsulate(local);
            } else {
                bounds = Bounds(local, Vector3());
                any = true;
            }
        }
    };
    if (withChildren) {
        for (const UIWidget* widget : object.GetComponentsInChildren<UIWidget>()) add(*widget);
    } else {
        for (const UIWidget* widget : object.GetComponents<UIWidget>()) add(*widget);
    }
    return bounds;
}

}  // namespace mavo
