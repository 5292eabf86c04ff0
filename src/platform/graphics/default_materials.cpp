#include "platform/graphics/default_materials.h"

namespace mavo {

namespace {
Material& Make(Ref<Material>& slot, const char* shader, const char* name) {
    if (!slot) {
        slot = Material::Create(Shader::Find(shader));
        slot->SetName(name);
    }
    return *slot;
}
}  // namespace

Material& DefaultSpriteMaterial() {
    static Ref<Material> m;
    return Make(m, "Mavo/Sprite", "Sprites-Default");
}
Material& DefaultParticleMaterial() {
    static Ref<Material> m;
    return Make(m, "Mavo/Particle", "Default-Particle");
}
Material& DefaultLineMaterial() {
    static Ref<Material> m;
    return Make(m, "Mavo/UI", "Default-Line");
}

}  // namespace mavo
