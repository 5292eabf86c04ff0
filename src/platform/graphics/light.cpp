/*
 * Keeps the enabled lights in one shared registry: enabling adds a light, and disabling takes it
 * out by the slot stored then.
 */
#include "platform/graphics/light.h"

#include "platform/engine/transform.h"
#include "platform/graphics/registry.h"

namespace mavo {

namespace {
Registry<Light>& Lights() {
    static Registry<Light> r;
    return r;
}
}  // namespace

void Light::OnEnable() {
    Lights().Add(this, slot_);
}
void Light::OnDisable() {
    Lights().Remove(slot_);
}
const std::vector<Light*>& Light::All() {
    return Lights().items();
}

}  // namespace mavo
