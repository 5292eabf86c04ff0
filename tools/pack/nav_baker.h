#pragma once
// The navigation mesh of a map, baked when the package is made: every box collider on the
// ground layer of a scene is walkable ground (its top, and the steps between boxes that an
// agent climbs), and the mesh travels in the scene's bundle as "<scene>.navmesh".

#include <optional>
#include <string>

#include "platform/runtime/files.h"

namespace mavo::pack {

/// Bakes the scene file (its JSON text); nothing when the scene has no ground colliders.
/// `groundLayer` is the number of the layer named "Ground". Throws `ContentError` naming
/// `file` when the scene cannot be read or the ground cannot be baked.
std::optional<Bytes> BakeSceneNavigation(const Bytes& scene, int groundLayer, const std::string& file);

}  // namespace mavo::pack
