#pragma once
// Declares the avatar classes (models, controls, materials, equipment) for the scripts and
// templates; after the effect classes.

namespace mavo {
class Types;
void RegisterAvatarTypes(Types& types);
}  // namespace mavo
