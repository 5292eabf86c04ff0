#pragma once
// How the folders are joined. A folder that must reach one it may not include declares a
// `Link` and calls through it; this file is where the running game fills every one: first
// each folder's own installer (for the folders it stands on), then the links between folders
// that do not see each other (`presentation_links.cpp` joins what the player sees and touches).
// It also lists the start-up command's steps in order. A link
// that the game leaves empty after "START_UP" is a fault, unless it is declared a test seam.

namespace mavo::app {

/// Once per run, before the boot scene loads.
void InstallStartUpLinks();

}  // namespace mavo::app
