#include "render/camera_bind_to_main_camera.h"

#include <algorithm>

#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"

namespace mavo {

void CameraBindToMainCamera::OnEnable() {
    if (recordFOVCount <= 0) {
        if (Camera* main = Camera::main()) fov = main->fieldOfView();
    }
    ++recordFOVCount;
}

void CameraBindToMainCamera::OnStart() {
    m_camera = sceneObject().GetComponent<Camera>();
    Camera* own = m_camera.Get();
    Camera* main = Camera::main();
    if (!own || !main || own == main) return;
    if (sceneObject().CompareTag("MainCamera")) sceneObject().SetTag("Untagged");
    own->renderType = CameraRenderType::Overlay;
    auto& stack = main->cameraStack();
    // After the first stacked camera, which stays below every bound view.
    auto at = stack.empty() ? stack.end() : stack.begin() + 1;
    stack.insert(at, Handle<Camera>(own));
    stacked_ = true;
    main->sceneObject().SendMessage(kStackChange);
}

void CameraBindToMainCamera::Update() {
    Camera* own = m_camera.Get();
    Camera* main = GameVars::mainCamera.Get();
    if (!own || !Camera::main() || !main) return;
    if (main->fieldOfView() == own->fieldOfView()) return;
    main->SetFieldOfView(own->fieldOfView());
    if (Camera* fight = GameVars::fightCamera.Get()) fight->SetFieldOfView(own->fieldOfView());
}

void CameraBindToMainCamera::OnDisable() { RecoverCameraData(); }

void CameraBindToMainCamera::RecoverCameraData() {
    Camera* main = GameVars::mainCamera.Get();
    // A binder disabled before its first frame has not taken its camera yet, but its enable
    // was counted all the same: it must give the count back, or no later binder restores the
    // main camera's field of view.
    Camera* own = m_camera ? m_camera.Get() : sceneObject().GetComponent<Camera>();
    if (!own || !main) return;
    if (--recordFOVCount > 0) return;
    main->SetFieldOfView(fov);
    if (Camera* fight = GameVars::fightCamera.Get()) fight->SetFieldOfView(fov);
}

void CameraBindToMainCamera::OnDestroy() {
    Camera* main = GameVars::mainCamera.Get();
    if (!main || !stacked_) return;
    // The camera may be gone first when the whole object goes; its entry then reads null.
    Camera* own = m_camera.Get();
    std::erase_if(main->cameraStack(), [&](const Handle<Camera>& c) { return !c || c.Get() == own; });
    if (Camera* engineMain = Camera::main()) engineMain->sceneObject().SendMessage(kStackChange);
}

}  // namespace mavo
