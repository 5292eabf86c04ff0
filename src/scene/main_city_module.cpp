/*
 * Hosts the running map: OnCreate publishes the instance and builds the containers and the click
 * catcher, and notifications then load maps, add and remove characters or restart the scene after
 * a reconnect. EnterScene makes a fresh sceneLogic, which Update ticks until the next one replaces
 * it or OnDestroy retires it. Characters, bullets and effects live in thingsContainer and are
 * cleared apart from the map itself. The SceneLinks hooks called directly here are optional and
 * are tested before use.
 */
#include "scene/main_city_module.h"

#include <charconv>

#include "assets/general_object_pool.h"
#include "config/config_row_utils.h"
#include "core/app_facade.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "render/camera_controller.h"
#include "render/camera_idle_parts.h"
#include "render/camera_rotate.h"
#include "render/camera_shake.h"
#include "scene/base_scene_logic.h"
#include "scene/scene_links.h"
#include "scene/ui_panel_main_city.h"
#include "services/sound_manager.h"

namespace mavo {

namespace {

// A missing facade is skipped, but the scripts are still told.
void ToFacadeAndScripts(Notice name, const Value& body = {}) {
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(name, body);
    LuaFacade::SendNotification(name, body);
}

/// The map id of "MAIN_CITY_LOADMAP", read from the body's text form.
int ParseMapId(const Value& body) {
    std::string text = body.ToString();
    int id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character that is not a digit and reports success, so the end
    // must be compared too: "12a" reads 12 and is refused here. Empty text and numbers too large
    // for an int fail through the error code.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("MAIN_CITY_LOADMAP: the map id \"" + text + "\" is not a number");
    return id;
}

}  // namespace

int MainCityModule::GetCurrentMapId() { return instance ? instance->mapId : 0; }

void MainCityModule::OnCreate() {
    // The setting can switch the flag on but not off, so a value set earlier by MainCityEditorMode
    // stays.
    if (Settings::Instance().GetBool("MainCityModule.isEditorMode", false)) isEditorMode = true;
    SceneManager::DontDestroyOnLoad(sceneObject());
    // Published before the hooks below run, so that they can already reach the module.
    instance = Handle<MainCityModule>(this);
    if (SceneLinks::createThings) thingsContainer = SceneLinks::createThings(sceneObject());
    Ref<SceneObject> damage = SceneObject::Create("DamageContainer");
    damage->transform().SetParent(&transform(), false);
    damageContainer = Handle<SceneObject>(damage.Get());
    UIPanelMainCity& catcher = UIPanelMainCity::Create();
    catcher.cityModule = Handle<MainCityModule>(this);
    uiMainCity = Handle<UIPanelMainCity>(&catcher);
    if (SceneLinks::createDamageTips) SceneLinks::createDamageTips();
}

void MainCityModule::OnDestroy() {
    isDestroy = true;
    GeneralObjectPool::ClearAllPool();
    if (sceneLogic) {
        // The member is emptied before OnDestroy runs, so that code called during the teardown
        // finds no logic instead of one half destroyed. CreateLogic retires the old logic in the
        // same way.
        Ref<BaseSceneLogic> logic = std::move(sceneLogic);
        sceneLogic = nullptr;
        logic->OnDestroy();
    }
    if (uiMainCity) Destroy(&uiMainCity->sceneObject());
    MapSceneBase::OnDestroy();
}

void MainCityModule::Update() {
    if (sceneLogic) sceneLogic->Update();
}

void MainCityModule::Close() {
    ClearMap();
    MapSceneBase::Close();
}

void MainCityModule::Dispose() {
    isDestroy = true;
    MapSceneBase::Dispose();
}

std::optional<std::vector<std::string>> MainCityModule::GetListNotificationInterests() {
    // Each name must match a branch of HandleNotification and the sender's text letter by letter,
    // including the unusual spelling of "RES_DOWNLAOD_STATUS_CHANGE".
    return NoticeNames({"MAIN_CITY_LOADMAP", "RECONNECT_MODULE_RECONNECT_SUC", "RES_DOWNLAOD_STATUS_CHANGE",
                        "SC_ADD_PLAYER_TO_SCENE_FROM_LUA", "SC_REMOVE_PLAYER_TO_SCENE",
                        "MAP_SCENE_ENTER_STORY_MODULE"});
}

void MainCityModule::HandleNotification(const mvc::Notification& notification) {
    std::string_view name = notification.Name();
    const Value& body = notification.Body();
    if (name == "MAIN_CITY_LOADMAP") {
        int id = ParseMapId(body);
        RequireMapRow(id);  // before the loading screen goes up
        if (AppFacade* facade = AppFacade::instance()) {
            // mapId is read before LoadMap runs, so the loading screen gets the map being left as
            // well as the new one.
            Value info = SceneLinks::LoadingInfo(0, mapId, id);
            facade->SendNotification("SHOW_LOADING_UI_FOR_LOAD_SCENE", info);
        }
        LoadMap(id);
    } else if (name == "RECONNECT_MODULE_RECONNECT_SUC") {
        // After a reconnect the loaded map is kept: its characters, bullets and effects are
        // cleared and the scene is entered again with new logic.
        ClearMap_NoCleanScene();
        EnterScene();
        if (AppFacade* facade = AppFacade::instance()) facade->SendNotification("HIDE_LOADING_UI");
    } else if (name == "RES_DOWNLAOD_STATUS_CHANGE") {
        if (SceneLinks::downloadStatusChange) SceneLinks::downloadStatusChange(body.ToBool());
    } else if (name == "SC_ADD_PLAYER_TO_SCENE_FROM_LUA") {
        if (thingsContainer) thingsContainer->CreateCharacter(body);
    } else if (name == "SC_REMOVE_PLAYER_TO_SCENE") {
        if (thingsContainer) thingsContainer->DelCharacter(static_cast<uint32_t>(body.ToInt()));
    } else if (name == "MAP_SCENE_ENTER_STORY_MODULE") {
        if (sceneLogic) sceneLogic->HandleNotification(notification);
    }
}

void MainCityModule::ClearMap() {
    ClearMap_NoCleanScene();
    MapSceneBase::ClearMap();
}

// Clears what moves on the map and leaves the map itself to the base class, which ClearMap calls
// afterwards. sceneLogic is cleared but kept; CreateLogic is what replaces it.
void MainCityModule::ClearMap_NoCleanScene() {
    if (thingsContainer) {
        thingsContainer->ClearAllCharacter();
        thingsContainer->ClearAllBullet();
        thingsContainer->ClearEffectLogic();
    }
    if (sceneLogic) sceneLogic->Clear();
}

void MainCityModule::EnterScene() {
    // Comes first because sceneLogic is used below without a test, and CreateLogic leaves it set.
    // The camera controller is renewed before the logic enters, so that the logic can find it
    // through its module.
    CreateLogic();
    cameraController = CameraController::ins;
    sceneLogic->EnterScene();
    if (!isEditorMode) ToFacadeAndScripts("SCENE_ENTERMAP_END", Value(mapId));
}

void MainCityModule::CreateLogic() {
    if (sceneLogic) {
        Ref<BaseSceneLogic> old = std::move(sceneLogic);
        sceneLogic = nullptr;
        old->OnDestroy();
    }
    Ref<BaseSceneLogic> logic;
    // The flag is read each time logic is made, so a change takes effect at the next EnterScene.
    if (isEditorMode)
        logic = Make<EditorSceneLogic>();
    else
        logic = Make<GameSceneLogic>();
    // Set before the logic is stored, so that Update does not meet logic without its module. A
    // handle is used because the module already owns the logic; an owning link back would form a
    // cycle.
    logic->mainCity = Handle<MainCityModule>(this);
    sceneLogic = logic;
}

void MainCityModule::SetThingContainerActive(bool active) {
    if (!thingsContainer) return;
    // The container may have no root object yet, in which case there is nothing to switch.
    if (SceneObject* root = thingsContainer->thingContainer()) root->SetActive(active);
}

void MainCityModule::OnClickCharacter(uint32_t characterId) {
    ToFacadeAndScripts("CHARACTER_CLICKED", Value(static_cast<int64_t>(characterId)));
}

void MainCityModule::OnUISceneBoxClick(const std::string& text) { ToFacadeAndScripts("UISCENEBOX_CLICKED", Value(text)); }

void MainCityModule::PlayerSceneBGM(int id) {
    SoundManager* sound = SoundManager::ins();
    if (!sound) return;
    // The old music is cleared before the row is looked up, so a map without a row or a music name
    // is left without scene music. A name "city" plays "Sound/BGM/city.mavo3d".
    sound->ClearBGM();
    MapItemData* row = MapConfigUtil::GetMapItemCfg(id);
    if (row && !row->mapBGMusic.empty()) sound->PlaySceneBGM("Sound/BGM/" + row->mapBGMusic + ".mavo3d");
}

}  // namespace mavo
