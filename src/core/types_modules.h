#pragma once
// The module framework's classes as the scripts see them.

namespace mavo {
class Types;
void RegisterModuleTypes(Types& types);
}  // namespace mavo
