/*
 * Plays a timed ripple over the camera image. `Go` activates the effect, bakes the wave form into
 * a texture and writes the shader values; `Update` then advances the shader's clock and counts
 * `cTime` down until the component disables itself. Enabling hides the UI layers and disabling
 * shows them again, so both ends of the run must pass through those two callbacks.
 */
#include "render/screen_ripple.h"

#include "core/game_vars.h"
#include "core/main_view.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_pipeline.h"
#include "render/level_clock.h"

namespace mavo {

namespace {
/// The UI layer containers a ripple hides: base, second base, pop-up and top.
constexpr int kUiLayers = 15;

void ShowUiLayers(bool show) {
    if (MainView* view = MainView::ins.Get()) view->SetUIMountNodesStatus(kUiLayers, show);
}
}  // namespace

// The keys swing around 0.5 by shrinking amounts, 1, 0.1, 0.8, 0.3 and so on, and settle at 0.5.
ScreenRipple::ScreenRipple()
    : waveform(Make<AnimationCurve>(std::vector<Keyframe>{
          {0, 0.5f}, {0.05f, 1}, {0.15f, 0.1f}, {0.25f, 0.8f}, {0.35f, 0.3f}, {0.45f, 0.6f},
          {0.55f, 0.4f}, {0.65f, 0.55f}, {0.75f, 0.46f}, {0.85f, 0.52f}, {0.99f, 0.5f}})) {}

void ScreenRipple::Init() { InitOnce("Hidden/ScreenRipple", "ScreenRipple"); }

Vector4 ScreenRipple::MakeShaderParameter(float aspect, Vector2 position) {
    // With aspect 2 the centre (0.5, 0.5) becomes x 1, y 0.5; the third value stamps the moment of
    // the call as the drop's start.
    return {position.x * aspect, position.y, LevelClock::timeSinceLevelLoad(), 0};
}

void ScreenRipple::CreateGradTexture() {
    gradTexture = Make<Texture2D>(kGradientWidth, 1, TextureFormat::Alpha8, false);
    gradTexture->SetName("ScreenRippleTex");
    gradTexture->SetWrapMode(TextureWrapMode::Clamp);
    gradTexture->SetFilterMode(FilterMode::Bilinear);
    for (int i = 0; i < kGradientWidth; ++i) {
        // Samples run from 0 to 511/512, just short of 1; a null wave form gives all zeros.
        float v = waveform ? waveform->Evaluate(static_cast<float>(i) / kGradientWidth) : 0;
        gradTexture->SetPixel(i, 0, Color{v, v, v, v});
    }
    gradTexture->Apply(false);
}

void ScreenRipple::Go(float totalTime) {
    if (!SetActive(true)) return;
    // Built on the first run and reused by later ones.
    if (!gradTexture) CreateGradTexture();
    Camera* camera = sceneObject().GetComponent<Camera>();
    float aspect = camera ? camera->aspect() : 1;
    if (material) {
        material->SetVector("_Drop1", MakeShaderParameter(aspect, {0.5f, 0.5f}));
        material->SetColor("_Reflection", reflectionColor);
        // `waveSpeed` is passed as its inverse, 1.25 becoming 0.8, so it must not be zero.
        material->SetVector("_Params1", {aspect, 1, 1 / waveSpeed, 0});
        material->SetVector("_Params2", {1, 1 / aspect, refractionStrength, reflectionStrength});
        material->SetTexture("_GradTex", gradTexture);
    }
    // Replaces the time left instead of adding to it, so a second `Go` restarts the countdown.
    cTime = totalTime;
}

void ScreenRipple::Update() {
    // The drop's start is on the level clock; the shader measures the rings against it.
    if (material) material->SetFloat("_RippleTime", LevelClock::timeSinceLevelLoad());
    cTime -= Time::deltaTime();
    // After `Go(1)` with steps of 0.25 seconds, the fourth update reaches zero and ends the
    // ripple.
    if (cTime <= 0) SetEnabled(false);
}

void ScreenRipple::OnEnable() {
    GameVars::IsOpenMainCamera(true);
    ShowUiLayers(false);
}

void ScreenRipple::OnDisable() { ShowUiLayers(true); }

void ScreenRipple::OnDestroy() {
    BaseImageEffect::OnDestroy();
    gradTexture.Reset();
}

void ScreenRipple::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    Graphics::Blit(&source, &destination, material.Get());
}

}  // namespace mavo
