#pragma once

namespace mavo {
class Types;
/// The mini-game's classes for the scripts and for level templates.
void RegisterMinigameTypes(Types& types);
}  // namespace mavo
