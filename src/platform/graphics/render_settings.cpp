/*
 * Holds the process-wide look and quality values and works out what is derived from them. The
 * quality calls share one table of levels and the index `level_`: changing the index switches
 * shadows, distance and render scale together, while the setters write into the entry it points
 * at. `SetQualityLevel` keeps the index inside the table, so the other calls index it without a
 * check.
 */
#include "platform/graphics/render_settings.h"

#include <algorithm>

namespace mavo {

AmbientMode RenderSettings::ambientMode = AmbientMode::Flat;
Color RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
Color RenderSettings::ambientSkyColor = {0.2f, 0.2f, 0.2f, 1};
Color RenderSettings::ambientEquatorColor = {0.11f, 0.12f, 0.13f, 1};
Color RenderSettings::ambientGroundColor = {0.05f, 0.04f, 0.03f, 1};
float RenderSettings::ambientIntensity = 1;
bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Linear;
Color RenderSettings::fogColor = {0.5f, 0.5f, 0.5f, 1};
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
float RenderSettings::fogDensity = 0.01f;
Ref<Material> RenderSettings::skybox;

// Flat, and any mode without a branch here, uses `ambientLight`. With the default gradient
// colours, Trilight gives a red of (0.2 + 0.11 + 0.05) / 3 = 0.12.
Color RenderSettings::EffectiveAmbient() {
    Color c = ambientLight;
    if (ambientMode == AmbientMode::Trilight) {
        c = (ambientSkyColor + ambientEquatorColor + ambientGroundColor) * (1.0f / 3.0f);
    } else if (ambientMode == AmbientMode::Skybox) {
        c = ambientSkyColor;
    }
    c = c * ambientIntensity;
    // Set after the scaling, so the intensity never reaches alpha.
    c.a = 1;
    return c;
}

void RenderSettings::Reset() {
    ambientMode = AmbientMode::Flat;
    ambientLight = ambientSkyColor = {0.2f, 0.2f, 0.2f, 1};
    ambientIntensity = 1;
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogStartDistance = 0;
    fogEndDistance = 300;
    skybox.Reset();
}

bool QualitySettings::supportsHDR = true;
int QualitySettings::vSyncCount = 1;
int QualitySettings::level_ = 2;

std::vector<QualitySettings::Level>& QualitySettings::levels() {
    // Built on first use, so it exists even if another static's initialiser asks for it.
    static std::vector<Level> list = {
        {"Low", ShadowQuality::Disable, 20, 0, 1, 0.75f},
        {"Medium", ShadowQuality::HardOnly, 30, 0, 0, 0.9f},
        {"High", ShadowQuality::All, 40, 0, 0, 1.0f},
    };
    return list;
}

const std::vector<std::string>& QualitySettings::names() {
    static std::vector<std::string> out;
    out.clear();
    for (const auto& l : levels()) out.push_back(l.name);
    return out;
}

void QualitySettings::SetQualityLevel(int index, bool) {
    // With three levels, 7 becomes 2 and -1 becomes 0.
    level_ = std::clamp(index, 0, static_cast<int>(levels().size()) - 1);
}

const QualitySettings::Level& QualitySettings::current() {
    return levels()[static_cast<size_t>(level_)];
}

void QualitySettings::SetShadows(ShadowQuality q) {
    // Changes the table entry itself, so the choice is still there after switching to another
    // level and back, until `Reset`.
    levels()[static_cast<size_t>(level_)].shadows = q;
}

void QualitySettings::SetRenderScale(float scale) {
    levels()[static_cast<size_t>(level_)].renderScale = std::clamp(scale, 0.1f, 2.0f);
}

void QualitySettings::Reset() {
    levels() = {
        {"Low", ShadowQuality::Disable, 20, 0, 1, 0.75f},
        {"Medium", ShadowQuality::HardOnly, 30, 0, 0, 0.9f},
        {"High", ShadowQuality::All, 40, 0, 0, 1.0f},
    };
    level_ = 2;
    supportsHDR = true;
}

}  // namespace mavo
