#pragma once

namespace mavo {
class Types;

/// Binds the version records' table, the update controller, the downloaders and the loading
/// screen for the scripts.
void RegisterUpdateTypes(Types& types);

}  // namespace mavo
