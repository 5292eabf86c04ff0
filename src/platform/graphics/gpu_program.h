#pragma once
// A linked GL program of one shader pass and keyword set, with its uniforms by property id
// so that drawing fills them without looking up names.

#include <cstdint>
#include <vector>

#include "platform/graphics/shader_property.h"

namespace mavo {

class GpuProgram {
public:
    struct Uniform {
        int location = -1;
        int id = 0;  // property id of the uniform's name
        uint32_t glType = 0;
        int count = 1;
        int textureUnit = -1;
    };
    uint32_t handle = 0;
    std::vector<Uniform> uniforms;  // material-driven uniforms
    // Built-ins the device sets itself.
    int objectToWorld = -1, worldToObject = -1, matrixV = -1, matrixP = -1, matrixVP = -1;
    int cameraPos = -1, time = -1, ambient = -1, fogColor = -1, fogParams = -1;
    int lightPos = -1, lightColor = -1, lightCount = -1;
    int shadowMatrix = -1, shadowParams = -1, shadowMap = -1;
    /// The texture unit of the shadow map, kept clear of material textures.
    static constexpr int kShadowUnit = 15;
    uint32_t environmentStamp = 0;  // which frame's environment was set into it
    uint32_t cameraStamp = 0;
    uint32_t lightSet = 0;  // which of the environment's lights it holds
};

}  // namespace mavo
