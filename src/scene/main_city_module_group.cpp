/*
 * Carries out the map notifications and registers the command and proxy that serve them. A map
 * change runs from the notification through the row check and the stored player map id to
 * `GameScene`, whose first callback sends "MAIN_CITY_LOADMAP" and whose second gives the change up
 * and unlocks the scene road. The other notifications act on the current host through its static
 * handle, and an absent host, facade or link hook is passed over. Registration and removal of the
 * command share one name list, so the two cannot drift apart.
 */
#include "scene/main_city_module_group.h"

#include "config/game_data_manager.h"
#include "core/app_facade.h"
#include "net/net_work.h"
#include "scene/game_scene.h"
#include "scene/main_city_module.h"
#include "scene/scene_links.h"

namespace mavo {

MainCityModuleProxy::MainCityModuleProxy() : mvc::Proxy(NAME) { GameNetWork::GetInstance("SOCKET_NORMAL"); }

void MainCityModuleCommand::FirsterEnterMap(uint32_t mapId) {
    int id = static_cast<int>(mapId);
    // A map the table lacks could never be entered: refuse it before the scene road is locked
    // and the loading screen shown, rather than leave both behind a load that cannot finish.
    int sceneId = MapSceneBase::RequireMapRow(id).sceneId;
    // The id being left goes to the loading screen beside the new one; it is 0 while no host
    // exists.
    int oldMapId = MainCityModule::instance ? MainCityModule::instance->mapId : 0;
    GameScene::instance()._isBusy = true;
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    Value info = SceneLinks::LoadingInfo(0, oldMapId, id);
    facade->SendNotification("SHOW_LOADING_UI_FOR_LOAD_SCENE", info);
    GameScene::instance().EnterScene(
        sceneId, Value(), GameScene::DoneFn([mapId] {
            if (AppFacade* f = AppFacade::instance()) f->SendNotification("MAIN_CITY_LOADMAP", Value(mapId));
        }),
        GameScene::DoneFn([id, sceneId] {
            // `AbandonLoad` is static, so this works without a scene host: it clears the busy flag
            // set above and hides the loading screen.
            MapSceneBase::AbandonLoad("The modules of scene " + std::to_string(sceneId) + " of map " +
                                      std::to_string(id) + " cannot be loaded");
        }));
}

void MainCityModuleCommand::Execute(const mvc::Notification& notification) {
    std::string_view name = notification.Name();
    const Value& body = notification.Body();
    if (name == "CHANHE_MAP_TO_MAP_ID") {
        auto mapId = static_cast<uint32_t>(body.ToInt());
        // Checked before the player data is written: an id without a row throws here, leaving the
        // stored map id and `isFirstEnterMap` as they were.
        MapSceneBase::RequireMapRow(static_cast<int>(mapId));
        GameDataManager::Inst().playerBaseData->mapId = mapId;
        isFirstEnterMap = false;
        FirsterEnterMap(mapId);
    } else if (name == "SCENE_ENTERMAP_END") {
        // An id of 0 or less leaves `helpMsg` untouched.
        if (body.ToInt() <= 0) return;
        AppFacade* facade = AppFacade::instance();
        if (auto* proxy = facade ? facade->GetProxy<MainCityModuleProxy>(MainCityModuleProxy::NAME) : nullptr)
            proxy->helpMsg = SceneLinks::emptyThingBatch ? SceneLinks::emptyThingBatch() : Value();
    } else if (name == "CONTROL_UI_NOTIFY_GAME_START") {
        // One flag drives damage tips, bullets and effects alike; each is skipped on its own when
        // its hook or container is not there.
        bool isPause = body.ToBool();
        if (SceneLinks::setDamageTipsPause) SceneLinks::setDamageTipsPause(isPause);
        if (MainCityModule::instance && MainCityModule::instance->thingsContainer)
            MainCityModule::instance->thingsContainer->SetBulletsPause(isPause);
        if (SceneLinks::setEffectsPause) SceneLinks::setEffectsPause(isPause);
    } else if (name == "CLEAR_MAP") {
        // Before the scene host exists there is no map to clear.
        if (MainCityModule::instance) MainCityModule::instance->ClearMap();
    }
}

const std::vector<std::string>& MainCityModuleGroup::CommandNames() {
    static const std::vector<std::string> names = NoticeNames(
        {"CHANHE_MAP_TO_MAP_ID", "SCENE_ENTERMAP_END", "CONTROL_UI_NOTIFY_GAME_START", "CLEAR_MAP"});
    return names;
}

void MainCityModuleGroup::Init() {
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    facade->RegisterProxy(Make<MainCityModuleProxy>());
    facade->RegisterMultiCommand<MainCityModuleCommand>(CommandNames());
    // The hook captures nothing and touches only a static flag, so it does not depend on this
    // group staying alive.
    PlayerBaseData::onClear = [] { MainCityModuleCommand::isFirstEnterMap = true; };
}

void MainCityModuleGroup::Dispose() {
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    facade->RemoveProxy(MainCityModuleProxy::NAME);
    facade->RemoveMultiCommand(CommandNames());
}

}  // namespace mavo
