/*
 * Downloads single items on request and keeps the version table in step with what arrives. `Load`
 * puts an entry on the waiting list, `Update` moves entries to the downloading list while slots
 * are free and starts a routine for each, and `Transfer` ends in `CompleteCurrent`, which frees
 * the slot and then reports success, queues a second try or reports failure. The two lists, the
 * slot count and the map of running transfers describe one state and must change together.
 */
#include "update/http_dld_file.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/log_enable_vars.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/log.h"
#include "update/asset_version.h"
#include "update/cache_file_transfer.h"
#include "update/update_asset_help.h"

namespace mavo {

namespace {

std::string RemoteAddress(const FileVersion& entry) {
    return fmt::format("{0}/ver/{1}/{2}", HttpHelp::rootUrl, entry.version(), entry.fileMD5Name());
}

}  // namespace

HttpDldFile& HttpDldFile::instance() {
    if (HttpDldFile* live = instance_.Get()) return *live;
    HttpDldFile& created = GameVars::getCommonObj().AddComponent<HttpDldFile>();
    instance_ = &created;
    return created;
}

// Unlike `instance`, gives null rather than adding the component when there is none.
HttpDldFile* HttpDldFile::existing() { return instance_.Get(); }

void HttpDldFile::OnCreate() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    random.seed(static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000));
}

void HttpDldFile::Load(const std::string& url, std::function<void(const std::string&)> completeLoad,
                       std::function<void(const std::string&, const std::string&)> iOErrorLoad) {
    FileVersion entry = AssetVersion::instance().GetServerFileInfo(url);
    if (!entry) {
        // Nothing to fetch for an item the table does not know; the requester hears it at once.
        if (iOErrorLoad) iOErrorLoad(url, "unknown item");
        // The error callback has run inside this call, before `Load` returns; later outcomes come
        // from the transfer routine.
        return;
    }
    Ref<DownloadInfo> info = Make<DownloadInfo>();
    // The table's own name is kept, and the callbacks and `GetProgressByUrl` work with it. Two
    // requests for one item make two entries; they are not merged.
    info->url = entry.fileName();
    info->fileInfo = entry;
    info->completeLoad = std::move(completeLoad);
    info->iOErrorLoad = std::move(iOErrorLoad);
    if (LogEnableVars::enableLoadLog) {
        Log::Info("Download File : {0}", AssetVersion::instance().GetRemoteUrl(info->url).value_or(""));
    }
    mWaitDownloadInfos.push_back(info);
}

// Gives 0 for an item that waits or has no transfer object yet, and 1 for whatever is in neither
// list, which covers finished items as well as failed or never requested ones.
float HttpDldFile::GetProgressByUrl(const std::string& url) const {
    for (const Ref<DownloadInfo>& info : mDownloadingInfos) {
        if (info->url != url) continue;
        auto it = mavoWebList.find(info.Get());
        return it == mavoWebList.end() ? 0 : it->second->Progress();
    }
    for (const Ref<DownloadInfo>& info : mWaitDownloadInfos) {
        if (info->url == url) return 0;
    }
    return 1;
}

void HttpDldFile::Recover() {
    Log::Info("HttpDldFile recover, downloading {}", mDownloadingInfos.size());
    // Entries go to the waiting list before the downloading list is cleared, since that list is
    // what names them. `tryTimes` is left alone, so for an entry already on its retry the next
    // failure is final.
    for (const Ref<DownloadInfo>& info : mDownloadingInfos) {
        if (std::find(mWaitDownloadInfos.begin(), mWaitDownloadInfos.end(), info) == mWaitDownloadInfos.end()) {
            mWaitDownloadInfos.push_back(info);
        }
    }
    _loadingCount = 0;
    mDownloadingInfos.clear();
    for (auto& [info, transfer] : mavoWebList) transfer->Abort();
    mavoWebList.clear();
}

void HttpDldFile::Update() {
    while (_loadingCount < _maxLoadingCount && !mWaitDownloadInfos.empty()) {
        // Slot and list entry are set before the routine starts, because `CompleteCurrent` gives
        // both back and takes an entry missing from the downloading list for a recovered one.
        ++_loadingCount;
        Ref<DownloadInfo> info = mWaitDownloadInfos.front();
        mWaitDownloadInfos.erase(mWaitDownloadInfos.begin());
        mDownloadingInfos.push_back(info);
        StartRoutine(Transfer(info));
    }
    double now = Time::realtimeSinceStartup();
    // `isInvalid` stays set until the interval has passed, so changes are gathered into one save:
    // after a save at 100 s, a file that arrives at 104 s is recorded on disk just after 115 s.
    if (isInvalid && now - lastSaveTime > VersionSaveInterval) {
        isInvalid = false;
        lastSaveTime = now;
        AssetVersion::instance().SaveLocalVersionFile();
    }
}

Routine HttpDldFile::Transfer(Ref<DownloadInfo> info) {
    info->errorString.clear();
    FileVersion entry = info->fileInfo;
    std::string address = RemoteAddress(entry);
    std::optional<CacheName> name = CacheName::Check(entry.fileMD5Name());
    // The check comes before a transfer exists, so a bad name never reaches one. The failure takes
    // the usual way through `CompleteCurrent`, including the second try.
    if (!name) {
        info->errorString = "the cache name \"" + entry.fileMD5Name() + "\" is not a plain file name";
        Log::Error("file downlaod3 error : " + address + " msg: " + info->errorString);
        CompleteCurrent(info);
        co_return;
    }
    Ref<CacheFileTransfer> transfer = Make<CacheFileTransfer>(*name, address, GameVars::localCacheAssetPath, kTimeoutSeconds);
    mavoWebList[info.Get()] = transfer;
    RoutineRunner::Instance().Start(this, transfer->Run());
    while (transfer->Result() == CacheFileTransfer::Outcome::Running) {
        currentPercent = transfer->Progress();
        co_await NextFrame();
    }
    currentPercent = 1;
    if (transfer->Succeeded()) {
        const char* what = transfer->Result() == CacheFileTransfer::Outcome::AlreadyPresent ? "Already Dowload File {0} to {1}"
                                                                                           : "Write Server File {0} to {1}";
        Log::Info(fmt::runtime(what), info->url, transfer->Target().string());
        AssetVersion::instance().UpdateLocalMD5(info->url);
        isInvalid = true;
    } else {
        info->errorString = transfer->Error();
        Log::Error("file downlaod3 error : " + address + " msg: " + info->errorString);
    }
    CompleteCurrent(info);
}

void HttpDldFile::CompleteCurrent(const Ref<DownloadInfo>& info) {
    mavoWebList.erase(info.Get());
    auto it = std::find(mDownloadingInfos.begin(), mDownloadingInfos.end(), info);
    // A recovery has put it back on the waiting list already; this run is over.
    if (it == mDownloadingInfos.end()) return;
    --_loadingCount;
    mDownloadingInfos.erase(it);
    // An empty `errorString` is the sign of success, which is why `Transfer` clears it at the
    // start: a retried entry would otherwise carry over its first error.
    if (info->errorString.empty()) {
        if (info->completeLoad) info->completeLoad(info->url);
        AssetVersion::instance().UpdateLocalMD5(info->fileInfo.fileName());
        if (LogEnableVars::enableLoadLog) Log::Info("HttpDldFile CompleteCurrent url : " + info->url);
        return;
    }
    if (info->tryTimes == 0) {
        info->tryTimes = 1;
        mWaitDownloadInfos.push_back(info);
        return;
    }
    if (info->iOErrorLoad) info->iOErrorLoad(info->url, info->errorString);
    (void)random();
    // Listeners get three texts in this order: item name, remote address, error.
    Ref<List<std::string>> body = Make<List<std::string>>(
        std::vector<std::string>{info->url, RemoteAddress(info->fileInfo), info->errorString});
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(HTTP_DOWNLOAD_FILE_FAILED, Value(body));
    LuaFacade::SendNotification(HTTP_DOWNLOAD_FILE_FAILED, Value(body));
    Log::Error("iOErrorLoad url : " + info->url + ", msg : " + info->errorString);
}

}  // namespace mavo
