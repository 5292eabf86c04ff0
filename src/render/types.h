#pragma once
// The render folder's classes for the scripts, templates and creation by name.

namespace mavo {

class Types;

void RegisterRenderTypes(Types& types);

}  // namespace mavo
