#pragma once
// Declares the story classes for scripts, templates and messages by name.

namespace mavo {

class Types;
void RegisterStoryTypes(Types& types);

}  // namespace mavo
