#pragma once

namespace mavo {
class Types;
/// Binds the animation layer for scripts and templates (module `Engine`): animators, their
/// controllers and state info, curves, the 2D track player; the legacy animation, its
/// states and clips are bound lazily.
void RegisterAnimationTypes(Types& types);
}  // namespace mavo
