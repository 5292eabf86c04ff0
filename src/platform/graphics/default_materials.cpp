#include "platform/graphics/default_materials.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/texture.h"

namespace mavo {

namespace {
Material& Make(Ref<Material>& slot, const char* shader, const char* name) {
    if (!slot) {
        slot = Material::Create(Shader::Find(shader));
        slot->SetName(name);
    }
    return *slot;
}

// A white disc whose alpha falls off smoothly from the centre to nothing at the rim, so
// that particles without a material of their own draw as soft dots rather than squares.
Ref<Texture2D> SoftDisc() {
    constexpr int kSize = 64;
    auto texture = Make<Texture2D>(kSize, kSize, TextureFormat::RGBA32, true);
    texture->SetName("Default-Particle");
    texture->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float dx = (float(x) + 0.5f) / kSize * 2 - 1;
            float dy = (float(y) + 0.5f) / kSize * 2 - 1;
            float fall = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            texture->SetPixel(x, y, Color(1, 1, 1, fall * fall));
        }
    }
    texture->Apply();
    return texture;
}
}  // namespace

Material& DefaultSpriteMaterial() {
    static Ref<Material> m;
    return Make(m, "Mavo/Sprite", "Sprites-Default");
}
Material& DefaultParticleMaterial() {
    static Ref<Material> m;
    if (!m) Make(m, "Mavo/Particle", "Default-Particle").SetTexture("_MainTex", SoftDisc());
    return *m;
}
Material& DefaultLineMaterial() {
    static Ref<Material> m;
    return Make(m, "Mavo/UI", "Default-Line");
}

}  // namespace mavo
