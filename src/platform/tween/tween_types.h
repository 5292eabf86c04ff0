#pragma once

namespace mavo {
class Types;
/// Binds the tweening library for scripts (module `Tweening`).
void RegisterTweenTypes(Types& types);
}  // namespace mavo
