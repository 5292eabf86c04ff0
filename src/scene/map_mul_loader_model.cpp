/*
 * Loads map scenes additively and switches between them. `LoadMap` leads through the data file and
 * the bundles to `LoadSceneRoutine`, which records the scene's root in `loadedSceneDic`;
 * `ChangeToShowMap` then activates one root and hides the others. The scene host's own map joins
 * the same list when its entry ends, so it is switched like the rest. `mapName` and
 * `loadSceneDone` are single fields shared by all loads and belong to the latest request, while
 * `loadingSecenDic` marks a name from its request on, even after it has loaded.
 */
#include "scene/map_mul_loader_model.h"

#include "assets/game_loader.h"
#include "assets/url_manager.h"
#include "scene/map_data.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/scene.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "scene/game_scene.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

GameLoader* Loader() { return GameVars::loader.Get(); }

// Gives the first scene of that name, or null. The scene found may still be loading, which is why
// `ChangeToShowMap` also tests `isLoaded`.
Scene* LoadedScene(const std::string& name, bool ignoreCase) {
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (!scene) continue;
        bool same = ignoreCase ? text::ToLower(scene->name()) == text::ToLower(name) : scene->name() == name;
        if (same) return scene;
    }
    return nullptr;
}

}  // namespace

void MapMulLoaderModel::ModuleAwake() { ins = Handle<MapMulLoaderModel>(this); }

// Only the bookkeeping is dropped here; the scenes themselves are not unloaded.
void MapMulLoaderModel::Close() {
    loadingSecenDic->Clear();
    loadedSceneDic->Clear();
    ins = nullptr;
}

std::optional<std::vector<std::string>> MapMulLoaderModel::GetListNotificationInterests() {
    return NoticeNames({"SCENE_ENTERMAP_END"});
}

void MapMulLoaderModel::HandleNotification(const mvc::Notification& notification) {
    if (notification.Name() == "SCENE_ENTERMAP_END") Handle_SCENE_ENTERMAP_END();
}

// Enters the scene host's map in the list of loaded maps, under the name of the active scene, so
// that a later switch can hide and show it. "Empty" is the scene `MapSceneBase::ClearMap` loads
// between maps and is not a map to switch to.
void MapMulLoaderModel::Handle_SCENE_ENTERMAP_END() {
    Scene& active = SceneManager::GetActiveScene();
    if (active.name() == "Empty") return;
    SceneObject* root = nullptr;
    for (int i = 0; i < SceneManager::sceneCount() && !root; ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (!scene) continue;
        for (SceneObject* top : scene->GetRootObjects()) {
            top->VisitTree(false, [&](const SceneObject& object) {
                if (object.name() == "SceneRoot") root = const_cast<SceneObject*>(&object);
                // False once the root is set, so the first "SceneRoot" met, at whatever depth, is
                // the one kept.
                return !root;
            });
            if (root) break;
        }
    }
    // With no "SceneRoot" found the name is still recorded, with an empty handle; `LoadMap` then
    // counts the map as loaded.
    loadedSceneDic->Set(active.name(), Handle<SceneObject>(root));
}

// `mapName` is set when a load begins, not when it ends, so this already holds while the map is
// loading.
bool MapMulLoaderModel::CheckIsInScene(const std::string& sceneName) const { return sceneName == mapName; }

// Null covers two cases: a map that is not listed, and a listed one whose root was not found or is
// gone.
SceneObject* MapMulLoaderModel::GetSceneRoot(const std::string& sceneName) const {
    const Handle<SceneObject>* root = loadedSceneDic->Find(sceneName);
    return root ? root->Get() : nullptr;
}

void MapMulLoaderModel::ChangeToShowMap() { ChangeToShowMap(mapName); }

void MapMulLoaderModel::ChangeToShowMap(const std::string& name) {
    Scene* scene = LoadedScene(name, true);
    if (scene && scene->isLoaded()) SceneManager::SetActiveScene(*scene);
    SceneObject* shown = nullptr;
    // Keys and values are parallel lists: index i in both is the same map.
    const auto& keys = loadedSceneDic->Keys();
    const auto& roots = loadedSceneDic->Values();
    for (size_t i = 0; i < keys.size(); ++i) {
        SceneObject* root = roots[i].Get();
        if (root) root->SetActive(false);
        if (keys[i] == name) shown = root;
    }
    // The chosen root is switched on after the loop has switched all of them off. With maps A, B
    // and C and the name B, all three are hidden first, then B alone is shown.
    if (shown) shown->SetActive(true);
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification("SCENE_ACTIVE_MAP_END");
    LuaFacade::SendNotification("SCENE_ACTIVE_MAP_END");
}

void MapMulLoaderModel::LoadMap(const std::string& name, Callback<void()> done) {
    // A full map change of the scene host unloads every additive map while the lists still
    // name it: such a map is loaded again rather than reported shown.
    if (loadedSceneDic->Contains(name) && !LoadedScene(name, false)) {
        loadedSceneDic->Remove(name);
        loadingSecenDic->Remove(name);
    }
    // A map that is already there is shown at once, and `done` runs before this call returns.
    if (loadedSceneDic->Contains(name)) {
        ChangeToShowMap(name);
        if (done) done();
        return;
    }
    // The load under way is not started twice; the newer callback takes the place of the one
    // waiting.
    if (loadingSecenDic->Contains(name)) {
        loadSceneDone = std::move(done);
        return;
    }
    mapName = name;
    loadSceneDone = std::move(done);
    loadingSecenDic->Set(name, true);
    GameLoader* loader = Loader();
    if (!loader) {
        Log::Error("MapMulLoaderModel: no resource loader, so map " + name + " cannot load");
        return;
    }
    std::string dataUrl = UrlManager::GetMapConfig(name);
    if (loader->IsLoadedUrls({dataUrl})) {
        LoadBundles(name);
        return;
    }
    // Keeping the data file in memory is what lets a later `LoadMap` find it with `IsLoadedUrls`
    // and go straight to the bundles.
    loader->AddKeepMemBundleName(dataUrl);
    // The load may outlast this module, so the callbacks hold a handle and test it instead of
    // capturing `this`.
    Handle<MapMulLoaderModel> self(this);
    auto next = [self, name] {
        if (self) self->LoadBundles(name);
    };
    // A failed load gets no completion; reading the data file then names the problem.
    loader->Load(dataUrl, LoadDataItem::CompleteFn(next), {}, {},
                 LoadDataItem::ErrorFn([next](Ref<List<std::string>>) { next(); }));
}

void MapMulLoaderModel::LoadBundles(const std::string& name) {
    GameLoader* loader = Loader();
    if (!loader) return;
    std::string dataUrl = UrlManager::GetMapConfig(name);
    std::string problem;
    Ref<Record> config = MapData::Read(*loader, name, problem);
    // Refused for a data file kept in memory, which therefore stays cached.
    loader->DisposeData(dataUrl, false);
    if (!config) {
        AbandonLoad(name, "The map data " + dataUrl + " cannot be read: " + problem);
        return;
    }
    std::vector<std::string> bundles = MapData::BundleUrls(*config, name);
    Handle<MapMulLoaderModel> self(this);
    auto next = [self, name] {
        if (self) self->StartRoutine(self->LoadSceneRoutine(name));
    };
    // Failed bundles (each named by the loader) leave the scene load to tell whether the map
    // can still be shown.
    loader->Load(bundles, LoadDataItem::CompleteFn(next), {}, {},
                 LoadDataItem::ErrorFn([next](Ref<List<std::string>>) { next(); }));
}

void MapMulLoaderModel::AbandonLoad(const std::string& name, const std::string& why) {
    Log::Error(why);
    // No longer under way, so that a later request for the map tries again; the waiting
    // callback of that map can never run.
    loadingSecenDic->Remove(name);
    // The callback belongs to the latest request: if A fails while `mapName` is already B, B's
    // callback stays in place.
    if (name == mapName) loadSceneDone = Callback<void()>();
}

// `name` is taken by value because the routine runs on over later frames, when a caller's string
// may be gone.
Routine MapMulLoaderModel::LoadSceneRoutine(std::string name) {
    while (GameScene::instance().isBusy()) co_await NextFrame();
    Ref<AsyncOperation> operation = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
    while (!operation->IsDone()) co_await NextFrame();
    // A failed operation also ends as done, so the error text is what tells the two apart.
    if (!operation->Error().empty()) {
        AbandonLoad(name, "MapMulLoaderModel: the map scene " + name + " cannot be loaded: " + operation->Error());
        co_return;
    }
    SceneObject* root = nullptr;
    if (Scene* scene = LoadedScene(name, false)) {
        for (SceneObject* top : scene->GetRootObjects()) {
            if (top->name() == "SceneRoot") {
                root = top;
                break;
            }
        }
    }
    loadedSceneDic->Set(name, Handle<SceneObject>(root));
    UITools::ResetTrueShader(root);
    // Without a waiting callback the map is recorded as loaded, but no switch to it is made here.
    if (loadSceneDone) {
        ChangeToShowMap(mapName);
        // The callback is moved out and the field emptied before the call, so `done` may itself
        // call `LoadMap` and store a new callback without losing it.
        Callback<void()> done = std::move(loadSceneDone);
        loadSceneDone = Callback<void()>();
        done();
    }
}

}  // namespace mavo
