/*
 * Places, lists and collects objects in a scene for design work. A click casts a ray from the main
 * camera and leaves a marker on the ground; the markers are kept as handles, which the listing
 * reads back as positions. The other two components stand alone: one gathers the renderers below
 * its object, the other removes its object at start.
 */
#include "debug/scene_markers.h"

#include "battle/battle_tools.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {
namespace {
constexpr float kMarkerRayLength = 1000;
constexpr float kMarkerScale = 250;
}  // namespace

void AutoMonsterPoint::OnClick() {
    Vector3 pointer = Input::mousePosition();
    if (pointer.x < 0 || pointer.y < 0 || pointer.x > float(Screen::width()) || pointer.y > float(Screen::height())) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    // Characters and name plates are in the mask so that they can stop the ray. Without them it
    // would pass through and put a marker on the ground behind them; the layer test below then
    // drops such a hit.
    int mask = LayerMask::GetMask({BattleTools::layer_Ground, BattleTools::layer_Character, BattleTools::layer_PlayerName});
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(pointer), hit, kMarkerRayLength, mask)) return;
    Collider* collider = hit.collider.Get();
    if (!collider) return;
    std::string layer = LayerMask::LayerToName(collider->layer());
    if (layer == BattleTools::layer_Character || layer == BattleTools::layer_PlayerName) return;
    if (!monster) {
        Log::Warning("AutoMonsterPoint: no marker template");
        return;
    }
    Ref<SceneObject> marker = monster->Instantiate(hit.point, Quaternion::identity(), &transform());
    marker->transform().SetLocalScale(Vector3(kMarkerScale, kMarkerScale, kMarkerScale));
    marker->SetLayer(LayerMask::NameToLayer(BattleTools::layer_Default));
    // With its collider off, a marker does not catch the rays of later clicks.
    if (auto* markerCollider = marker->GetComponent<Collider>()) markerCollider->SetEnabled(false);
    monsters.emplace_back(marker.Get());
}

std::string AutoMonsterPoint::PointsText() const {
    std::string text;
    for (const auto& marker : monsters) {
        SceneObject* object = marker.Get();
        // A handle can outlive its marker, so destroyed entries are skipped here and stay in the
        // list.
        if (!object || !object->activeSelf()) continue;
        Vector3 p = object->transform().position();
        text += text::Format("x:{0}\ty:{1}\tz:{2}\n", p.x, p.y, p.z);
    }
    return text;
}

void AutoMonsterPoint::DrawPoints() {
    Log::Info(PointsText());
    Log::Info("Done");
}

void RendererCollect::ColloctAll() {
    // Starting from an empty list keeps a repeated call from adding the same renderers twice.
    renderList.clear();
    for (Renderer* renderer : sceneObject().GetComponentsInChildren<Renderer>(true)) renderList.emplace_back(renderer);
}

void AutoDestroySelf::OnStart() { DestroyImmediate(&sceneObject()); }

}  // namespace mavo
