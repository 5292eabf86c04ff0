#pragma once

namespace mavo {
class Types;
/// Binds the engine's classes and value records (module `Engine`) and the runtime's
/// reference types they hand out.
void RegisterEngineTypes(Types& types);
}  // namespace mavo
