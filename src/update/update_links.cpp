/*
 * Fills the callable slots of the core, the loader, the text configuration and the loading screen
 * with small functions that forward to the update's version table, downloader and controller.
 * Lookups that may run when no table or downloader exists go through `existing()` and fall back to
 * a neutral answer. The download and the two Lua figures go through `instance()`. Nothing is
 * computed at installation: each slot reads the current state when it is called.
 */
#include "update/update_links.h"

#include "assets/game_loader.h"
#include "config/local_game_config.h"
#include "core/app_facade.h"
#include "lua_host/cs_info_to_lua_util.h"
#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "update/asset_version.h"
#include "update/http_dld_file.h"
#include "update/loading_mediator.h"
#include "update/loading_ui.h"
#include "update/update_asset_help.h"

namespace mavo {

namespace {

// With no version table the name passes through unchanged, so callers can use the result as a name
// either way.
std::string CacheNameOf(const std::string& name) {
    AssetVersion* table = AssetVersion::existing();
    return table ? table->GetMd5Name(name) : name;
}

// The loader asks for every item it opens; only an outdated known item has an address.
std::optional<std::string> RemoteUrlOf(const std::string& name) {
    AssetVersion* table = AssetVersion::existing();
    if (!table) return std::nullopt;
    // An unknown name yields an entry that tests false, so it must be tested before
    // `IsOutdated()`. Unknown and up-to-date items both end as nullopt.
    FileVersion entry = table->Find(name);
    if (!entry || !entry.IsOutdated()) return std::nullopt;
    return table->GetRemoteUrl(name);
}

}  // namespace

void InstallUpdateLinks(std::function<void()> enterGame) {
    GameVars::links.addUpdateHelper = [](SceneObject& common) {
        UpdateAssetHelp& helper = common.AddComponent<UpdateAssetHelp>();
        // Published before `Init()`, so code reached from there already finds the controller.
        GameVars::updateAssetHelp = &helper;
        helper.Init();
    };
    GameVars::updateTypeSource = [] { return UpdateAssetHelp::updateType; };
    GameVars::updateUrlSource = [] { return UpdateAssetHelp::updateUrl; };
    GameLoader::versionHooks.getMd5Name = CacheNameOf;
    GameLoader::versionHooks.getRemoteUrl = RemoteUrlOf;
    GameLoader::versionHooks.download = [](const std::string& name, std::function<void(const std::string&)> onComplete,
                                           std::function<void(const std::string&, const std::string&)> onError) {
        HttpDldFile::instance().Load(name, std::move(onComplete), std::move(onError));
    };
    GameLoader::versionHooks.progressByUrl = [](const std::string& name) {
        HttpDldFile* downloader = HttpDldFile::existing();
        // Without a downloader the answer is 1, full progress, so a caller waiting on it does not
        // see a stalled download.
        return downloader ? downloader->GetProgressByUrl(name) : 1.0f;
    };
    GameLoader::versionHooks.setAsideDamaged = [](const std::string& name) {
        AssetVersion* table = AssetVersion::existing();
        return table && table->SetAsideIfDamaged(name);
    };
    GameLoader::versionHooks.wasSetAside = [](const std::string& name) {
        AssetVersion* table = AssetVersion::existing();
        return table && table->WasSetAside(name);
    };
    LocalGameConfig::md5Name = CacheNameOf;
    CsInfoToLuaUtilLinks::oldResourcePercent = [] { return AssetVersion::instance().OldResPercent(); };
    CsInfoToLuaUtilLinks::downloadResSize = [] { return static_cast<double>(AssetVersion::instance().DownloadFileSize()); };
    // The parameter is moved from here, so any use of `enterGame` must come before this line.
    LoadingUI::enterGame = std::move(enterGame);
}

void RegisterLoadingMediator() {
    // Without a facade the registration is skipped silently and not retried here, so the facade
    // must exist first.
    if (AppFacade* facade = AppFacade::instance()) facade->RegisterMediator(Make<LoadingMediator>());
}

}  // namespace mavo
