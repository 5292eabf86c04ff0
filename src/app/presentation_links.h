#pragma once
// The links of what the player sees and touches: a tap on a character names it to the click
// catchers, and the error pop-up is a window of the debug GUI that holds the widget toolkit's
// input while it is up and copies to the system clipboard.

namespace mavo::app {

/// Once per run, before the boot scene loads.
void InstallPresentationLinks();

/// The parts, each on its own.
void LinkCharacterClicks();
void LinkErrorPopUp();

}  // namespace mavo::app
