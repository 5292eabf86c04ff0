#pragma once
// What start-up wires for the scene folder: the scene table read with the configuration
// tables, the base layer containers joining the scene stack, and the player data's reset of
// the first-entry flag. The module group itself joins the start-up module groups.

namespace mavo {

void InstallSceneLinks();

}  // namespace mavo
