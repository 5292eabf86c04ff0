#pragma once
// Widget bounds in the space of a transform, as the controls measure templates and content.

#include "platform/runtime/maths.h"

namespace mavo {

class SceneObject;
class Transform;

/// The corners of the widgets on `object` (and below it with `withChildren`; inactive ones
/// left out) in `space`'s local coordinates; empty bounds at the origin when there are none.
Bounds WidgetBoundsIn(const SceneObject& object, const Transform& space, bool withChildren);

}  // namespace mavo
