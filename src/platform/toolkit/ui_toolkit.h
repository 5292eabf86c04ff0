#pragma once
// The toolkit as a whole: its place in the frame loop, and the small object operations
// widget code shares.

#include <array>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class SceneObject;
class Transform;

class UIToolkit {
public:
    /// Installs the panels' per-frame work into the frame loop (once).
    static void EnsureInstalled();
    /// Forgets the installation and the draw-call pool (tests, after the frame loop was reset).
    static void Reset();
    /// A new child of `parent` (a copy of `prefab` when given) with its local placement reset
    /// and the parent's layer.
    static Ref<SceneObject> AddChild(SceneObject& parent, const SceneObject* prefab = nullptr);
};

}  // namespace mavo
