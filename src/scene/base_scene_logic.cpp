/*
 * All scene logics share one static event dispatcher, made on first use and swapped when a logic
 * is destroyed. The game logic creates its story part and adds three listeners in its constructor,
 * then passes updates and clearing on to that part. The editor logic places the camera rig from
 * the map's data and turns role data into fighter descriptions, which it sends out as
 * notifications.
 */
#include "scene/base_scene_logic.h"

#include "config/config_row_utils.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "scene/main_city_module.h"
#include "scene/scene_logic_part.h"

namespace mavo {

UEventDispatcher& BaseSceneLogic::sceneEventDispatcher() { return *sceneEventDispatcherRef(); }

Ref<UEventDispatcher> BaseSceneLogic::sceneEventDispatcherRef() {
    if (!dispatcher_) dispatcher_ = Make<UEventDispatcher>();
    return dispatcher_;
}

// The swap affects the shared dispatcher, so the next logic has to be constructed after this call,
// or the listeners from its constructor are lost. A reference taken earlier still points to the
// old dispatcher.
void BaseSceneLogic::OnDestroy() { dispatcher_ = Make<UEventDispatcher>(); }

GameSceneLogic::GameSceneLogic() {
    m_storyPlotObjectsLogic = Make<StoryPlotObjectsLogic>();
    m_storyPlotObjectsLogic->Init(*this);
    UEventDispatcher& events = sceneEventDispatcher();
    auto listen = [&](const char* name, void (GameSceneLogic::*handler)(const UEventData&)) {
        UEventDispatcher::EventCallBack callback;
        callback.Add(this, handler);
        events.AddEventListener(name, callback);
    };
    listen("SCENE_ENTERMAP_START", &GameSceneLogic::OnEnterMapStart);
    listen(Event_ShowSkillUI, &GameSceneLogic::OnShowSkillUI);
    listen(Event_HideSkillUI, &GameSceneLogic::OnHideSkillUI);
}

// The game reacts to these in its scripts; the host keeps the listeners so that the
// dispatcher shows what a fresh logic listens to.
void GameSceneLogic::OnEnterMapStart(const UEventData&) {}
void GameSceneLogic::OnShowSkillUI(const UEventData&) {}
void GameSceneLogic::OnHideSkillUI(const UEventData&) {}

void GameSceneLogic::EnterScene() {}

void GameSceneLogic::Update() { m_storyPlotObjectsLogic->Update(); }

void GameSceneLogic::HandleNotification(const mvc::Notification& notification) {
    (void)notification.Name();
    (void)notification.Body();
}

void GameSceneLogic::Clear() { m_storyPlotObjectsLogic->Clear(); }

// The listeners go first, so events sent to the shared dispatcher while the story part clears no
// longer reach this object.
void GameSceneLogic::OnDestroy() {
    BaseSceneLogic::OnDestroy();
    Clear();
}

void EditorSceneLogic::EnterScene() {
    Camera* camera = GameVars::mainCamera.Get();
    Transform* rig = camera ? camera->transform().parent() : nullptr;
    MainCityModule* host = mainCity.Get();
    // With no camera parent, host or map data, the rig stays where it is.
    if (!rig || !host || !host->mapInfo) return;
    rig->SetPosition(host->mapInfo->cameraPos);
    rig->SetLocalEulerAngles(host->mapInfo->cameraRot);
}

Value EditorSceneLogic::CreateFightInfo(int tempId, int id, Vector3 pos, float angle, int camp) {
    // An uninstalled link yields a null value, which ShowSceneRole tests before sending.
    if (!SceneLogicLinks::createFightInfo) {
        Log::Error("EditorSceneLogic: no fighter description can be made without the character classes");
        return {};
    }
    return SceneLogicLinks::createFightInfo(tempId, id, pos, angle, camp);
}

void EditorSceneLogic::ShowSceneRole(const RolesInfo& rolesInfo) {
    if (MainCityModule* host = mainCity.Get()) host->ClearMap_NoCleanScene();
    // The map is already cleared here, so a roleId of 0 leaves the preview empty, targets
    // included.
    if (rolesInfo.selfInfo.roleId == 0) return;
    AppFacade* facade = AppFacade::instance();
    auto place = [facade](const RoleInfo& role, float angle, int camp) {
        Value info = CreateFightInfo(role.cardId, role.roleId, role.position, angle, camp);
        if (facade && !info.IsNull()) facade->SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", info);
    };
    // The own fighter gets angle 90 and camp 1, the targets -90 and camp 2.
    place(rolesInfo.selfInfo, 90, 1);
    for (const RoleInfo& target : rolesInfo.targetInfoList) {
        // Unfilled target entries are skipped one by one; the rest are still placed.
        if (target.roleId != 0 && target.cardId > 0) place(target, -90, 2);
    }
}

}  // namespace mavo
