/*
 * Installs a callback that turns a screen point into one ray per active camera, limited by that
 * camera's far plane and culling mask. It lists the cameras in drawing order, then walks the list
 * backwards.
 */
#include "app/press_rays.h"

#include <algorithm>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider_presses.h"

namespace mavo::app {

void InstallPressRays() {
    ColliderPresses::SetRaySource([](Vector2 screenPoint, std::vector<PressRay>& rays) {
        std::vector<Camera*> bases;
        for (Camera* camera : Camera::allCameras()) {
            if (camera->renderType == CameraRenderType::Base && camera->IsActiveAndEnabled()) bases.push_back(camera);
        }
        // Stable, so bases of equal depth keep their `allCameras` order. With A at depth 0
        // carrying overlay U, and B at depth 1, drawing goes A, U, B and rays go B, U, A.
        std::stable_sort(bases.begin(), bases.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
        std::vector<Camera*> drawOrder;
        for (Camera* base : bases) {
            drawOrder.push_back(base);
            for (const auto& overlay : base->cameraStack()) {
                if (Camera* o = overlay.Get(); o && o->IsActiveAndEnabled()) drawOrder.push_back(o);
            }
        }
        for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
            Camera* camera = *it;
            rays.push_back({camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), camera->farClipPlane,
                            camera->cullingMask});
        }
    });
}

}  // namespace mavo::app
