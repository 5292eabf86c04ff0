/*
 * Each update compares two colours with the ones last published and writes a shader global only
 * when one differs, so steady colours cost no write.
 */
#include "render/test_character_light.h"

#include "platform/engine/scene_object.h"
#include "platform/graphics/light.h"
#include "platform/graphics/shader.h"

namespace mavo {

namespace {
bool Differs(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Squared distance needs no square root: 1e-10 stands for a distance of 1e-5, so a step of
    // 0.001 in one channel (1e-6) counts.
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}
}  // namespace

void TestCharacterLight::Update() {
    if (Light* light = sceneObject().GetComponent<Light>(); light && Differs(light->color, color)) {
        color = light->color;
        Shader::SetGlobalColor("_GlobalCharacterLightColor", color);
    }
    // The remembered copy starts at all zeros, so the default grey of 0.4 goes out on the first
    // update.
    if (Differs(ambienceColor, _ambienceColor)) {
        _ambienceColor = ambienceColor;
        Shader::SetGlobalColor("_GlobalAmbienceLightColor", _ambienceColor);
    }
}

}  // namespace mavo
