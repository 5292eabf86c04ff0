#pragma once
// The type tables of the physics folder, registered once when the host builds its types.

namespace mavo {

class Types;

/// Colliders, bodies, the character controller, queries and navigation, in the module
/// `Engine`; colliders, the controller and bodies are bound into Lua on first use. Needs the
/// engine's component classes registered first.
void RegisterPhysicsTypes(Types& types);

}  // namespace mavo
