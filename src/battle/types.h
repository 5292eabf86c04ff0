#pragma once
// Declares the battle classes for scripts, templates and messages by name.

namespace mavo {

class Types;
void RegisterBattleTypes(Types& types);

}  // namespace mavo
