/*
 * Gives a camera a render texture to draw into and takes it back on destruction. `Start` runs its
 * body once, uses a texture already assigned or obtains a temporary one, then messages the main
 * camera's object. `ownsTexture_` records which case applied, and only an owned texture is
 * released.
 */
#include "render/render_camera_to_texture.h"

#include <cmath>

#include "core/game_vars.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/toolkit/ui_root.h"

namespace mavo {

void RenderCameraToTexture::Start() {
    if (init) return;
    init = true;
    if (!targetCamera) targetCamera = sceneObject().GetComponent<Camera>();
    Camera* camera = targetCamera.Get();
    if (!camera) {
        SetEnabled(false);
        return;
    }
    if (!renderTexture) {
        int width = Screen::width();
        int height = Screen::height();
        if (!isFullScreen) {
            UIRoot* root = GameVars::uiRoot.Get();
            int active = root ? root->activeHeight() : height;
            // A 1600 by 800 screen has aspect 2, so an active height of 640 gives a 1280 by 640
            // texture.
            width = static_cast<int>(std::ceil(static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) *
                                               static_cast<float>(active)));
            height = active;
        }
        renderTexture = RenderTexture::GetTemporary(std::max(1, width), std::max(1, height), 24,
                                                    RenderTextureFormat::DefaultHDR);
        ownsTexture_ = true;
    }
    camera->targetTexture = renderTexture;
    if (Camera* main = GameVars::mainCamera.Get()) main->sceneObject().SendMessage(kRenderChange);
}

void RenderCameraToTexture::OnDestroy() {
    if (!ownsTexture_ || !renderTexture) return;
    // The camera lets go before the texture is released, but only if it still points at this one.
    if (Camera* camera = targetCamera.Get(); camera && camera->targetTexture == renderTexture) camera->targetTexture.Reset();
    RenderTexture::ReleaseTemporary(renderTexture.Get());
    renderTexture.Reset();
    ownsTexture_ = false;
}

}  // namespace mavo
