#pragma once
// `MainLightSetting`: the scene's main directional light: what it lights and its shadows,
// which the shadow quality item chooses (taken when the next map's light starts).

#include "platform/engine/component.h"
#include "platform/graphics/light.h"

namespace mavo {

struct PointLightSet {
    float range = 10;
    Color color = Color::white();
    float intensity = 1;
    float height = 10;
};

class MainLightSetting final : public Behaviour {
public:
    static inline Handle<MainLightSetting> instance;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    LightShadows shadowType = LightShadows::Hard;
    float shadowStrength = 1;
    Handle<Light> light;
    bool enablePointLight = false;
    PointLightSet pointLightSet;
};

}  // namespace mavo
