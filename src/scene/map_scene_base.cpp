/*
 * Drives one map change from the clearing of the old map to the entry of the new one. `LoadMap`
 * picks a light or a full clear, `ClearDone` frees memory, and `LoadMapNextStep` starts the chain
 * of data file, bundles and scene that ends in `LoadSceneDone`. The steps run from loader
 * callbacks and a routine, so those of the loading chain carry the serial of their load and stop
 * when `loadBreak` is set or a newer load has begun. `_isBusy` holds the scene road from the start
 * until `LoadSceneDone` or `AbandonLoad` clears it.
 */
#include "scene/map_scene_base.h"

#include <algorithm>
#include <cstdio>

#include "assets/assets_manager.h"
#include "assets/game_loader.h"
#include "assets/pre_load_bundle.h"
#include "assets/url_manager.h"
#include "config/config_row_utils.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/module_manager.h"
#include "debug/debug_time_step.h"
#include "lua_host/lua_facade.h"
#include "lua_host/lua_main.h"
#include "lua_host/lua_main_state.h"
#include "platform/engine/application.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "scene/base_scene_logic.h"
#include "scene/game_scene.h"
#include "scene/map_data.h"
#include "scene/scene_links.h"

namespace mavo {

namespace {

GameLoader* Loader() { return GameVars::loader.Get(); }

void ToFacade(Notice name, const Value& body = {}) {
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(name, body);
}

void ToFacadeAndScripts(Notice name, const Value& body = {}) {
    ToFacade(name, body);
    LuaFacade::SendNotification(name, body);
}

std::string TwoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

// Matches the marks anywhere in the lower-cased name, so "City_EX01" counts because of "_ex". For
// such a map `LoadMap` goes on to `ClearDone` without the asset collect.
bool MapSceneBase::IsKeptForCollect(const std::string& mapRes) {
    std::string lower = text::ToLower(mapRes);
    for (const char* mark : {"_ex", "map_main", "map_wild"})
        if (lower.find(mark) != std::string::npos) return true;
    return false;
}

MapItemData& MapSceneBase::RequireMapRow(int id) {
    MapItemData* row = MapConfigUtil::GetMapItemCfg(id);
    if (!row) throw std::runtime_error("Map表数据不存在\tid:" + std::to_string(id));
    return *row;
}

void MapSceneBase::LoadMap(int id) {
    // The row is needed before anything is locked or let go: a map without one stops here,
    // with the current map still in place and the scene road free.
    MapItemData* next = &RequireMapRow(id);
    DebugTimeStep::AddStep("MapSceneBase::LoadMap");
    GameScene::instance()._isBusy = true;
    MapItemData* current = mapId > 0 ? MapConfigUtil::GetMapItemCfg(mapId) : nullptr;
    // A soft change needs the same resource name and no second scene. Two ids sharing one `mapRes`
    // with one scene loaded qualify; with an additive map beside it the count is 2 and the full
    // clear runs. It spares the bundle release, the "Empty" scene and the collect, but `ClearDone`
    // still starts the whole loading chain.
    bool soft = current && current->mapRes == next->mapRes && SceneManager::sceneCount() < 2;
    if (soft) {
        // With this flag off the base `ClearMap` returns at once, so the bundles and `mapName`
        // stay; the virtual call still reaches an override.
        isNeedClear = false;
        ClearMap();
        // Taken before `mapId` changes: this notice carries the old id, and `LoadMapNextStep`
        // sends the same notice with the new one.
        Value leaving(mapId);
        ToFacadeAndScripts("SCENE_ENTERMAP_START", leaving);
        BaseSceneLogic::sceneEventDispatcher().DispatcherEvent("SCENE_ENTERMAP_START", leaving);
        mapId = id;
        if (SceneLinks::recoverActiveEffectList) SceneLinks::recoverActiveEffectList();
        ClearDone();
        return;
    }
    isNeedClear = true;
    ClearMap();
    // Must follow `ClearMap`, which sets `mapId` back to 0.
    mapId = id;
    if (IsEditorMode()) {
        ClearDone();
        return;
    }
    if (LuaMain::instance) LuaMain::instance->FullGCCheck();
    ModuleManager::instance().ClearAllUnUseAssets();
    if (IsKeptForCollect(next->mapRes)) {
        ClearDone();
        return;
    }
    // Removing before adding leaves one `ClearDone` registered even if a second change starts
    // before the first collect has ended. Both the removal and the adding come before `Collect`,
    // so its completion finds the right listener.
    AssetsManager::fnCollectComplete.Remove(this, &MapSceneBase::ClearDone);
    AssetsManager::fnCollectComplete.Remove(this, &MapSceneBase::ClearUnUseDone);
    AssetsManager::fnCollectComplete.Add(this, &MapSceneBase::ClearDone);
    AssetsManager::Collect();
}

void MapSceneBase::ClearDone() {
    // Makes the listener serve one collect only; otherwise a later collect would start another map
    // load.
    AssetsManager::fnCollectComplete.Remove(this, &MapSceneBase::ClearDone);
    DebugTimeStep::AddStep("MapSceneBase::LoadMap::ClearDone");
    // What the map road frees between maps: scripts' garbage and assets nothing holds.
    if (LuaMainState* state = LuaMainState::instance()) state->FullGC();
    DebugTimeStep::AddStep("MapSceneBase::LoadMap::Collect");
    LoadMapNextStep();
}

void MapSceneBase::LoadMapNextStep() {
    // `ClearMap` sets this flag to stop the old load, so it has to be lowered here or each step of
    // the new one would return early.
    loadBreak = false;
    // The number identifies this load in its callbacks. If the first load has 1 and a second takes
    // 2, a late `LoadConfigComplete(1)` finds 2 and does nothing.
    int load = ++loadSerial_;
    MapItemData* row = &RequireMapRow(mapId);
    mapInfo = Ref<MapItemData>(row);
    mapName = row->mapRes;
    hasMapName = true;
    std::vector<std::string> batch{UrlManager::GetMapConfig(mapName)};
    // The common bundles ride along with the first map load outside the editor. The flag is set
    // when they are queued, not when they arrive.
    if (!IsEditorMode() && !PreLoadBundle::hasLoadCommon) {
        for (std::string& item : PreLoadBundle::GetCommonLoadList()) batch.push_back(std::move(item));
        PreLoadBundle::hasLoadCommon = true;
    }
    if (GameLoader* loader = Loader()) {
        Handle<MapSceneBase> self(this);
        auto done = [self, load] {
            if (self) self->LoadConfigComplete(load);
        };
        // A batch with a failed item gets no completion: the road goes on all the same, and
        // stops there only when the data file itself is missing (a pre-load item is extra).
        loader->Load(batch, LoadDataItem::CompleteFn(done), {}, {},
                     LoadDataItem::ErrorFn([done](Ref<List<std::string>>) { done(); }));
    } else {
        AbandonLoad("MapSceneBase: no resource loader, so map " + mapName + " cannot load");
        return;
    }
    Value entering(mapId);
    ToFacadeAndScripts("SCENE_ENTERMAP_START", entering);
    BaseSceneLogic::sceneEventDispatcher().DispatcherEvent("SCENE_ENTERMAP_START", entering);
}

void MapSceneBase::LoadConfigComplete(int load) {
    // Both tests are needed: `loadBreak` catches a clear with no new load after it, while the
    // serial catches an old step that arrives after a new load has lowered the flag again.
    if (loadBreak || load != loadSerial_) return;
    DebugTimeStep::AddStep("MapSceneBase::LoadConfigComplete");
    GameLoader* loader = Loader();
    std::string dataUrl = UrlManager::GetMapConfig(mapName);
    std::string problem = "no resource loader";
    Ref<Record> config = loader ? MapData::Read(*loader, mapName, problem) : nullptr;
    // The decoded record is all that is used from here on, so the file is released whether or not
    // decoding succeeded.
    if (loader) loader->DisposeData(dataUrl, false);
    if (!config) {
        // Without the dependency list there is nothing to load: the map is never entered.
        AbandonLoad("The map data " + dataUrl + " of map " + std::to_string(mapId) + " cannot be read: " + problem);
        return;
    }
    mapConfig = config;
    dependUrls = MapData::BundleUrls(*config, mapName);
    // `ReportProgress` never goes below `oldP`, so without this reset the bar would start at the
    // end value of the previous map.
    oldP = 0;
    Handle<MapSceneBase> self(this);
    loader->Load(dependUrls,
                 LoadDataItem::CompleteFn([self, load] {
                     if (self) self->LoadMapComplete(load);
                 }),
                 LoadDataItem::LoadingFn([self, load](float p) {
                     // Bundles fill the first 0.3 of the bar: half of them loaded reports 0.15.
                     if (self && !loadBreak && load == self->loadSerial_) self->ReportProgress(0.3f * p);
                 }),
                 {}, LoadDataItem::ErrorFn([self, load](Ref<List<std::string>> failed) {
                     if (self) self->LoadMapFailed(load, failed);
                 }));
}

void MapSceneBase::LoadMapFailed(int load, const Ref<List<std::string>>& failed) {
    if (loadBreak || load != loadSerial_) return;
    // Without the map bundle there is no scene to load; a missing dependency bundle leaves
    // the map without some of its parts (the loader has named each), and the road goes on.
    const std::string& mapBundle = dependUrls.back();
    // The names are compared without regard to case, and a null list counts as the map bundle not
    // being lost.
    bool lostMap = failed && std::any_of(failed->items.begin(), failed->items.end(), [&](const std::string& item) {
                       return text::ToLower(item) == text::ToLower(mapBundle);
                   });
    if (lostMap) {
        AbandonLoad("The map bundle " + mapBundle + " of map " + std::to_string(mapId) + " cannot be loaded");
        return;
    }
    LoadMapComplete(load);
}

void MapSceneBase::LoadMapComplete(int load) {
    if (loadBreak || load != loadSerial_) return;
    DebugTimeStep::AddStep("MapSceneBase::LoadMapComplete");
    StartRoutine(LoadScene(mapName, load));
}

void MapSceneBase::DebugLogScene() {
    std::string text = "DebugLogScene : ";
    Scene& active = SceneManager::GetActiveScene();
    text += "\nactive: " + active.name() + " " + active.name();
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (Scene* scene = SceneManager::GetSceneAt(i)) text += "\nloaded: " + scene->name();
    Log::Info(text);
}

// Loads the scene and waits for it frame by frame. `sceneName` is a copy, because `mapName` can be
// cleared or replaced while the routine is suspended.
Routine MapSceneBase::LoadScene(std::string sceneName, int load) {
    DebugTimeStep::AddStep("MapSceneBase::LoadScene::Starp");
    DebugLogScene();
    Ref<AsyncOperation> operation = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Single);
    while (true) {
        float progress = operation->Progress();
        DebugTimeStep::AddStep("MapSceneBase::LoadScene::Loading[" + TwoDecimals(progress) + "]");
        if (operation->IsDone()) break;
        // The scene fills the bar from 0.3 to 0.99: progress 0.5 gives 0.3 + 0.345 = 0.645, and 1
        // gives 0.99. A negative progress counts as 0.3. An overtaken load keeps waiting for its
        // operation but reports nothing.
        if (load == loadSerial_ && !loadBreak) ReportProgress(progress < 0 ? 0.3f : 0.3f + 0.69f * std::min(progress, 1.0f));
        co_await NextFrame();
    }
    if (load != loadSerial_) co_return;
    DebugTimeStep::AddStep("MapSceneBase::LoadScene::Loading[1.01]");
    ReportProgress(0.99f);
    DebugTimeStep::AddStep("MapSceneBase::LoadScene::AsyncDone");
    co_await NextFrame();
    // A clear or a new load may have come during the frame just waited, so both tests are made
    // again before the map is entered.
    if (loadBreak || load != loadSerial_) co_return;
    if (!operation->Error().empty()) {
        AbandonLoad("The map scene " + sceneName + " of map " + std::to_string(mapId) +
                    " cannot be loaded: " + operation->Error());
        co_return;
    }
    LoadSceneDone();
    DebugTimeStep::AddStep("MapSceneBase::LoadScene::Done");
    DebugTimeStep::DebugToString(3);
}

void MapSceneBase::AbandonLoad(const std::string& why) {
    Log::Error(why);
    GameScene::instance()._isBusy = false;
    ToFacadeAndScripts("HIDE_LOADING_UI");
}

void MapSceneBase::ReportProgress(float value) {
    // Keeps the bar from running backwards: a report of 0.2 after 0.3 is sent as 0.3.
    oldP = std::max(oldP, value);
    ToFacadeAndScripts("LOADING_UPDATE_SCENE_PROGRESS", Value(oldP));
}

void MapSceneBase::LoadSceneDone() {
    if (GameLoader* loader = Loader()) {
        // Releases the dependencies but not the last entry, the map's own bundle: of three urls, 0
        // and 1 go and 2 stays. Writing `i + 1 < size` also keeps an empty list from wrapping
        // below zero.
        for (size_t i = 0; i + 1 < dependUrls.size(); ++i) loader->DisposeData(dependUrls[i], false);
    }
    // What remains is the one bundle still held, which `ClearMap` releases later. The emptiness
    // test matters because `end() - 1` is not valid on an empty list.
    if (!dependUrls.empty()) dependUrls.erase(dependUrls.begin(), dependUrls.end() - 1);
    // The road is unlocked before `EnterScene` runs, while the loading screen goes only after it
    // returns, so the scene is set up behind it.
    GameScene::instance()._isBusy = false;
    EnterScene();
    ToFacadeAndScripts("HIDE_LOADING_UI");
    Scene_Loaded_Time = Time::realtimeSinceStartup();
}

void MapSceneBase::ClearUnUseDone() {
    AssetsManager::fnCollectComplete.Remove(this, &MapSceneBase::ClearUnUseDone);
    LoadSceneDone();
}

void MapSceneBase::WriteAllDone() { LoadSceneDone(); }

void MapSceneBase::EnterMirrorMap(int id) {
    // The row is asked for first, so a bad id throws with `mapId` and `mapInfo` unchanged.
    // `mapName` and the held bundle stay those of the scene already loaded.
    mapInfo = Ref<MapItemData>(&RequireMapRow(id));
    mapId = id;
    LoadMapDone(true);
}

void MapSceneBase::LoadMapDone(bool isMirrorMap) {
    Value entering(mapId);
    ToFacadeAndScripts("SCENE_ENTERMAP_START", entering);
    BaseSceneLogic::sceneEventDispatcher().DispatcherEvent("SCENE_ENTERMAP_START", entering);
    LoadSceneDone();
}

void MapSceneBase::ClearMap() {
    // With no map name there is nothing to release, so a second clear in a row does nothing.
    if (!hasMapName || !isNeedClear) return;
    if (GameLoader* loader = Loader()) {
        // After a finished load this list holds just the map bundle; when a load is cut short it
        // can still hold every dependency.
        for (const std::string& item : dependUrls) loader->DisposeData(item, false);
        loader->DisposeData(UrlManager::GetMapConfig(mapName), false);
        loader->DisposeData(UrlManager::GetMapFile(mapName), false);
    }
    // Cleared only now, since the urls released above are built from the name.
    mapName.clear();
    hasMapName = false;
    mapId = 0;
    mapInfo = nullptr;
    mapConfig = nullptr;
    dependUrls.clear();
    if (SceneLinks::clearAllCacheEffect) SceneLinks::clearAllCacheEffect();
    clearFreeAssetUrls = {"Effect", "AvatarRes"};
    AssetsManager::ClearAssetsByPath(clearFreeAssetUrls);
    SceneManager::LoadScene("Empty", LoadSceneMode::Single);
    // The flag is static and stays up until `LoadMapNextStep` lowers it, so data, bundle and scene
    // steps still pending stop at their next check.
    loadBreak = true;
}

}  // namespace mavo
