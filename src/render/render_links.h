#pragma once
// Where the render folder plugs into the start-up: the radial blur feature of the render
// pipeline. The quality group and the HDR and quality managers are listed with the other
// start-up steps. The start-up wiring calls this once.

namespace mavo {

void InstallRenderLinks();

}  // namespace mavo
