/*
 * Turns toolkit clicks into physics rays and reports what they hit. Each catcher is built by
 * `CreateCatcher`, checks that the pointer is on screen, casts through its own camera and passes a
 * character id or box name to its target. The targets are set from outside after `Create`, and
 * clicks are dropped while they are missing. The main city catcher also records where two fingers
 * went down.
 */
#include "scene/ui_panel_main_city.h"

#include <regex>

#include "core/game_vars.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_toolkit.h"
#include "platform/toolkit/ui_widget.h"
#include "scene/main_city_module.h"
#include "scene/map_scene_base.h"

namespace mavo {

namespace {

// Builds the widget and its box collider on a new child of the UI root, which must exist already.
// The returned reference belongs to that child object, so it is valid only as long as the child
// lives.
template <class Catcher>
Catcher& CreateCatcher(const char* name) {
    if (!GameVars::uiRoot) throw std::runtime_error(std::string(name) + ": there is no UI root to hold the catcher");
    Ref<SceneObject> object = UIToolkit::AddChild(GameVars::uiRoot->sceneObject());
    UIWidget& widget = object->AddComponent<UIWidget>();
    Catcher& catcher = object->AddComponent<Catcher>();
    object->SetName(name);
    object->AddComponent<UIBoxCollider>();
    // The size has to be set before `ResizeCollider`, which fits the collider to the widget.
    widget.SetDimensions(2000, 1200);
    widget.autoResizeBoxCollider = true;
    widget.ResizeCollider();
    return catcher;
}

/// The first collider along the ray from `camera` through the pointer, on `layerMask`.
SceneObject* HitUnderPointer(Camera& camera, Vector2 pointer, int layerMask) {
    RaycastHit hit;
    Ray ray = camera.ScreenPointToRay(Vector3(pointer.x, pointer.y, 0));
    // The ray reaches 1000 units; a collider farther away counts as no hit.
    if (!Physics::Raycast(ray, hit, 1000, layerMask) || !hit.collider) return nullptr;
    return &hit.collider->sceneObject();
}

// Names without a layer are skipped, so the mask may come out as 0.
int MaskOf(std::initializer_list<const char*> layers) {
    int mask = 0;
    for (const char* layer : layers) {
        int index = LayerMask::NameToLayer(layer);
        if (index >= 0) mask |= 1 << index;
    }
    return mask;
}

}  // namespace

bool SceneClick::OnScreen(Vector2 pointer) {
    return pointer.x >= 0 && pointer.x <= static_cast<float>(Screen::width()) && pointer.y >= 0 &&
           pointer.y <= static_cast<float>(Screen::height());
}

UIPanelMainCity& UIPanelMainCity::Create() { return CreateCatcher<UIPanelMainCity>("UIPanelMainCity"); }

void UIPanelMainCity::OnClick() {
    Vector2 pointer = UICamera::lastEventPosition;
    if (!SceneClick::OnScreen(pointer)) return;
    Camera* camera = GameVars::mainCamera.Get();
    if (!camera) return;
    // One ray covers both layers, so the nearer object wins: a box in front of a character hides
    // it from the click.
    SceneObject* hit = HitUnderPointer(*camera, pointer, MaskOf({"UI", "Character"}));
    MainCityModule* host = cityModule.Get();
    if (!hit || !host) return;
    // The layer alone is not enough: the object must also carry the `UISceneBoxClick` marker. Its
    // object name is what the host receives as the box's identity.
    if (hit->layer() == LayerMask::NameToLayer("UI") && hit->GetComponent<UISceneBoxClick>()) {
        host->OnUISceneBoxClick(hit->name());
        return;
    }
    // The lookup is a link filled in elsewhere, so it is tested before the call, and the id is
    // used only when the lookup returns true.
    uint32_t id = 0;
    if (hit->layer() == LayerMask::NameToLayer("Character") && SceneClick::characterIdOf &&
        SceneClick::characterIdOf(*hit, id))
        host->OnClickCharacter(id);
}

// Tracks the press state and, when a press makes exactly two touches, the starting point of a
// two-finger gesture. A release with at most one touch left forgets both fingers.
void UIPanelMainCity::OnPress(bool isDown) {
    m_isOnPress = isDown;
    m_hadPressTime = 0;
    int touches = Input::touchCount();
    if (!isDown && touches <= 1) {
        m_touch1Pos = m_touch2Pos = Vector2();
        m_touch1Name.clear();
        m_touch2Name.clear();
        return;
    }
    // A release with more touches remaining also ends here and keeps the recorded fingers.
    if (!isDown || touches != 2 || UICamera::list().empty()) return;
    const UICamera& input = *UICamera::list().front();
    Vector2 first = Input::GetTouch(0).position, second = Input::GetTouch(1).position;
    SceneObject* firstObject = input.Raycast(first);
    SceneObject* secondObject = input.Raycast(second);
    // Both fingers must be over a UI object; otherwise the values of the previous gesture stay as
    // they were.
    if (!firstObject || !secondObject) return;
    m_touch1Pos = first;
    m_touch2Pos = second;
    m_touch1Name = firstObject->name();
    m_touch2Name = secondObject->name();
    // Signed differences, second minus first: touches at (100, 200) and (400, 260) give 300 and
    // 60.
    m_lastTouchDistX = second.x - first.x;
    m_lastTouchDistY = second.y - first.y;
}

void UIPanelMainCity::ResetNextHandleT() {
    // Counted from the scene's load, not from program start: loaded at 10 and called at 12, the
    // next time is 2.5. Whoever compares against it must use the same base.
    m_nextHandleTime = Time::realtimeSinceStartup() - MapSceneBase::Scene_Loaded_Time + 0.5f;
}

void UIPanelMainCity::OnDestroy() { cityModule = nullptr; }

UIPanelAnimation& UIPanelAnimation::Create() { return CreateCatcher<UIPanelAnimation>("UIPanelAnimation"); }

void UIPanelAnimation::OnClick() {
    Vector2 pointer = UICamera::lastEventPosition;
    // `animationModule` is a raw pointer, so the handle beside it must be set too; a click is
    // dropped while either is empty.
    if (!SceneClick::OnScreen(pointer) || !animationModule || !animationModuleObject) return;
    Camera* camera = animationModule->StageCamera();
    if (!camera) return;
    SceneObject* hit = HitUnderPointer(*camera, pointer, MaskOf({"Animation"}));
    uint32_t id = 0;
    if (hit && SceneClick::characterIdOf && SceneClick::characterIdOf(*hit, id)) animationModule->OnClickCharacter(id);
}

void UIPanelAnimation::OnDestroy() {
    animationModule = nullptr;
    animationModuleObject = nullptr;
}

// Stops with false at the first character outside the set, such as the "b" of "box_1", while
// "12_3" passes through to true. The text is widened to UTF-16 first so that an ideograph in the
// tested range is one unit rather than several bytes.
bool UISceneBoxClick::IsBadName(const std::string& name) {
    if (name.empty()) return false;
    std::u16string wide = text::ToUtf16(name);
    for (char16_t c : wide) {
        bool allowed = (c >= u'0' && c <= u'9') || c == u'_' || (c >= 0x4E00 && c <= 0x9FA5);
        if (!allowed) return false;
    }
    return true;
}

void UISceneBoxClick::OnStart() {
    if (IsBadName(sceneObject().name())) Log::Error("名字格式错误");
    // `UIPanelMainCity::OnClick` looks for this marker only on objects of the "UI" layer, so
    // without the move the box would never be reported. A name error is only logged and does not
    // stop it.
    sceneObject().SetLayer(LayerMask::NameToLayer("UI"));
}

}  // namespace mavo
