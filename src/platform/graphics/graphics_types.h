#pragma once

namespace mavo {
class Types;
/// Binds the drawing layer for scripts and templates (module `Engine`): materials, shaders,
/// textures, meshes, renderers, cameras, lights, particles, render and quality settings;
/// the render texture and the mesh renderer are bound lazily.
void RegisterGraphicsTypes(Types& types);
}  // namespace mavo
