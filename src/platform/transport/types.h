#pragma once
// Binds this folder's classes for the scripts.

namespace mavo {
class Types;
void RegisterTransportTypes(Types& types);
}  // namespace mavo
