#pragma once
// The movement, bullet and camera events: their classes in the event factory, the bullet
// factory of the thing registry, and the bullet records as the scripts see them.

namespace mavo {

class Types;

/// The bullet spawn record and the bullet component, readable by the scripts.
void RegisterBattleMoveTypes(Types& types);
/// Installs the event classes of these kinds and lets the registry create bullets.
void InstallBattleMoveLinks();

}  // namespace mavo
