#pragma once
// The camera image effects the scenes and views carry: grey, the screen HDR, the depth of
// field blur, the wave mask and the bloom. Property names and pass numbers are the contract
// with their shaders in the common shader bundle.

#include "platform/runtime/maths.h"
#include "render/base_image_effect.h"

namespace mavo {

class Camera;

class ImageEffect_Gray final : public BaseImageEffect {
public:
    void Init() override;
    bool Supported() override { return ShaderSupported(); }
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
};

class ImageEffect_Mul_HDR final : public BaseImageEffect {
public:
    void Init() override;
    bool Supported() override { return ShaderSupported(); }
    void Update() override;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    float power = 1;
    float value = 0.3f;
};

/// Depth of field: a blur at 1/2^downSample of the image, mixed in by depth.
class ImageEffect_SceneDepth final : public BaseImageEffect {
public:
    void Init() override;
    bool Supported() override { return ShaderSupported(); }
    void OnEnable() override;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
    /// The depth, as a share of the clip range, of a point `d` units ahead of the camera.
    float FocalDistance01(float d);

    float viewSize = 0.01f;
    float focalDistance = 10;
    float nearBlurScale = 0;
    float farBlurScale = 50;
    int downSample = 1;
    int samplerScale = 1;
    Handle<Camera> mainCam;
};

class ImageEffect_WaveMask final : public BaseImageEffect {
public:
    void Init() override;
    bool Supported() override { return ShaderSupported(); }
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    float waveSpeed = 0.1f;
    float waveForce = 0.006f;
    Color color{218 / 255.0f, 121 / 255.0f, 1, 1};

private:
    void LoadTexture(const char* name, const char* property);
};

/// Bloom at a quarter of the image: bright pass, `iteration` blur pairs, then the mix.
class MobileBloom final : public BaseImageEffect {
public:
    void Init() override;
    bool Supported() override { return ShaderSupported(); }
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    int iteration = 3;
    float blurSize = 1;
    float bloomThreshold = 1;
};

}  // namespace mavo
