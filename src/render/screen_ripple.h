#pragma once
// `ScreenRipple`: a drop on the screen whose rings follow a wave form, for `Go`'s seconds;
// while it runs the main camera is on and the UI layers are hidden.

#include "platform/animation/animation_curve.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/maths.h"
#include "render/base_image_effect.h"

namespace mavo {

class ScreenRipple final : public BaseImageEffect {
public:
    static constexpr int kGradientWidth = 512;

    ScreenRipple();

    void Init() override;
    bool Supported() override { return ShaderSupported(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    void Go(float totalTime);
    /// (position.x x aspect, position.y, seconds since the level loaded, 0).
    static Vector4 MakeShaderParameter(float aspect, Vector2 position);

    Ref<AnimationCurve> waveform;
    float refractionStrength = 0.5f;
    Color reflectionColor{0.5f, 0.5f, 0.5f, 1};
    float reflectionStrength = 0.7f;
    float waveSpeed = 1.25f;
    float cTime = 0;
    Ref<Texture2D> gradTexture;

private:
    void CreateGradTexture();
};

}  // namespace mavo
