#pragma once
// What start-up wires for the scene folder: the scene table read with the configuration
// tables, the base layer containers joining the scene stack, and what the render folder
// asks of the scene host. The module group itself joins the start-up module groups.

namespace mavo {

void InstallSceneLinks();

}  // namespace mavo
