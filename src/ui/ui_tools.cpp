/*
 * Works out the notch-aware layout rectangle, shifts panel depths, projects screen points onto a
 * transform's plane and handles layers and parenting. The rectangle combines the current screen
 * size with a reference height held in a static and a notch factor held in the preferences. The
 * reference height is taken on first read unless it was set earlier, and the factor is computed
 * once and then read back. The point helpers build on each other: the local one converts the world
 * result.
 */
#include "ui/ui_tools.h"

#include <cmath>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "platform/runtime/value.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_root.h"

namespace mavo {

namespace {
constexpr const char* kNotchKey = "GameScreen_Special_Shaped";

bool IsIPhone() {
    return Application::platform() == RuntimePlatform::IPhonePlayer;
}
}  // namespace

int UITools::screen_height() {
    if (screenHeight_ == 0) screenHeight_ = Screen::height();
    return screenHeight_;
}

// A height of 0 returns to the untaken state, so the next `screen_height()` reads the screen
// again.
void UITools::SetScreenHeight(int height) { screenHeight_ = height; }

float UITools::safeYParam() {
    // A stored factor wins over every check below, so a later change of screen size does not alter
    // it.
    if (Preferences::HasKey(kNotchKey)) return Preferences::GetFloat(kNotchKey);
    // Outside the iPhone case the ratio decides: 2400 by 1080 is about 2.22 and gives 1, while
    // 1920 by 1080 is about 1.78 and gives 0. The casts keep the division from truncating.
    float factor;
    if (Screen::safeArea().y > 0 && IsIPhone())
        factor = GetIPhoneArea();
    else
        factor = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) > 2 ? 1.0f : 0.0f;
    Preferences::SetFloat(kNotchKey, factor);
    return factor;
}

float UITools::GetIPhoneArea() {
    std::string model = SystemInfo::deviceModel();
    return model == "iPhone15,3" || model == "iPhone15,2" ? 1.75f : 0.8f;
}

Rect UITools::GetSafeRect(const UIRoot& root, bool fullWidth) {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // Ratio of the present height to the reference height: 1 while they agree, 0.5 when a
    // reference of 2400 meets a screen of 1200.
    const float a = height / static_cast<float>(screen_height());
    const Rect safe = Screen::safeArea();
    float y;
    float h;
    if (safe.y > 0 && IsIPhone()) {
        // With `a` 1, `safe.y` 100, a factor of 0.8 and height 2400, y is 64 and h is 2336 - 50 =
        // 2286.
        y = safe.y * a * 0.8f * safeYParam();
        h = a * (height - y) - 50;
    } else if (height / width > 2) {
        // With `a` 1, a factor of 1 and height 2400, y is 80 and h is 2320.
        y = a * 80 * safeYParam();
        h = a * (height - y);
    } else {
        y = safe.y;
        h = safe.height;
    }
    const float p = root.pixelSizeAdjustment();
    // Centres a strip 720 wide: a scaled width of 1080 gives x = 180, and one of 600 gives -60.
    const int x = (static_cast<int>(std::ceil(a * width)) - 720) / 2;
    return Rect(static_cast<float>(x), p * y, 720, p * h);
}

Vector2 UITools::GetSaferRectXY() {
    const auto& roots = UIRoot::list();
    if (roots.empty()) return {};
    Rect rect = GetSafeRect(*roots.front(), true);
    return {rect.x, rect.y};
}

void UITools::ChangeUIPanelDepth(UIPanel& panel, int depth) {
    panel.renderQueue = UIPanel::RenderQueue::StartAt;
    panel.startingRenderQueue = depth;
    panel.SetDepth(depth);
}

void UITools::ChangeDepth(Transform& transform, int depth) {
    helpList = transform.sceneObject().GetComponentsInChildren<UIPanel>(true);
    if (helpList.empty()) return;
    // The panel list is sorted once at the end, not at every change.
    UIPanel::holdSorting = true;
    // Read before the loop, because the loop changes the front panel too. Depths 5, 7, 4 moved to
    // 100 become 100, 102, 99: the first panel found lands on `depth`, not the lowest one.
    const int first = helpList.front()->depth();
    for (UIPanel* panel : helpList) ChangeUIPanelDepth(*panel, depth + (panel->depth() - first));
    UIPanel::holdSorting = false;
    UIPanel::SortList();
    helpList.clear();
}

SceneObject* UITools::LoadWinMask(SceneObject& parent) {
    Ref<Prefab> prefab = Resources::Load<Prefab>("UI/UIMask");
    if (!prefab) {
        Log::Error("the built-in mask template UI/UIMask is missing");
        return nullptr;
    }
    Ref<SceneObject> mask = prefab->Instantiate(&parent.transform());
    // The mask already hangs under `parent`; this call gives it the parent's layer and resets its
    // local pose.
    SetParent(*mask, parent, true);
    return mask.Get();
}

std::array<Vector3, 4> UITools::GetScreenSides(SceneObject& object) {
    // The first camera in the list whose event mask has the bit of the object's layer answers;
    // layer 5 tests bit value 32. Without a match the result is four default vectors.
    for (UICamera* camera : UICamera::list())
        if ((camera->eventReceiverMask & (1 << object.layer())) != 0)
            return camera->GetSides(&object.transform());
    return {};
}

bool UITools::ScreenPointToWorldPointInTransform(Transform& transform, Vector2 screenPoint, Camera& camera,
                                                 Vector3& worldPoint) {
    worldPoint = Vector3{};
    // The plane through the transform that faces back along its forward axis.
    const Vector3 normal = transform.rotation() * Vector3{0, 0, -1};
    const Vector3 origin = transform.position();
    const Ray ray = camera.ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0});
    const float facing = Vector3::Dot(normal, ray.direction);
    // A ray almost parallel to the plane has no usable hit, and dividing by so small a value would
    // throw the distance far off.
    if (std::abs(facing) < 1e-6f) return false;
    const float distance = Vector3::Dot(normal, origin - ray.origin) / facing;
    // The plane lies behind the start of the ray. `worldPoint` keeps its reset value on both
    // failures.
    if (distance < 0) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool UITools::ScreenPointToLocalPointInTransform(Transform& transform, Vector2 screenPoint, Camera& camera,
                                                 Vector3& localPoint) {
    localPoint = Vector3{};
    Vector3 world;
    if (!ScreenPointToWorldPointInTransform(transform, screenPoint, camera, world)) return false;
    localPoint = transform.InverseTransformPoint(world);
    return true;
}

std::string UITools::Vector3ToString(Vector3 vector) {
    return Value(vector.x).ToString() + "," + Value(vector.y).ToString() + "," + Value(vector.z).ToString();
}

void UITools::SetAllLayer(Transform& transform, int layer) {
    transform.sceneObject().SetLayer(layer);
    for (int i = 0; i < transform.childCount(); ++i) SetAllLayer(transform.GetChild(i), layer);
}

void UITools::SetAllLayerCheck(Transform& transform, int layer) {
    // Only the top object's layer is compared; when it already matches, the children are not
    // visited.
    if (transform.sceneObject().layer() != layer) SetAllLayer(transform, layer);
}

void UITools::SetParent(SceneObject& child, SceneObject& parent, bool reset) {
    child.SetLayer(parent.layer());
    Transform& transform = child.transform();
    transform.SetParent(&parent.transform(), false);
    if (reset) {
        transform.SetLocalPosition(Vector3{});
        transform.SetLocalRotation(Quaternion::identity());
        transform.SetLocalScale(Vector3::one());
    }
}

}  // namespace mavo
