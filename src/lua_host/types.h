#pragma once
// The classes of the Lua host that scripts reach.

namespace mavo {
class Types;
void RegisterLuaHostTypes(Types& types);
}  // namespace mavo
