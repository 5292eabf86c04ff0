/*
 * Publishes the scene's main light through `instance`, limits it to three layers on creation, and
 * applies the shadow fields once at start.
 */
#include "render/main_light_setting.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace mavo {

void MainLightSetting::OnCreate() {
    instance = this;
    light = sceneObject().GetComponent<Light>();
    if (Light* l = light.Get()) l->cullingMask = LayerMask::GetMask({"Default", "Ground", "Scene"});
}

void MainLightSetting::OnStart() {
    Light* l = light.Get();
    if (!l) return;
    l->shadows = shadowType;
    l->shadowStrength = shadowStrength;
    l->shadowResolution = LightShadowResolution::FromQualitySettings;
}

void MainLightSetting::OnDestroy() {
    // If a newer light has already taken `instance`, destroying the older one leaves it published.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace mavo
