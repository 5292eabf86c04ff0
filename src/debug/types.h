#pragma once
// The debug tools as the scripts see them.

namespace mavo {
class Types;
void RegisterDebugTypes(Types& types);
}  // namespace mavo
