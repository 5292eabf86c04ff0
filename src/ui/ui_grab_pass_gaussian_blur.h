#pragma once
// `UIGrabPassGaussianBlur`: shows a blurred copy of what the screen shows behind a view. The
// screen is captured once into a 1024 x 1024 texture, blurred twice (the second pass tinted)
// and stretched over the screen on a texture widget; the picture is taken when the component
// is enabled and whenever the scripts ask, never per frame.

#include "platform/engine/component.h"
#include "platform/graphics/material.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/routine.h"

namespace mavo {

class UITexture;

class UIGrabPassGaussianBlur final : public Behaviour {
public:
    static constexpr int kTextureSize = 1024;

    Handle<UITexture> m_uiTexture;
    Ref<RenderTexture> m_texture;
    Ref<RenderTexture> m_texture2;
    Ref<Material> m_firstMat;
    Ref<Material> m_gaussianMat;
    Color m_color = Color::white();
    bool onlyScene = true;
    int32_t m_needCreateFrame = 0;

    /// Captures now, or (for a visible widget when the whole screen is wanted) hides the
    /// widget and captures on the next frame.
    void CreateTexture(bool filterFrame);

    void OnStart() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// Readies the capture; the pictures are taken after this frame is drawn, when the
    /// screen holds what the widget is to blur.
    void Capture();
    Routine CaptureAtEndOfFrame();
    void TakePictures();
    void ReleaseTextures();
    Material& FirstMaterial();
    Material& GaussianMaterial();

    bool capturePending_ = false;
    bool captureRunning_ = false;
};

}  // namespace mavo
