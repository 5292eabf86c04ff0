#pragma once
// Declares the toolkit's classes to the type tables (Lua, templates, creation by name).
// Needs the engine's classes and value records registered first.

namespace mavo {
class Types;
void RegisterToolkitTypes(Types& types);
/// Font files (.ttf, .otf, .ttc) in bundles read as dynamic fonts, ".atlas" files as atlases and
/// ".font" files as bitmap fonts; `RegisterToolkitTypes` calls it.
void RegisterToolkitAssetReaders();
}  // namespace mavo
