#pragma once
// Where the render folder plugs into the start-up: the quality module group (last of the
// start-up groups), the HDR and quality managers in the managers' steps, and the radial blur
// feature of the render pipeline. The start-up wiring calls this once.

namespace mavo {

void InstallRenderLinks();

}  // namespace mavo
