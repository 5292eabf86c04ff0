#pragma once
// `RenderCameraToTexture`: points a camera at an HDR render texture (full screen, or the UI
// root's height at the screen's aspect) and tells the main camera's post-processing control.
// It owns the temporary texture until it is destroyed.

#include "platform/engine/component.h"
#include "platform/graphics/texture.h"

namespace mavo {

class Camera;

class RenderCameraToTexture final : public Behaviour {
public:
    static constexpr const char* kRenderChange = "OnCameraRenderChange";

    void OnStart() override { Start(); }
    void OnDestroy() override;
    /// Runs once (also from the scripts and the scene's click component).
    void Start();

    Handle<Camera> targetCamera;
    Ref<RenderTexture> renderTexture;
    bool isFullScreen = false;
    bool init = false;

private:
    bool ownsTexture_ = false;
};

}  // namespace mavo
