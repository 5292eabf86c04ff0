#pragma once
// The core's classes as the scripts see them.

namespace mavo {
class Types;
void RegisterCoreTypes(Types& types);
}  // namespace mavo
