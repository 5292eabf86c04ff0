#pragma once

namespace mavo {
class Types;
/// Binds sound and video for scripts (module `Engine`).
void RegisterMediaTypes(Types& types);
}  // namespace mavo
