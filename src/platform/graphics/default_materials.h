#pragma once
// Materials that renderers start with when their template gives none.

#include "platform/graphics/material.h"

namespace mavo {

Material& DefaultSpriteMaterial();
Material& DefaultParticleMaterial();
Material& DefaultLineMaterial();

}  // namespace mavo
