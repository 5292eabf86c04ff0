#pragma once

namespace mavo {

class Types;

/// Declares the scene folder's classes for scripts, templates and creation by name.
void RegisterSceneTypes(Types& types);

}  // namespace mavo
