#pragma once
// The UI folder's classes as the scripts see them.

namespace mavo {
class Types;
void RegisterUiTypes(Types& types);
}  // namespace mavo
