#pragma once
// The table store's classes that scripts reach.

namespace mavo {
class Types;
void RegisterConfigTypes(Types& types);
}  // namespace mavo
