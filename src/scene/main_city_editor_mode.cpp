/*
 * OnStart builds the global state and then starts two asynchronous jobs. The bundle load ends in
 * LoadDone, which readies the tables and creates the "MainCityModule" object; the start loader
 * ends in ScriptsStarted, which initialises the modules, sends the start notices and asks for the
 * map. Nothing here makes one job wait for the other.
 */
#include "scene/main_city_editor_mode.h"

#include "assets/game_loader.h"
#include "config/config_manager.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/main_view.h"
#include "core/module_work_mediator.h"
#include "core/start_up_command.h"
#include "lua_host/lua_config_help.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/application.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "scene/main_city_module.h"
#include "services/sound_manager.h"

namespace mavo {

void MainCityEditorMode::OnStart() {
    // Set before any scene logic exists, because MainCityModule reads the flag when it chooses
    // between editor and game logic.
    MainCityModule::isEditorMode = true;
    Application::SetTargetFrameRate(30);
    SceneManager::DontDestroyOnLoad(sceneObject());
    // Has to come before GameVars::loader is read further down.
    GameVars::init();
    ModuleWorkMediator::Init();
    MainView::Create();
    StartUpCommand::RegisterLoad();
    SoundManager::Create();
    std::vector<std::string> batch{"UI/Font.mavo3d", "UI/Common.mavo3d", "Shader/S_Common.mavo3d",
                                   "UI/ModuleUI/SceneUI.bundle.mavo3d"};
    std::string config = ConfigManager::GetLoadConfig();
    if (!config.empty()) batch.push_back(config);
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) {
        Log::Error("MainCityEditorMode: there is no resource loader");
        return;
    }
    // Both callbacks check this handle, as the component may be destroyed before they run.
    Handle<MainCityEditorMode> self(this);
    loader->Load(batch, LoadDataItem::CompleteFn([self] {
                     if (self) self->LoadDone();
                 }),
                 {}, {}, LoadDataItem::ErrorFn([](Ref<List<std::string>>) {}));
    if (addStartLoader) {
        addStartLoader(sceneObject(), [self] {
            if (self) self->ScriptsStarted();
        });
    } else {
        Log::Error("MainCityEditorMode: nothing starts the scripts");
    }
}

void MainCityEditorMode::LoadDone() {
    ConfigManager::ReadyConfig();
    SceneObject::Create("MainCityModule");
}

void MainCityEditorMode::ScriptsStarted() {
    // Zero and negative ids fall back to the default of the field.
    if (mapId <= 0) mapId = 99999;
    StartUpCommand::InitModules();
    AppFacade* facade = AppFacade::instance();
    if (!facade) return;
    // The facade and the scripts both hear of the start before the map is requested.
    facade->SendNotification("START_UP");
    LuaFacade::SendNotification("START_UP");
    facade->SendNotification("CHANHE_MAP_TO_MAP_ID", Value(mapId));
}

Vector3 MainCityEditorMode::ReadBornPos() const {
    LuaTableRef row = LuaConfigHelp::GetDBTableSingleConfig("map", mapId);
    // The row is tested before it is read, so a missing row ends in the same zero as a missing
    // "enterPos". The table's y becomes the engine's z: {x = 12, y = 30} gives (12, 0, 30).
    LuaTableRef pos = row ? row.Get<LuaTableRef>("enterPos") : LuaTableRef();
    if (!pos) return {};
    return {static_cast<float>(pos.Get<double>("x")), 0, static_cast<float>(pos.Get<double>("y"))};
}

}  // namespace mavo
