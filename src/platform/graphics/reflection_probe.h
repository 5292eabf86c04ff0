#pragma once
// Reflection probes: a picture of the surroundings baked with the scene, which materials can
// sample for reflections.

#include "platform/engine/component.h"
#include "platform/graphics/texture.h"

namespace mavo {

class ReflectionProbe final : public Behaviour {
public:
    /// The baked picture; null until the scene gives one.
    Ref<Texture> bakedTexture;
    float intensity = 1;
};

}  // namespace mavo
