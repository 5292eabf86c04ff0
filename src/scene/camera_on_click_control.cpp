/*
 * Update looks for a camera under the parent on each frame until one turns up, then binds it,
 * builds the picture from its render texture and takes the pixel scale. From then on OnClick turns
 * the pointer position into a ray of that same camera and tells the scripts what the ray hits. The
 * set bindCamera is also the mark that ends the search, so a camera bound from elsewhere makes
 * Update return at once.
 */
#include "scene/camera_on_click_control.h"

#include <cmath>

#include "core/game_vars.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/texture.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/toolkit/ui_bitmap.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_toolkit.h"
#include "render/camera_cull_mask.h"
#include "render/render_camera_to_texture.h"
#include "scene/ui_panel_main_city.h"

namespace mavo {

namespace {

Camera* FirstCameraUnder(Transform* parent) {
    if (!parent) return nullptr;
    auto cameras = parent->sceneObject().GetComponentsInChildren<Camera>(true);
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace

void CameraOnClickControl::Update() {
    if (bindCamera) return;
    Camera* camera = FirstCameraUnder(transform().parent());
    if (!camera) return;
    bindCamera = Handle<Camera>(camera);
    SetupPicture();
    const auto& roots = UIRoot::list();
    // The height test keeps the division from dividing by zero; if it fails, m_scale stays at 1.
    // An active height of 640 on a screen 1280 pixels high gives 0.5.
    if (!roots.empty() && Screen::height() > 0)
        m_scale = static_cast<float>(roots.front()->activeHeight()) / static_cast<float>(Screen::height());
}

void CameraOnClickControl::SetupPicture() {
    Camera* camera = bindCamera.Get();
    if (!camera || transform().Find(kPictureName)) return;
    camera->SetEnabled(true);
    CameraCullMask::CameraOnlyLayer(camera, "UEffectScene");
    CameraCullMask::CameraAddLayer(camera, "UEffectModel");
    auto& toTexture = camera->sceneObject().AddComponent<RenderCameraToTexture>();
    toTexture.isFullScreen = isFullScreen;
    // Start is called by hand because the texture is read on the next line. isFullScreen has to be
    // set before it, so that Start can take it into account.
    toTexture.Start();
    RenderTexture* texture = toTexture.renderTexture.Get();
    if (!texture) return;

    Ref<SceneObject> picture = UIToolkit::AddChild(sceneObject());
    picture->SetName(kPictureName);
    picture->transform().SetLocalScale({1, 1, 1});
    picture->transform().SetLocalPosition({0, 0, 0});
    auto shown = Make<UIBitmap>();
    shown->ShowLive(Ref<Object>(texture), texture->width(), texture->height());
    UITexture& widget = picture->AddComponent<UITexture>();
    widget.SetMainTexture(shown);
    widget.SetDepth(depth);
    if (isFullScreen) {
        const int height = GameVars::uiRoot ? GameVars::uiRoot->activeHeight() : texture->height();
        const float screenHeight = static_cast<float>(std::max(Screen::height(), 1));
        // The width keeps the screen's proportions at the chosen height, rounded up so that no
        // strip stays open at the edge: a 1000 x 600 screen at height 640 gives 1066.67, hence
        // 1067.
        const int width = static_cast<int>(std::ceil(static_cast<float>(Screen::width()) * height / screenHeight));
        widget.SetDimensions(width, height);
    } else {
        widget.SetDimensions(texture->width(), texture->height());
    }
}

void CameraOnClickControl::OnClick() {
    const Vector2 pointer = UICamera::lastEventPosition;
    if (!SceneClick::OnScreen(pointer)) return;
    Camera* camera = bindCamera.Get();
    if (!camera) return;
    // Full screen uses raw screen pixels; a smaller picture converts them to UI units, so a
    // pointer at x = 400 with a scale of 0.5 becomes 200.
    const float scale = isFullScreen ? 1.0f : m_scale;
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay(Vector3(pointer.x * scale, pointer.y * scale, 0));
    if (!Physics::Raycast(ray, hit, 1000, Physics::DefaultRaycastLayers) || !hit.collider) return;
    SceneObject& object = hit.collider->sceneObject();
    // Both the layer and the component are needed. An object on "UI" without UISceneBoxClick falls
    // through to the character test.
    if (object.layer() == LayerMask::NameToLayer("UI") && object.GetComponent<UISceneBoxClick>()) {
        LuaFacade::SendNotification("UISCENEBOX_CLICKED", Value(object.name()));
        return;
    }
    uint32_t id = 0;
    if (object.layer() == LayerMask::NameToLayer("Character") && SceneClick::characterIdOf &&
        SceneClick::characterIdOf(object, id))
        LuaFacade::SendNotification("CHARACTER_CLICKED", Value(static_cast<int64_t>(id)));
}

void CameraOnClickControl::OnDestroy() { bindCamera = nullptr; }

}  // namespace mavo
