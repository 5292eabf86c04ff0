#pragma once
// The assets folder's classes as the scripts see them.

namespace mavo {

class Types;

void RegisterAssetsTypes(Types& types);

}  // namespace mavo
