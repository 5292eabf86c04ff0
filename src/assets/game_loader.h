#pragma once
// `GameLoader`: the program's one resource loader (`GameVars.loader`), with the road the
// scripts use (a request id and four registered Lua functions), the local cache folder
// before the packaged copy, and the parking of outdated items while they download first.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "assets/loader_tools.h"
#include "platform/runtime/link.h"
#include "platform/script/lua_ref.h"

namespace mavo {

/// Where the loader meets the version table and the on-demand downloader. The defaults
/// stand for an empty version table: the cache name of an item is the item itself, no
/// item is outdated, and nothing is downloaded.
struct LoaderVersionHooks {
    /// Back to the defaults.
    void Clear();

    /// The cache file name of an item.
    Link<std::string(const std::string& name)> getMd5Name{"GameLoader::versionHooks.getMd5Name"};
    /// The remote URL of an outdated item, or empty when its local copy is current.
    Link<std::optional<std::string>(const std::string& name)> getRemoteUrl{"GameLoader::versionHooks.getRemoteUrl"};
    /// Downloads an item into the cache folder.
    Link<void(const std::string& name, std::function<void(const std::string&)> onComplete,
              std::function<void(const std::string&, const std::string&)> onError)>
        download{"GameLoader::versionHooks.download"};
    /// The download's progress of an item, 0..1.
    Link<float(const std::string& name)> progressByUrl{"GameLoader::versionHooks.progressByUrl"};
    /// Checks the cached copy of an item that failed to read or decode, or that was read as
    /// raw bytes; a damaged one is set aside (true), so that the item is fetched again.
    Link<bool(const std::string& name)> setAsideDamaged{"GameLoader::versionHooks.setAsideDamaged"};
    /// Whether an item's cached copy was set aside in this run: while it is outdated it is
    /// downloaded first, as in split-asset mode, whatever the mode.
    Link<bool(const std::string& name)> wasSetAside{"GameLoader::versionHooks.wasSetAside"};
};

class GameLoader final : public LoaderTools {
public:
    GameLoader();
    ~GameLoader() override;

    static inline LoaderVersionHooks versionHooks;

    bool isLoadRawAssets = false;
    LuaFunctionRef luaFun_OnComplete;
    LuaFunctionRef luaFun_OnLoading;
    LuaFunctionRef luaFun_OnStartLoad;
    LuaFunctionRef luaFun_OnLoadError;
    LoadDataItem::CompleteFn dFnComplete;
    LoadDataItem::LoadingFn dFnLoading;
    LoadDataItem::ErrorFn dFnLoadError;
    LoadDataItem::StartFn dFnStartLoad;
    /// Lower-cased name -> the transfer that waits for its download.
    std::unordered_map<AssetKey, Ref<BaseLoader>> dicWaitLoader;

    void registerOnComplete(LuaFunctionRef fn);
    void registerOnLoading(LuaFunctionRef fn);
    void registerOnStartLoad(LuaFunctionRef fn);
    void registerOnLoadError(LuaFunctionRef fn);
    void unRegisterOnComplete();
    void unRegisterOnLoading();
    void unRegisterOnStartLoad();
    void unRegisterOnLoadError();

    void lua_load(const std::string& url, int loadId, bool fnComplete, bool fnLoading, bool fnStartLoad,
                  bool fnLoadError, int priority, int maxTry);
    void lua_load(LuaTableRef urls, int loadId, bool fnComplete, bool fnLoading, bool fnStartLoad, bool fnLoadError,
                  int priority, int maxTry);
    void goLoad(std::vector<std::string> urls, int loadId, bool fnComplete, bool fnLoading, bool fnStartLoad,
                bool fnLoadError, int priority, int maxTry);

    Ref<Map<std::string, Ref<AssetReference>>> GetDataCache() const { return data->Table(); }
    /// The remote address of an outdated item the version table lists; none otherwise.
    std::optional<std::string> GetRemoteUrl(const std::string& url) const;
    void StartLuaRemoteLoad(const std::string& loaderKey, Callback<void(std::string)> onComplete,
                            Callback<void(std::string, std::string)> onError);

protected:
    bool LoadNext() override;
    std::string GetFullUrl(const std::string& rootUrl, const std::string& name) override;
    float TransferProgress(const AssetKey& key, BaseLoader& transfer) override;
    bool RetryInstead(BaseLoader& transfer, bool failed) override;

private:
    void CompleteRemoteLoad(const std::string& name);
    void IOErrorRemoteLoad(const std::string& name, const std::string& message);
    void StartParked(const std::string& name);
    int CurrentId() const;
};

}  // namespace mavo
