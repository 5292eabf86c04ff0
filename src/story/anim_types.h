#pragma once
// The animation plot stage and the story props as templates and creation by name see them.

namespace mavo {

class Types;

void RegisterStoryAnimTypes(Types& types);

}  // namespace mavo
