#include "render/camera_post_rendering_control.h"

#include "core/game_vars.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"

namespace mavo {

namespace {
/// Every camera on an active object of the loaded scenes, in the order the scenes hold them.
std::vector<Camera*> CamerasInScenes() {
    std::vector<Camera*> found;
    auto collect = [&](const Scene& scene) {
        for (const auto& root : scene.Roots()) {
            for (Camera* c : root->GetComponentsInChildren<Camera>(false)) found.push_back(c);
        }
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i) collect(*SceneManager::GetSceneAt(i));
    collect(SceneManager::PersistentScene());
    return found;
}
}  // namespace

void CameraPostRenderingControl::OnCameraRenderChange() {
    std::vector<Camera*> cameras = CamerasInScenes();
    // The main, fight and UI cameras are always there; a texture camera makes a fourth.
    if (cameras.size() >= 4) {
        for (Camera* c : cameras) {
            if (c->renderType != CameraRenderType::Overlay && c->targetTexture) {
                c->filterRenderPostProcessing = false;
                CheckMainCameraStack(true);
                return;
            }
        }
    }
    CheckMainCameraStack(false);
}

void CameraPostRenderingControl::CheckMainCameraStack(bool hasRenderPost) {
    Camera* main = GameVars::mainCamera.Get();
    if (!main) return;
    auto& stack = main->cameraStack();
    for (size_t i = stack.size(); i-- > 0;) {
        Camera* c = stack[i].Get();
        if (!c || c->renderType != CameraRenderType::Overlay) continue;
        if (hasRenderPost) {
            c->filterRenderPostProcessing = true;
        } else {
            c->filterRenderPostProcessing = false;
            hasRenderPost = c->renderPostProcessing;
        }
    }
}

}  // namespace mavo
