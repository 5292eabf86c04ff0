#include "app/start_up_links.h"

#include "app/game_start_loader.h"
#include "app/l_main_app.h"
#include "app/presentation_links.h"
#include "app/start_up_failure.h"
#include "app/update_entry.h"
#include "assets/assets_links.h"
#include "assets/assets_manager.h"
#include "assets/base_loader.h"
#include "assets/game_loader.h"
#include "battle/battle_links.h"
#include "battle/battle_moves_types.h"
#include "battle/battle_show_types.h"
#include "battle/game_scene_mgr.h"
#include "character/avatar_bone_visible.h"
#include "character/character_links.h"
#include "character/scene_character_info_to_lua.h"
#include "character/things_container.h"
#include "config/config_manager.h"
#include "config/game_data_manager_group.h"
#include "config/local_game_config.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "core/module_manager.h"
#include "core/start_up_command.h"
#include "debug/console_debuger.h"
#include "debug/host_stack.h"
#include "debug/log_manager.h"
#include "debug/test_mono_module_group.h"
#include "effects/effects_links.h"
#include "lua_host/lua_config_help.h"
#include "lua_host/lua_host_links.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/prefab.h"
#include "platform/content/scene_source.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/media/audio_clip.h"
#include "platform/physics/nav_mesh.h"
#include "platform/runtime/log_line.h"
#include "platform/script/lua_traceback.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_atlas.h"
#include "platform/toolkit/ui_label_helper.h"
#include "render/game_quality_group.h"
#include "render/game_quality_manager.h"
#include "render/hdr_manager.h"
#include "render/render_links.h"
#include "scene/game_scene.h"
#include "scene/main_city_editor_mode.h"
#include "scene/main_city_module_group.h"
#include "scene/scene_links.h"
#include "scene/scene_setup.h"
#include "services/print_dot_manager.h"
#include "services/service_links.h"
#include "services/sound_manager.h"
#include "story/animation_module.h"
#include "story/story_module_group.h"
#include "story/animation_things_container.h"
#include "story/story_city_module.h"
#include "story/story_things_container.h"
#include "ui/tip_center.h"
#include "ui/ui_atlas_help.h"
#include "ui/widgets_types.h"
#include "update/asset_version.h"
#include "update/loading_types.h"

namespace mavo::app {

namespace {

GameLoader* Loader() { return GameVars::loader.Get(); }

GameLoader& RequireLoader() {
    GameLoader* loader = Loader();
    if (!loader) throw std::logic_error("there is no resource loader yet");
    return *loader;
}

/// Sound clips through the resource loader: a sound item is a bundle whose main asset is
/// the clip, or a loose sound file.
class LoaderClips final : public ClipLoader {
public:
    void LoadClip(const std::string& url, std::function<void(Ref<AudioClip>)> done,
                  std::function<void(const std::string& error)> failed) override {
        GameLoader* loader = Loader();
        if (!loader) {
            failed("no resource loader");
            return;
        }
        auto complete = [url, done] { done(Find(url)); };
        auto error = [url, failed](Ref<List<std::string>>) { failed(url + " could not be loaded"); };
        loader->Load(url, LoadDataItem::CompleteFn(complete), {}, {}, LoadDataItem::ErrorFn(error));
    }

private:
    static Ref<AudioClip> Find(const std::string& url) {
        GameLoader* loader = Loader();
        Object* data = loader ? loader->GetData_Obj(url) : nullptr;
        if (auto* clip = dynamic_cast<AudioClip*>(data)) return Ref<AudioClip>(clip);
        if (auto* bundle = dynamic_cast<AssetBundle*>(data)) {
            for (const Ref<Asset>& asset : bundle->LoadAllAssets())
                if (auto* clip = dynamic_cast<AudioClip*>(asset.Get())) return Ref<AudioClip>(clip);
        }
        return nullptr;
    }
};

void LinkModuleManager() {
    ModuleManagerLinks::readDBData = [](std::string_view table) { return ConfigManager::ReadTable(table); };
    ModuleManagerLinks::isLoadedData = [](std::string_view item) {
        GameLoader* loader = Loader();
        return loader && loader->IsLoadedData(std::string(item));
    };
    ModuleManagerLinks::isInCache = [](std::string_view key) {
        GameLoader* loader = Loader();
        return loader && loader->GetDataCache()->Contains(std::string(key));
    };
    ModuleManagerLinks::load = [](const std::vector<std::string>& items, ModuleLoadCallbacks callbacks) {
        LoadDataItem::CompleteFn complete;
        if (callbacks.complete) complete.Add(callbacks.complete);
        LoadDataItem::LoadingFn loading;
        if (callbacks.progress) loading.Add(callbacks.progress);
        LoadDataItem::StartFn start;
        if (callbacks.start) start.Add(callbacks.start);
        LoadDataItem::ErrorFn error;
        if (callbacks.error) {
            error.Add([fn = callbacks.error](Ref<List<std::string>> failed) { fn(failed->items); });
        }
        RequireLoader().Load(items, complete, loading, start, error, 0, 0, true);
    };
    ModuleManagerLinks::loadPrefab = [](const std::string& viewUrl, const std::string& viewName) -> Ref<SceneObject> {
        Ref<Prefab> prefab = AssetsManager::LoadPrefab(viewUrl, viewName);
        return prefab ? prefab->Instantiate() : nullptr;
    };
    // Module items were loaded as manually destroyed, which keeps them from the collection
    // while a module holds them; once none does, the module manager's release lifts that mark.
    ModuleManagerLinks::clearAsset = [](const std::string& item) { AssetsManager::ClearManuallyDestroyedAsset(item); };
    // The module table is read with the other tables, once the archive is unpacked.
    ConfigManager::AddReadyStep("module table", ReadyPhase::BeforeTables, [] { ModuleManager::instance().Init(); });
}

void LinkTables() {
    ConfigManagerLinks::loadedData = [](std::string_view item) -> const Bytes* {
        GameLoader* loader = Loader();
        auto* bytes = loader ? loader->GetData_Obj<ByteArray>(std::string(item)) : nullptr;
        return bytes ? &bytes->value : nullptr;
    };
    ConfigManagerLinks::disposeData = [](std::string_view item) {
        if (GameLoader* loader = Loader()) loader->DisposeData(std::string(item), false);
    };
    LocalGameConfig::md5Name = [](const std::string& name) { return update_entry::CacheName(name); };
}

void LinkLuaHost() {
    // The editor scene's entry starts the scripts with the game's own start-up batch.
    MainCityEditorMode::addStartLoader = [](SceneObject& holder, std::function<void()> started) {
        holder.AddComponent<GameStartLoader>().fnComplete.Add(std::move(started));
    };
    LuaHostLinks::printDot = [](int step) { PrintDotManager::ins().PrintDot(static_cast<EnumPrintDotType>(step)); };
    LuaHostLinks::startFailed = [](const std::string& why) { StartUpFailure::Stop("start-up: " + why); };
}

void LinkLog() {
    // An error says where it was logged from: the script running then, else the host's frames,
    // which are named only if somebody reads the stack.
    LogLine::stackSource = [] {
        std::string script = RunningScriptTraceback();
        return script.empty() ? DeferredHostStack("mavo::Log::") : LogStack(std::move(script));
    };
    // Every line reaches the engine's log event, and through it the console and the log pop-up.
    LogLine::relay = &Application::RelayLogLine;
}

void LinkServices() {
    static LoaderClips clips;
    ServiceLinks::clipLoader = &clips;
    ServiceLinks::installClickSound = [](std::function<void(const std::string&, float)> play) {
        UIEventListener::onSoundManagerEventPlayOneShot2DHandler.Clear();
        UIEventListener::onSoundManagerEventPlayOneShot2DHandler.Add(std::move(play));
    };
    // The core's pop tips go through the tip centre, which keeps their failures from the caller.
    HostHooks::showPopTip = &TipCenter::ShowPopTip;
    BaseLoader::languageSource = [] {
        LMainApp* app = LMainApp::Instatce();
        return app ? app->languageType() : std::string("cn_cn");
    };
}

void LinkWorld() {
    // A keyed label takes the scripts' text; before the scripts run it keeps its own.
    UIlabelHelper::getUIText = &LuaConfigHelp::GetUIText;
    // The background download waits while the scene stack switches scenes or maps; the
    // scene host switches it on and off.
    AssetVersion::sceneBusy = [] { return GameScene::instance().isBusy(); };
    SceneLinks::downloadStatusChange = [](bool start) {
        AssetVersion::instance().DownloadStatusChange(start);
    };
    SceneLinks::loadingInfo = [](int loadingType, int oldMapId, int newMapId) {
        Ref<LoadingMapnInfo> info = Make<LoadingMapnInfo>();
        info->loadingType = static_cast<LoadingType>(loadingType);
        info->oldMapId = oldMapId;
        info->newMapId = newMapId;
        return Value(info.Get());
    };
    SceneLinks::emptyThingBatch = [] { return Value(Make<MsgAddThing>().Get()); };
    EffectsLinks::fightSpeed = &GameSceneMgr::FightSpeed;
    // The plot stages keep their characters apart from the scene host's registry.
    SceneCharacterInfoToLua::storyCharacter = [](uint32_t id) -> BaseCharacter* {
        StoryCityModule* story = StoryCityModule::ins.Get();
        StoryThingsContainer* things = story ? story->ThingsContainer() : nullptr;
        return things ? things->GetCharacter(id) : nullptr;
    };
    SceneCharacterInfoToLua::animationCharacter = [](uint32_t id) -> BaseCharacter* {
        AnimationModule* animation = AnimationModule::ins.Get();
        return animation && animation->m_things ? animation->m_things->GetCharacter(id) : nullptr;
    };
}

// The start-up command's work, in the order it runs. The module groups go in this order:
// test module, main city, system tips, story, game data, game quality; the managers: HDR,
// quality, sound volume, icon atlases. Folders that bring one put it here in its place.
void ListStartUpSteps() {
    StartUpSteps::modules.push_back({"start-up module groups", [] {
                                         std::vector<Ref<ModuleGroup>> groups{
                                             Make<TestMonoModuleGroup>(),
                                             Make<MainCityModuleGroup>(),
                                             Make<SysTipModuleGroup>(),
                                             Make<StoryModuleGroup>(),
                                             Make<GameDataManagerGroup>(),
                                             Make<GameQualityGroup>(),
                                         };
                                         ModuleManager::instance().InitModules(groups);
                                     }});
    StartUpSteps::managers.push_back({"HDR", [] { HDRManager::ins().InitManager(); }});
    StartUpSteps::managers.push_back({"graphics quality", [] { GameQualityManager::ins().InitManager(); }});
    StartUpSteps::managers.push_back({"sound volume", [] {
                                          if (SoundManager* sound = SoundManager::ins()) sound->InitVolume();
                                      }});
    StartUpSteps::managers.push_back({"icon atlases", [] { UIAtlasHelp::LoadAtlas(); }});
}

}  // namespace

void InstallStartUpLinks() {
    // Each folder first fills the links it owns in the folders it stands on.
    ServiceLinks::InstallServicesLinks();  // the sound manager's creation
    InstallAssetsLinks();                  // the loader for the core, the Lua host and the tables
    InstallCharacterLinks();               // the scene host's thing registry
    InstallBattleLinks();                  // the fighters' skill player and cast placement
    InstallBattleShowLinks();              // damage numbers, buff presentation, after-images
    InstallBattleShowEvents();
    InstallBattleMoveLinks();  // bullets
    InstallEffectsLinks();     // the effect pool's bulk operations for map changes
    Config_AvatarHideBoneInfoManager::InstallReadyStep();
    InstallRenderLinks();
    InstallSceneLinks();   // the scene stack for the render folder and the core's layers
    InstallWidgetLinks();  // tip faces, the screen-point conversion
    GameVars::links.addLogManager = [](SceneObject& common) { common.AddComponent<LogManager>(); };
    GameVars::links.removeDebugConsole = [](SceneObject& common) {
        if (auto* console = common.GetComponent<ConsoleDebuger>()) DestroyImmediate(console);
    };
    SceneSource::onBuiltFromBundle = &NavMesh::TakeFromScene;
    // Then the links between folders that do not see each other, here.
    LinkLog();
    LinkModuleManager();
    LinkTables();
    LinkLuaHost();
    LinkServices();
    LinkWorld();
    InstallPresentationLinks();
    ListStartUpSteps();
    update_entry::Install([] { LMainApp::enterGame(); });
}

}  // namespace mavo::app
