#pragma once
// Lights: directional, point and spot lights the lit shaders read. Each drawn object takes up
// to four of them, directional first, of those whose culling mask holds the object's layer.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class LightShadowResolution { FromQualitySettings = -1, Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

class Light final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    /// Where a spot light's cone starts to fade, in degrees.
    float innerSpotAngle = 21.8f;
    int cullingMask = -1;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    LightShadowResolution shadowResolution = LightShadowResolution::FromQualitySettings;

    static const std::vector<Light*>& All();

private:
    int slot_ = -1;
};

}  // namespace mavo
