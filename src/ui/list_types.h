#pragma once
// The list widgets, drag and drop, the page strip and pull to refresh as the scripts see them.

namespace mavo {
class Types;
void RegisterUiListTypes(Types& types);
}  // namespace mavo
