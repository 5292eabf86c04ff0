#pragma once

namespace mavo::app {
/// Hands the collider presses the rays of the drawing cameras, front camera first: each base
/// camera after the ones it draws over, its stack's overlays after it.
void InstallPressRays();
}  // namespace mavo::app
