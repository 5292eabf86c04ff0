/*
 * Provides small, independent components for test scenes: selectable items, a map-change request,
 * animation helpers, a ray test and a store of debug objects by id. They do not call one another,
 * apart from the store, which creates its role objects. Handles to other objects can be empty, so
 * they are tested before use.
 */
#include "debug/test_scene_items.h"

#include <ctime>

#include "config/game_data_manager.h"
#include "core/app_facade.h"
#include "core/notice_const.h"
#include "platform/animation/animator.h"
#include "platform/engine/calendar.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_label.h"

namespace mavo {

// The selection mark stays hidden until SetSelected(true) shows it.
void Example_ItemList::OnCreate() {
    if (SceneObject* shown = selectObj.Get()) shown->SetActive(false);
}

void Example_ItemList::SetData(const Value& value) {
    UIItemRender::SetData(value);
    if (UILabel* label = lable.Get()) label->SetText(value.ToString());
}

void Example_ItemList::SetSelected(bool value) {
    UIItemRender::SetSelected(value);
    if (SceneObject* shown = selectObj.Get()) shown->SetActive(value);
}

void SceneItem::OnStart() { UIEventListener::Get(sceneObject()).onClick.Add(this, &SceneItem::OnClickItem); }

void SceneItem::OnClickItem(SceneObject*) { SetSelected(true); }

void SceneItem::SetSelected(bool selected) {
    // Ids of zero and below count as unset. They must be refused before the cast below, which
    // would turn -1 into 4294967295.
    if (!selected || mapId <= 0) return;
    if (static_cast<uint32_t>(mapId) == GameDataManager::Inst().playerBaseData->mapId) return;
    SureJumpMap();
}

void SceneItem::SureJumpMap() {
    AppFacade::instance()->SendNotification(NoticeConst::CHANHE_MAP_TO_MAP_ID, Value(static_cast<int32_t>(mapId)));
}

void TestPlayAnimator::OnStart() {
    // An animator given by the scene wins; the object's own is the fallback.
    if (!animator) animator = GetComponent<Animator>();
    TestPlay();
}

void TestPlayAnimator::TestPlay() {
    if (Animator* a = animator.Get(); a && !actionName.empty()) a->Play(actionName);
}

void TestPlayAnimator::Update() {
    Animator* a = animator.Get();
    if (!a) return;
    AnimatorStateInfo playing = a->GetCurrentAnimatorStateInfo(0);
    // An animator with nothing playing has no clip to name: say so once and keep the last name.
    if (playing.name.empty()) {
        if (!reportedIdle_) Log::Warning("TestPlayAnimator: no clip plays on " + sceneObject().name());
        reportedIdle_ = true;
        return;
    }
    // Cleared so that the next idle spell is reported again: play, idle, play, idle gives two
    // warnings, however many frames each lasts.
    reportedIdle_ = false;
    currActName = playing.name;
}

void RandomAction::OnStart() {
    if (!animator) animator = GetComponent<Animator>();
    // This removes the component and not its object. It must stay the last statement, since the
    // component is gone afterwards.
    if (!animator) DestroyImmediate(this);
}

void LuaTest::Test() {
    // Frame 7 runs the test, frame 8 returns at once.
    if (Time::frameCount() % 2 == 0) return;
    Transform* probe = transform.Get();
    if (!probe) return;
    while (probe->childCount() > 0) DestroyImmediate(&probe->GetChild(probe->childCount() - 1).sceneObject());
    // The move comes before the cast because the ray starts at the new position. Its direction is
    // the object's own down, which differs from the world's when the object is tilted.
    probe->SetLocalPosition(Vector3(0, 0, 1));
    RaycastHit hit;
    if (Physics::Raycast(probe->position(), probe->up() * -1.0f, hit)) {
        if (Collider* collider = hit.collider.Get()) Log::Info("碰撞对象: " + collider->name());
    }
}

// Frame 120 at 13:05:09 gives "120", a tab, the date, a space and "13:05:09:".
std::string TmpDebugRole::GetID() {
    std::tm local = LocalNow();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
    return std::to_string(Time::frameCount()) + "\t" + stamp + ":";
}

void TmpDebugScene::OnCreate() {
    instance = this;
    sceneObject().SetName("debugscene");
    if (!sceneObject().transform().parent()) SceneManager::DontDestroyOnLoad(sceneObject());
}

// Returns the live role for the id or makes a new child object named after it. An entry whose role
// has been destroyed is overwritten, so callers get a usable role in both cases.
TmpDebugRole& TmpDebugScene::GetRole(uint64_t id) {
    if (auto found = dic.find(id); found != dic.end()) {
        if (TmpDebugRole* role = found->second.Get()) return *role;
    }
    Ref<SceneObject> child = SceneObject::Create(std::to_string(id));
    child->transform().SetParent(&transform(), false);
    TmpDebugRole& role = child->AddComponent<TmpDebugRole>();
    dic[id] = &role;
    return role;
}

void TmpDebugScene::DelRole(uint64_t id) {
    auto found = dic.find(id);
    if (found == dic.end()) return;
    // The role's whole object goes, not just the component; the entry is erased even if the object
    // was already gone.
    if (TmpDebugRole* role = found->second.Get()) Destroy(&role->sceneObject());
    dic.erase(found);
}

}  // namespace mavo
