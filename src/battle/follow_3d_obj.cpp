/*
 * Projects a 3D point through camera3D and, when it falls inside the screen rectangle, moves this
 * object to the matching point of camera2D; otherwise it deactivates showObj. The rectangle is
 * worked out once, on first use, and later changes of margins or screen size do not reach it while
 * isInit stays set.
 */
#include "battle/follow_3d_obj.h"

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/toolkit/ui_root.h"

namespace mavo {

namespace {

UIRoot* RootAbove(SceneObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (auto* root = t->sceneObject().GetComponent<UIRoot>()) return root;
    }
    return nullptr;
}

}  // namespace

void Follow3DObj::InitScreenRect() {
    if (isInit) return;
    isInit = true;
    if (!uiRoot) uiRoot = RootAbove(showObj ? showObj.Get() : &sceneObject());
    const float adjustment = uiRoot ? uiRoot->pixelSizeAdjustment() : 1.0f;
    // Turns UI units into screen pixels: margins 50 at an adjustment of 0.5 gives 100. The
    // rectangle starts at -100 and is 100 larger, so its right and top edges stay on the screen's.
    const float m = margins / (adjustment > 0 ? adjustment : 1.0f);
    screenRect =
        Rect(-m, -m, static_cast<float>(Screen::width()) + m, static_cast<float>(Screen::height()) + m);
}

bool Follow3DObj::OnScreen(Vector3 p) const {
    // A point behind the camera has negative z, yet its x and y can still land inside the
    // rectangle.
    return p.z >= 0 && screenRect.Contains(Vector2{p.x, p.y});
}

bool Follow3DObj::CheckVisible(Vector3 worldPositon) {
    if (!camera3D) return false;
    InitScreenRect();
    return OnScreen(camera3D->WorldToScreenPoint(worldPositon));
}

void Follow3DObj::Follow() {
    if (followTarget) followPosition = followTarget->transform().position() + offset;
    if (!camera3D || !camera2D) return;
    InitScreenRect();
    const Vector3 p = camera3D->WorldToScreenPoint(followPosition);
    if (OnScreen(p)) {
        if (showObj && !showObj->activeSelf()) showObj->SetActive(true);
        transform().SetPosition(camera2D->ScreenToWorldPoint(Vector3{p.x, p.y, 0}));
    } else if (showObj && showObj->activeSelf()) {
        showObj->SetActive(false);
    }
}

void Follow3DObj::OnDisable() {
    // followPosition stays, so a re-enabled widget uses the last point until it gets a target.
    followTarget = nullptr;
}

}  // namespace mavo
