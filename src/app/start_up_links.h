#pragma once
// The start-up wiring: every narrow link the base folders leave open is pointed at its owner
// here (loader, table store, module manager, layers, sound, tips, funnel reports), and the
// start-up command's steps are listed in order. Later folders add their steps in this file.

namespace mavo::app {

/// Once per run, before the boot scene loads.
void InstallStartUpLinks();

}  // namespace mavo::app
