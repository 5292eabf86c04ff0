#pragma once
// Declares the character classes for the scripts and templates.

namespace mavo {
class Types;
void RegisterCharacterTypes(Types& types);
}  // namespace mavo
