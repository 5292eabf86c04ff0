#pragma once
// The game's widgets as the scripts see them: tips, red dots, the gravity tween and the
// settings screens.

namespace mavo {
class Types;
void RegisterGameWidgetTypes(Types& types);
/// Adds the tip group to the start-up module groups.
void InstallWidgetLinks();
}  // namespace mavo
