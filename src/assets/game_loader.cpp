/*
 * Feeds script requests into the shared request queue and decides whether an item is read from the
 * cache folder, from the packaged copy or after a download. Scripts tag a request with an id; one
 * registered function per event serves the requests, and the id passed to it is read from
 * `nowLoadData`, which the base class sets before it calls back. `LoadNext` parks an outdated
 * transfer in `dicWaitLoader`, and either outcome of the download hands it on to `StartParked`.
 * `RetryInstead` sends a damaged cached copy back through the same path.
 */
#include "assets/game_loader.h"

#include "core/game_vars.h"
#include "core/log_enable_vars.h"
#include "lua_host/lua_tools.h"
#include "platform/runtime/files.h"
#include "platform/script/lua_state.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

void LoaderVersionHooks::Clear() {
    getMd5Name = nullptr;
    getRemoteUrl = nullptr;
    download = nullptr;
    progressByUrl = nullptr;
    setAsideDamaged = nullptr;
    wasSetAside = nullptr;
}

// The four adapters are built once, and `goLoad` attaches those a request asks for. They look up
// the registered function at call time, so registering another one also affects requests that are
// already queued.
GameLoader::GameLoader() {
    dFnComplete = LoadDataItem::CompleteFn([this] { luaFun_OnComplete.Call(CurrentId()); });
    dFnLoading = LoadDataItem::LoadingFn([this](float p) { luaFun_OnLoading.Call(CurrentId(), p); });
    dFnStartLoad = LoadDataItem::StartFn([this] { luaFun_OnStartLoad.Call(CurrentId()); });
    dFnLoadError = LoadDataItem::ErrorFn([this](Ref<List<std::string>> failed) {
        LuaState* state = LuaState::Main();
        if (!state || !luaFun_OnLoadError) return;
        LuaTableRef names = state->NewTable();
        if (failed) {
            // Lua lists count from 1: the failed names "a" and "b" become names[1] and names[2].
            // Without a list the script receives an empty table.
            for (int i = 0; i < failed->Count(); ++i) names.SetAt(i + 1, (*failed)[i]);
        }
        luaFun_OnLoadError.Call(CurrentId(), names);
        names.Dispose();
    });
}

GameLoader::~GameLoader() = default;

int GameLoader::CurrentId() const { return nowLoadData ? nowLoadData->id : 0; }

// Disposes the previous function before it takes the new one, so a single reference per event is
// held. The other three register methods work the same way.
void GameLoader::registerOnComplete(LuaFunctionRef fn) {
    unRegisterOnComplete();
    luaFun_OnComplete = std::move(fn);
}
void GameLoader::registerOnLoading(LuaFunctionRef fn) {
    unRegisterOnLoading();
    luaFun_OnLoading = std::move(fn);
}
void GameLoader::registerOnStartLoad(LuaFunctionRef fn) {
    unRegisterOnStartLoad();
    luaFun_OnStartLoad = std::move(fn);
}
void GameLoader::registerOnLoadError(LuaFunctionRef fn) {
    unRegisterOnLoadError();
    luaFun_OnLoadError = std::move(fn);
}
void GameLoader::unRegisterOnComplete() { luaFun_OnComplete.Dispose(); }
void GameLoader::unRegisterOnLoading() { luaFun_OnLoading.Dispose(); }
void GameLoader::unRegisterOnStartLoad() { luaFun_OnStartLoad.Dispose(); }
void GameLoader::unRegisterOnLoadError() { luaFun_OnLoadError.Dispose(); }

void GameLoader::lua_load(const std::string& url, int loadId, bool fnComplete, bool fnLoading, bool fnStartLoad,
                          bool fnLoadError, int priority, int maxTry) {
    goLoad({url}, loadId, fnComplete, fnLoading, fnStartLoad, fnLoadError, priority, maxTry);
}

void GameLoader::lua_load(LuaTableRef urls, int loadId, bool fnComplete, bool fnLoading, bool fnStartLoad,
                          bool fnLoadError, int priority, int maxTry) {
    // The table's texts in its order, as the scripts' other lists are read: a value of any
    // other kind names nothing (it would otherwise stand for an empty name and fail the request).
    auto names = Make<List<std::string>>();
    LuaTools::GetLuaTableToList(urls, names);
    // Released at this point because the strings now live in `names`, and `LoadItem` further down
    // may throw.
    urls.Dispose();
    goLoad(std::move(names->items), loadId, fnComplete, fnLoading, fnStartLoad, fnLoadError, priority, maxTry);
}

void GameLoader::goLoad(std::vector<std::string> urls, int loadId, bool fnComplete, bool fnLoading, bool fnStartLoad,
                        bool fnLoadError, int priority, int maxTry) {
    Ref<LoadDataItem> item = Make<LoadDataItem>();
    item->id = loadId;
    item->urlArr = std::move(urls);
    item->priority = priority;
    item->maxTry = maxTry;
    // A callback that was not asked for stays empty, and the base class tests for that before it
    // calls.
    if (fnComplete) item->fnComplete = dFnComplete;
    if (fnLoading) item->fnLoading = dFnLoading;
    if (fnStartLoad) item->fnStartLoad = dFnStartLoad;
    if (fnLoadError) item->fnLoadError = dFnLoadError;
    LoadItem(item);
}

std::optional<std::string> GameLoader::GetRemoteUrl(const std::string& url) const {
    return versionHooks.getRemoteUrl ? versionHooks.getRemoteUrl(url) : std::nullopt;
}

void GameLoader::StartLuaRemoteLoad(const std::string& loaderKey, Callback<void(std::string)> onComplete,
                                    Callback<void(std::string, std::string)> onError) {
    // Without a downloader the error callback runs before this method returns, so a caller must
    // have its own state ready beforehand.
    if (!versionHooks.download) {
        onError(loaderKey, "no downloader");
        return;
    }
    versionHooks.download(
        loaderKey, [onComplete](const std::string& name) { onComplete(name); },
        [onError](const std::string& name, const std::string& message) { onError(name, message); });
}

bool GameLoader::LoadNext() {
    if (curConnect >= maxConnect || loaderArr.empty()) return false;
    if (!versionHooks.download) return LoaderTools::LoadNext();
    // Looked at but not yet removed: when no download is needed, the base version takes this same
    // front transfer and counts the slot itself.
    Ref<BaseLoader> transfer = loaderArr.front();
    auto named = now_dicLoaders.find(transfer.Get());
    std::string name = named == now_dicLoaders.end() ? transfer->loadKey : named->second;
    // Outside split-asset mode an item is fetched first only if its cached copy was set aside; in
    // both cases the version table must also give a remote URL.
    bool fetches = GameVars::isSplitAsset || (versionHooks.wasSetAside && versionHooks.wasSetAside(name));
    if (!fetches || !GetRemoteUrl(name)) return LoaderTools::LoadNext();
    // Outdated: the slot stays taken while the new copy downloads into the cache folder;
    // the local attempt afterwards decides, so a failed download does not fail the item.
    ++curConnect;
    loaderArr.erase(loaderArr.begin());
    transfer->loadKey = name;
    // Parked before the download starts, so a callback that arrives during the call already finds
    // the transfer.
    dicWaitLoader[AssetKey(name)] = transfer;
    versionHooks.download(
        name, [this, self = Handle<Component>(this)](const std::string& done) {
            // The download can outlast this component; the handle then tests false and the result
            // is ignored.
            if (self) CompleteRemoteLoad(done);
        },
        [this, self = Handle<Component>(this)](const std::string& failed, const std::string& message) {
            if (self) IOErrorRemoteLoad(failed, message);
        });
    return true;
}

bool GameLoader::RetryInstead(BaseLoader& transfer, bool failed) {
    const std::string& cache = GameVars::localCacheAssetPath;
    // Only a copy read from the cache folder can be set aside, so a transfer that read from
    // elsewhere keeps its outcome.
    if (!versionHooks.setAsideDamaged || cache.empty() || transfer.loadUrl.find(cache) == std::string::npos) return false;
    // A decoded copy vouches for itself; raw bytes have nothing that would tell.
    if (!failed && !dynamic_cast<ByteArray*>(transfer.data.Get())) return false;
    auto named = now_dicLoaders.find(&transfer);
    // False from the hook lets the caller go on with its normal completion or failure. After true,
    // `wasSetAside` lets `LoadNext` download the item before the new transfer reads it.
    if (named == now_dicLoaders.end() || !versionHooks.setAsideDamaged(named->second)) return false;
    Restart(transfer);
    return true;
}

void GameLoader::CompleteRemoteLoad(const std::string& name) {
    Log::Info("加载远端资源成功！！");
    StartParked(name);
}

void GameLoader::IOErrorRemoteLoad(const std::string& name, const std::string& message) {
    Log::Error("Remote Load Error \t" + name + " \t" + message);
    StartParked(name);
}

// Takes the entry out before starting, since the start may fail at once and park a new transfer
// under the same name. The slot counted in `LoadNext` passes to the started transfer, so
// `curConnect` is not raised again.
void GameLoader::StartParked(const std::string& name) {
    auto parked = dicWaitLoader.find(AssetKey(name));
    if (parked == dicWaitLoader.end()) return;
    Ref<BaseLoader> transfer = std::move(parked->second);
    dicWaitLoader.erase(parked);
    StartTransfer(*transfer, transfer->loadKey);
}

std::string GameLoader::GetFullUrl(const std::string& rootUrl, const std::string& name) {
    if (LogEnableVars::enableLoadLog) Log::Warning("Loader File : " + name);
    std::string cacheName = versionHooks.getMd5Name ? versionHooks.getMd5Name(name) : name;
    if (LogEnableVars::enableLoadLog) Log::Info("Loader File 2 : " + cacheName);
    std::string local = GameVars::localCacheAssetPath + cacheName;
    if (!GameVars::localCacheAssetPath.empty() && files::Exists(local)) {
        if (text::StartsWith(local, GameVars::fileStr)) return local;
        std::string prefix = GameVars::fileStr;
        // "file://" and an absolute path make "file:///path"; a prefix that already ends in the
        // third slash gives that one up to the path's own.
        if (text::EndsWith(prefix, ":///") && text::StartsWith(local, "/")) prefix.pop_back();
        return prefix + local;
    }
    if (LogEnableVars::enableLoadLog) Log::Info("Loader File 4 : " + cacheName);
    return rootUrl + cacheName;
}

// A parked item reports its download as the first half: a download at 0.6 gives 0.3. Without the
// hook it stays at 0 until the transfer starts.
float GameLoader::TransferProgress(const AssetKey& key, BaseLoader& transfer) {
    if (dicWaitLoader.contains(key)) {
        return versionHooks.progressByUrl ? versionHooks.progressByUrl(key.str()) * 0.5f : 0.0f;
    }
    return transfer.progress();
}

}  // namespace mavo
