#pragma once
// Materials that renderers start with when their template gives none. The particle one
// draws soft white dots (its texture is a disc fading to its rim), never bare squares.

#include "platform/graphics/material.h"

namespace mavo {

Material& DefaultSpriteMaterial();
Material& DefaultParticleMaterial();
Material& DefaultLineMaterial();

}  // namespace mavo
