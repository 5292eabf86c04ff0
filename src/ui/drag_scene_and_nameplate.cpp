/*
 * Turns a vertical mouse drag into a shift of numbered scene points, and shows pooled effects and
 * nameplates at those inside their depth band. Update hands the mouse movement to DragStep, which
 * tests the drag limits and then lets UpdateSceneAndUI move the points and place or park their
 * objects. Points are counted from 1 up to the size of their data map, so the keys must run
 * without gaps. The effect parent has to be set before new effects can be made, and ClearAll drops
 * it together with the points and pools.
 */
#include "ui/drag_scene_and_nameplate.h"

#include <cmath>
#include <limits>

#include "core/game_vars.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/text.h"
#include "ui/ui_effect_util.h"
#include "ui/ui_item_render.h"
#include "ui/ui_tools.h"

namespace mavo {
namespace {

// Layer for effects whose id has no entry in `effLayerDic`.
constexpr const char* kEffectLayerName = "UEffectScene";

/// The object of a handle, or null when it is gone.
SceneObject* Live(const Handle<SceneObject>& h) { return h.Get(); }

}  // namespace

void DragSceneAndNameplate::SetEffParent(SceneObject* parent) { effParent = Handle<SceneObject>(parent); }

SceneObject* DragSceneAndNameplate::posHelpGO() {
    // The helper is held by handle, so one that was destroyed reads as null and is made again. As
    // a child of the effect parent it turns with it, which is what gives MovePoint its direction.
    if (SceneObject* helper = _posHelpGO.Get()) return helper;
    SceneObject* parent = effParent.Get();
    Ref<SceneObject> helper = SceneObject::Create("posHelpGO");
    if (parent) helper->transform().SetParent(&parent->transform(), false);
    _posHelpGO = Handle<SceneObject>(helper.Get());
    return helper.Get();
}

Vector3 DragSceneAndNameplate::MovePoint(Vector3 pos, float dy) {
    Transform& helper = posHelpGO()->transform();
    helper.SetPosition(pos);
    Vector3 direction = helper.forward();
    const Vector3 up = Vector3::up();
    // Flattening the forward direction onto the ground plane keeps a tilted parent from changing
    // the height of the points as they are dragged.
    if (up.SqrMagnitude() >= std::numeric_limits<float>::epsilon()) direction = Vector3::ProjectOnPlane(direction, up);
    direction = direction.Normalized();
    // With a dragSpeed of 0.001 and a forward of (0, 0, 1), a dy of 100 lowers z by 0.1. The
    // result is returned and not stored, so DragStep can try a move before it is made.
    return pos - direction * (dy * dragSpeed);
}

void DragSceneAndNameplate::DragStep(Vector3 delta) {
    // The highest main point guards the bottom limit and point 1 the top one. A step that would
    // cross a limit is dropped whole, not shortened: with a limit of 999, a last point at 998.95
    // and a step of +0.1, nothing moves.
    const int last = static_cast<int>(effPosDic.size());
    if (auto it = effPosDic.find(last); it != effPosDic.end() && MovePoint(it->second, delta.y).z > bottomDragLimitZ) {
        return;
    }
    if (auto it = effPosDic.find(1); it != effPosDic.end() && MovePoint(it->second, delta.y).z < topDragLimitZ) {
        return;
    }
    UpdateSceneAndUI(delta.x, delta.y, delta.z);
}

void DragSceneAndNameplate::UpdateSceneAndUI(float /*dx*/, float dy, float /*dz*/) {
    const int mainCount = static_cast<int>(effDataDic.size());
    for (int k = 1; k <= mainCount; ++k) {
        Vector3& pos = effPosDic[k];
        // The new position is stored before the band is tested, so a parked point keeps moving
        // with the others and reappears at the right place.
        pos = MovePoint(pos, dy);
        const int32_t effId = effDataDic[k];
        SceneObject* effect = GetEffect(effId, k);
        SceneObject* plate = GetNameplate(k);
        // Both limits belong to the band: with the defaults a z of 15 is still shown and 15.1 is
        // parked.
        if (pos.z < topLimit || pos.z > bottomLimit) {
            if (effect) ParkEffect(effId, k);
            if (plate) ParkNameplate(k);
            continue;
        }
        if (effect) effect->transform().SetPosition(pos);
        if (!plate) continue;
        SceneObject* parent = effParent.Get();
        Camera* sceneCamera = parent ? parent->GetComponentInChildren<Camera>(true) : nullptr;
        Camera* uiCamera = GameVars::uiCamera.Get();
        if (!sceneCamera || !uiCamera) return;
        // The point goes from the scene camera's screen position to the UI camera's world, and z
        // is then set to 0 to keep the plate on the UI plane.
        const Vector3 screen = sceneCamera->WorldToScreenPoint(pos);
        Vector3 world = uiCamera->ScreenToWorldPoint(screen);
        world.z = 0;
        Transform& t = plate->transform();
        t.SetPosition(world);
        // The offset is in the plate's local units, so it is added after the world position has
        // been set; the other way round it would be overwritten.
        Vector3 local = t.localPosition();
        local.y += uiOffSet.y;
        t.SetLocalPosition(local);
        if (auto* render = plate->GetComponent<UIItemRender>()) render->SetData(Value(k));
    }
    const int extraCount = static_cast<int>(extraEffDataDic.size());
    for (int k = 1; k <= extraCount; ++k) {
        Vector3& pos = extraEffPosDic[k];
        pos = MovePoint(pos, dy);
        const int32_t effId = extraEffDataDic[k];
        SceneObject* effect = GetEffect(effId, k);
        if (!effect) continue;
        // Extra points have their own band and no nameplate, but take effects from the same pools
        // as the main points.
        if (pos.z >= extraTopLimit && pos.z <= extraBottomLimit) {
            effect->transform().SetPosition(pos);
        } else {
            ParkEffect(effId, k);
        }
    }
}

SceneObject* DragSceneAndNameplate::GetEffect(int32_t effId, int32_t point) {
    // References into a std::map stay valid when other keys are inserted, so `shown` and `parked`
    // can be used through the rest of the method.
    auto& shown = useEffGOPool[effId];
    if (auto it = shown.find(point); it != shown.end() && Live(it->second)) return it->second.Get();
    SceneObject* effect = nullptr;
    auto& parked = unUseEffGOPool[effId];
    if (!parked.empty() && Live(parked.front())) {
        effect = parked.front().Get();
        parked.pop_front();
        shown[point] = Handle<SceneObject>(effect);
        effect->SetActive(true);
    } else if (SceneObject* parent = effParent.Get()) {
        // A parked effect that was destroyed elsewhere is dropped, and a new one made.
        if (!parked.empty()) parked.pop_front();
        effect = UIEffectUtil::CreateEffect(&parent->transform(), effId, false, true, 0);
        if (!effect) return nullptr;
        auto layer = effLayerDic.find(effId);
        UITools::SetAllLayer(effect->transform(),
                             layer != effLayerDic.end() ? layer->second : LayerMask::NameToLayer(kEffectLayerName));
        shown[point] = Handle<SceneObject>(effect);
    }
    // The name is set again on reuse, because a parked effect may come from another point: effect
    // 12 at point 3 is called "12 3".
    if (effect) effect->SetName(text::Format("{0} {1}", Value(effId), Value(point)));
    return effect;
}

void DragSceneAndNameplate::ParkEffect(int32_t effId, int32_t point) {
    auto& shown = useEffGOPool[effId];
    auto it = shown.find(point);
    if (it == shown.end()) return;
    // The handle is copied before the erase, which would leave a reference to the map entry
    // dangling.
    Handle<SceneObject> effect = it->second;
    shown.erase(it);
    if (SceneObject* o = effect.Get()) o->SetActive(false);
    unUseEffGOPool[effId].push_back(effect);
}

SceneObject* DragSceneAndNameplate::GetNameplate(int32_t point) {
    SceneObject* prefab = uiItemPrefab.Get();
    if (!prefab) return nullptr;
    if (auto it = useUIItemPool.find(point); it != useUIItemPool.end() && Live(it->second)) return it->second.Get();
    SceneObject* plate = nullptr;
    // Plates destroyed while parked read as null and are thrown away until a live one turns up or
    // the queue is empty; then the prefab is instantiated.
    while (!unUseUIItemPool.empty() && !plate) {
        plate = unUseUIItemPool.front().Get();
        unUseUIItemPool.pop_front();
    }
    if (!plate) plate = Instantiate(*prefab, &transform(), false).Get();
    plate->SetName(text::Format("UI {0}", Value(point)));
    plate->SetActive(true);
    useUIItemPool[point] = Handle<SceneObject>(plate);
    return plate;
}

void DragSceneAndNameplate::ParkNameplate(int32_t point) {
    auto it = useUIItemPool.find(point);
    if (it == useUIItemPool.end()) return;
    Handle<SceneObject> plate = it->second;
    useUIItemPool.erase(it);
    if (SceneObject* o = plate.Get()) o->SetActive(false);
    unUseUIItemPool.push_back(plate);
}

void DragSceneAndNameplate::ClearAll() {
    // The objects must be destroyed before the maps are cleared, since the handles are the way to
    // reach them. Limits, drag speed and the nameplate prefab are kept.
    const auto destroy = [](const Handle<SceneObject>& h) {
        if (SceneObject* o = h.Get()) Destroy(o);
    };
    for (auto& [id, shown] : useEffGOPool) {
        for (auto& [point, effect] : shown) destroy(effect);
    }
    for (auto& [id, parked] : unUseEffGOPool) {
        for (auto& effect : parked) destroy(effect);
    }
    for (auto& [point, plate] : useUIItemPool) destroy(plate);
    for (auto& plate : unUseUIItemPool) destroy(plate);
    effDataDic.clear();
    effPosDic.clear();
    extraEffDataDic.clear();
    extraEffPosDic.clear();
    useEffGOPool.clear();
    unUseEffGOPool.clear();
    useUIItemPool.clear();
    unUseUIItemPool.clear();
    effLayerDic.clear();
    effParent = {};
    destroy(_posHelpGO);
    _posHelpGO = {};
}

bool DragSceneAndNameplate::IsInScreen(Vector3 worldPos) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    const Vector3 v = camera->WorldToViewportPoint(worldPos);
    return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

void DragSceneAndNameplate::Update() {
    if (!isCanDrag) return;
    // The frame of the press just records the pointer, so the first movement is measured from
    // there and the points don't jump.
    if (Input::GetMouseButtonDown(0)) {
        preMousePos = Input::mousePosition();
        isDragging = true;
    } else if (Input::GetMouseButtonUp(0)) {
        isDragging = false;
    } else if (Input::GetMouseButton(0)) {
        const Vector3 now = Input::mousePosition();
        DragStep(now - preMousePos);
        // The pointer is recorded even when DragStep refused the move, so movement against a limit
        // doesn't pile up and a drag back takes effect at once.
        preMousePos = now;
    }
}

void DragSceneAndNameplate::OnDestroy() { ClearAll(); }

}  // namespace mavo
