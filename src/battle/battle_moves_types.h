#pragma once
// The movement, bullet and camera events: their classes in the event factory, the bullet
// factory of the thing registry, and the bullet records as the scripts see them.

namespace mavo {

class Types;

void RegisterBattleMoveTypes(Types& types);

}  // namespace mavo
