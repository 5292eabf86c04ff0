#pragma once
// Declares the content layer's classes to the type tables (Lua, templates, cloning). Needs the
// engine's `Component` and `AsyncOperation` tables registered first.

namespace mavo {

class Types;

void RegisterContentTypes(Types& types);

}  // namespace mavo
