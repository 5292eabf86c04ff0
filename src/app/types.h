#pragma once

namespace mavo {
class Types;

/// Binds the boot behaviour and the start-up classes for templates and the scripts.
void RegisterAppTypes(Types& types);

}  // namespace mavo
