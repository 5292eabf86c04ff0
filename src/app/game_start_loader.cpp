/*
 * Loads the first resource batch and then moves on by callbacks. OnStart issues the load, its
 * completion or its error leads to StartLoadLua, and fnInitDone of the Lua host leads through
 * OnCompleteLua to AllDone, which fires fnComplete. A fatal problem goes to StartUpFailure::Stop
 * and leaves fnComplete unfired, so code waiting on it is not called.
 */
#include "app/game_start_loader.h"

#include "app/start_up_failure.h"
#include "app/update_entry.h"
#include "assets/game_loader.h"
#include "assets/shader_manager.h"
#include "config/config_manager.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/notice_const.h"
#include "lua_host/lua_main.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"

#include <fmt/ranges.h>
#include "services/print_dot_manager.h"

namespace mavo {

namespace {
constexpr const char* kScriptArchive = "Lua.txt";
}

std::vector<std::string> GameStartLoader::BatchItems() {
    std::string backgroundName, backgroundItem;
    // Fills both strings by reference; only the item is needed here, as the batch loads bundles
    // and not the assets inside them.
    app::update_entry::LoadingBackground(backgroundName, backgroundItem);
    std::vector<std::string> items{kScriptArchive, backgroundItem, "UI/Font.mavo3d", "UI/Common.mavo3d",
                                   "Shader/S_Common.mavo3d"};
    // In source mode there is no configuration archive to fetch.
    std::string config = ConfigManager::GetLoadConfig();
    if (!config.empty()) items.push_back(config);
    return items;
}

void GameStartLoader::OnStart() { Load(); }

void GameStartLoader::Load() {
    PrintDotManager::ins().PrintDot(EnumPrintDotType::START_UPDATE_MAIN_ASSET);
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) {
        StartUpFailure::Stop("start-up: there is no resource loader for the start-up batch");
        return;
    }
    LoadDataItem::CompleteFn complete;
    complete.Add(this, &GameStartLoader::OnComplete);
    LoadDataItem::LoadingFn loading;
    loading.Add(this, &GameStartLoader::OnLoading);
    LoadDataItem::ErrorFn error;
    error.Add(this, &GameStartLoader::OnLoadError);
    loader->Load(BatchItems(), complete, loading, {}, error, 0, 0, true);
}

void GameStartLoader::OnLoading(float p) {
    AppFacade::instance()->SendNotification(NoticeConst::LOADING_UPDATE_SCENE_PROGRESS, Value(p));
}

void GameStartLoader::OnLoadError(Ref<List<std::string>> failed) {
    PrintDotManager::ins().PrintDot(EnumPrintDotType::START_UPDATE_MAIN_ASSET_ERROR);
    // Names are joined into one line, so two failed items read as "a, b".
    Log::Warning("start-up batch: not loaded: {}", fmt::join(failed->items, ", "));
    // A batch with failed items counts as complete; the Lua host fetches its archive again.
    OnComplete();
}

// Reached after a failed batch too, so the END step can follow the ERROR step in the reports.
void GameStartLoader::OnComplete() {
    StartLoadLua();
    PrintDotManager::ins().PrintDot(EnumPrintDotType::START_UPDATE_MAIN_ASSET_END);
}

void GameStartLoader::StartLoadLua() {
    auto& lua = sceneObject().AddComponent<LuaMain>();
    // Attached once AddComponent has returned, so only an fnInitDone raised after that reaches
    // OnCompleteLua.
    lua.fnInitDone.Add(this, &GameStartLoader::OnCompleteLua);
}

void GameStartLoader::OnCompleteLua() {
    // Scripts that could not start have ended the run already.
    if (!StartUpFailure::Reason().empty()) return;
    AllDone();
}

void GameStartLoader::AllDone() {
    ShaderManager::instance().ReadyShaders();
    try {
        ConfigManager::ReadyConfig();
    } catch (const std::exception& error) {
        // A broken archive or a missing table: nothing after this can stand.
        StartUpFailure::Stop(std::string("start-up: ") + error.what());
        return;
    }
    // The handlers are moved out and the member cleared before any of them runs, so a handler that
    // looks at fnComplete finds it empty and cannot fire the same set again.
    Callback<void()> done = std::move(fnComplete);
    fnComplete.Clear();
    done();
    // Removes this component last, after the handlers have run.
    Destroy(this);
}

}  // namespace mavo
