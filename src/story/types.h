#pragma once
// The story's classes that templates and the module table name: the story scene module and
// its camera shake, and the three host screens. The plot player itself stays unbound.

namespace mavo {

class Types;

void RegisterStoryTypes(Types& types);

}  // namespace mavo
