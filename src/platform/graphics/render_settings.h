#pragma once
// The scene's look (ambient light, fog, skybox) and the quality settings (levels, shadows,
// render scale, HDR). Both are process-wide, as the scene and the quality screens set them.

#include <string>
#include <vector>

#include "platform/graphics/material.h"
#include "platform/runtime/maths.h"

namespace mavo {

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static AmbientMode ambientMode;
    static Color ambientLight;  // the flat colour, and the sky colour otherwise
    static Color ambientSkyColor;
    static Color ambientEquatorColor;
    static Color ambientGroundColor;
    static float ambientIntensity;
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogStartDistance;
    static float fogEndDistance;
    static float fogDensity;
    static Ref<Material> skybox;

    /// The ambient colour lit shaders get (flat; the average for gradients).
    static Color EffectiveAmbient();
    static void Reset();
};

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

class QualitySettings {
public:
    struct Level {
        std::string name;
        ShadowQuality shadows = ShadowQuality::All;
        float shadowDistance = 40;
        int antiAliasing = 0;
        int masterTextureLimit = 0;
        float renderScale = 1.0f;
    };

    static const std::vector<std::string>& names();
    static int GetQualityLevel() { return level_; }
    /// Clamps into the known levels.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const Level& current();

    static ShadowQuality shadows() { return current().shadows; }
    static void SetShadows(ShadowQuality q);
    static float shadowDistance() { return current().shadowDistance; }
    static int antiAliasing() { return current().antiAliasing; }
    /// Fraction of the screen's pixels the cameras draw (pixel density).
    static float renderScale() { return current().renderScale; }
    static void SetRenderScale(float scale);
    /// The pipeline's HDR support: cameras that allow HDR draw into a half-float image.
    static bool supportsHDR;
    static int vSyncCount;

    static void Reset();

private:
    static std::vector<Level>& levels();
    static int level_;
};

}  // namespace mavo
