/*
 * Compares the installed resources with the server's and brings the download cache up to date.
 * InitLocalVersionData reads the packaged and cached records, repairs the cache and fills the
 * version table; initRes then fetches the server's records and collects the changed files;
 * startUpdateAsset starts the bulk download, and Update polls it until FinishDownload saves the
 * result. Init has to come first, as it sets the cache folder and creates the download list. The
 * steps share the packaged, local and server lists, whose entries are shared record objects, and
 * leave their outcome in resRemoteState.
 */
#include "update/update_asset_help.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "config/local_game_config.h"
#include "core/game_vars.h"
#include "core/game_version.h"
#include "core/host_hooks.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/preferences.h"
#include "platform/engine/time.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/transport/web_request.h"
#include "services/enum_print_dot_type.h"
#include "services/print_dot_manager.h"
#include "update/asset_version.h"
#include "update/cache_name.h"
#include "update/download_list.h"
#include "update/http_pre_dld_file.h"
#include "update/loading_types.h"
#include "update/loading_ui.h"
#include "update/record_file_writer.h"

namespace mavo {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kSplitAssetDays = 604800;  // seven days of seconds

void Dot(EnumPrintDotType type) { PrintDotManager::ins().PrintDot(type); }
void Step(int step) { Log::Info("initRes Step {0}", step); }

// Joins with one "/" between the parts.
std::string Join(const std::string& a, const std::string& b) {
    // An empty first part returns the second unchanged, with no slash put in front. "root" with
    // "f" and "root/" with "f" both give "root/f".
    if (a.empty()) return b;
    if (a.back() == '/' || (!b.empty() && b.front() == '/')) return a + b;
    return a + "/" + b;
}

// Gives a number from 1 to 99998, both included. Used as a query, it varies the address, so a
// cache keyed by address is unlikely to answer with an old record. The engine is shared and has no
// lock, so calls must stay on one thread.
int RandomQuery() {
    static std::mt19937 engine(std::random_device{}());
    return std::uniform_int_distribution<int>(1, 99998)(engine);
}

// A GET for one of the server's version records. The caller's watch of `kRecordTimeout`
// seconds of real time is the only time-out: a transfer limit of the same length would race
// it, and the two branches differ (the list fetch gives up on a time-out, but tries again
// after a failed transfer).
Ref<WebRequest> SendRecordGet(const std::string& address) {
    Ref<WebRequest> request = WebRequest::Get(address);
    request->Send();
    return request;
}

// False means either finished or out of time, so callers test IsDone() afterwards to tell which. A
// wait of exactly kRecordTimeout still counts as waiting.
bool StillWaiting(const WebRequest& request, float sent) {
    return !request.IsDone() && Time::realtimeSinceStartup() - sent <= UpdateAssetHelp::kRecordTimeout;
}

std::string LocalText(const std::string& key) {
    LocalGameConfig* config = LocalGameConfig::ins();
    return config ? config->GetValue(key) : std::string();
}

// Deletes a cache file named by a list entry; a name that could leave the folder is left.
void DeleteCacheFile(const std::string& folder, const std::string& name) {
    if (auto checked = CacheName::Check(name)) files::Remove(checked->In(folder));
}

// A name that CacheName refuses counts as absent, so UpdateLocal treats its entry as having no
// file in the cache.
bool CacheFileExists(const std::string& folder, const std::string& name) {
    auto checked = CacheName::Check(name);
    return checked && files::Exists(checked->In(folder));
}

// "a/b/c/d" -> {"a","b","c","d"}
std::vector<std::string> SplitSlash(const std::string& text) {
    // After the last slash, find gives npos, and npos - start is still at least the length left,
    // so substr takes the rest. Empty parts are kept: "a//b" gives "a", "" and "b", and an empty
    // text gives one empty part.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = text.find('/', start);
        parts.push_back(text.substr(start, slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

}  // namespace

// The sweep comes last because it works on desFileDir and does nothing while that is empty.
void UpdateAssetHelp::Init() {
    desFileDir = GameVars::localCacheAssetPath;
    cacheRoot = GameVars::streamingAssetUrl;
    httpHelp = Make<HttpHelp>();
    downLoadDatas = Make<List<Ref<Record>>>();
    SweepLeftovers();
}

// Must run before a download starts, since a temporary in use would match as well. Paths are
// collected first and removed afterwards, so the folder does not change under the iterator.
// Failures go to the error code and are not thrown.
void UpdateAssetHelp::SweepLeftovers() {
    // A run that was killed mid-download leaves its temporaries; they are never finished.
    std::error_code error;
    if (desFileDir.empty() || !fs::is_directory(desFileDir, error)) return;
    std::vector<fs::path> leftovers;
    for (auto it = fs::directory_iterator(desFileDir, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (it->path().filename().string().find("_TMP") != std::string::npos) leftovers.push_back(it->path());
    }
    for (const fs::path& file : leftovers) fs::remove(file, error);
}

// The name chosen here is used twice: initRes fetches the record under it, and
// cacheServerAppVersion saves the record under it.
std::string UpdateAssetHelp::GetAppVersionName() {
    if (GameVars::isPreUpdate) {
        HostHooks::ShowPopTip("使用appPreVersion.dat");
        return versionPreDataFileName;
    }
    return versionDataFileName;
}

// ---- Reading the local records ----

Routine UpdateAssetHelp::ReadAppVersion(std::string path, bool packaged) {
    // The path is taken by value because the coroutine still needs it after it has been suspended.
    // A failed read keeps the field's old value, but bytes that arrive and do not decode set it to
    // null.
    Ref<WebRequest> request = WebRequest::Get(path);
    request->Send();
    co_await Ref<AsyncOperation>(request);
    if (!request->Error().empty()) {
        Log::Warning("{}>>>{}", path, request->Error());
        co_return;  // the field stays as it was
    }
    AppVersion record = AppVersion::Decode(request->Data());
    (packaged ? streamAssetData : localData) = record;
}

Routine UpdateAssetHelp::ReadResourceList(std::string path, bool packaged) {
    Ref<WebRequest> request = WebRequest::Get(path);
    request->Send();
    co_await Ref<AsyncOperation>(request);
    const char* label = packaged ? "initFileVersion streamAsset : " : "initFileVersion local : ";
    // A reply of 10 bytes or fewer counts as no list and leaves the field alone. From 11 bytes on
    // it is decoded, and a failure there sets the field to null.
    if (!request->Error().empty() || request->Data().size() <= 10) {
        Log::Warning("{}>>>{}", path, request->Error());
        co_return;
    }
    co_await NextFrame();
    std::string error;
    ResouceVersion list = ResouceVersion::Decode(request->Data(), &error);
    if (!list) {
        Log::Warning("initFileVersion getVersionInfo Error : " + error);
        if (!packaged) Log::Warning("initFileVersion bytes Error : {}", request->Data().size());
    }
    (packaged ? streamAsset : local) = list;
    Log::Info("initFileVersion : " + path);
    Log::Info(list ? fmt::format("{}{}", label, list.version()) : std::string(label) + "null");
}

Routine UpdateAssetHelp::InitLocalVersionData() {
    std::string appName = GameVars::isIntranetRes ? versionPreDataFileName : versionDataFileName;
    Log::Info("InitLocalVersionData Step {0}", 2);
    co_await ReadAppVersion(Join(cacheRoot, appName), true);
    co_await ReadAppVersion("file://" + Join(desFileDir, appName), false);
    Log::Info("InitLocalVersionData Step {0}", 3);
    co_await ReadResourceList(Join(cacheRoot, versionFileName), true);
    co_await ReadResourceList("file://" + Join(desFileDir, versionFileName), false);
    SetAsideDamagedCopies();
    GetAndFixedAppVersion();
    AssetVersion::instance().Init(streamAsset, local);
}

// ---- Repairing the cache after a package change ----

void UpdateAssetHelp::GetAndFixedAppVersion() {
    // Without a cached record there is nothing to repair. If the packaged record is missing, the
    // cached one stands in for it, so the keys match below and the cache is kept.
    if (!localData) return;
    AppVersion packaged = streamAssetData ? streamAssetData : localData;
    // Without a resource list there is no version to bring the record to.
    if (ResouceVersion list = currResourceVersion(); list && localData.version() != list.version()) {
        // The list decides: with a record at 12 and a list at 15, the record becomes 15 and is
        // saved.
        localData.SetVersion(list.version());
        CacheLocalVersion();
    }
    if (localData.forceUpdateKey() != packaged.forceUpdateKey()) {
        if (localData.remoteResUrl() != packaged.remoteResRealIP()) {
            // The third part from the end is compared. For "x/h1/res/app" and "x/h2/res/app" that
            // is "h1" against "h2", so the cache is emptied. A trailing slash adds an empty part
            // and shifts the choice by one.
            std::vector<std::string> cached = SplitSlash(localData.remoteResUrl());
            std::vector<std::string> shipped = SplitSlash(packaged.remoteResUrl());
            // A root too short to compare counts as another server.
            bool otherServer = cached.size() < 4 || shipped.size() < 3 ||
                               cached[cached.size() - 3] != shipped[shipped.size() - 3];
            if (otherServer) {
                // This sets localData to null, so the return is needed: the lines after it write
                // to that record.
                RemoveAllCache();
                return;
            }
        }
        UpdateLocal();
        // Taking over the packaged key makes the next start see equal keys and skip the comparison
        // of roots.
        localData.SetForceUpdateKey(packaged.forceUpdateKey());
    } else {
        UpdateLocal();
    }
    CacheLocalVersion();
}

// A cache file's name is its digest and its list entry gives its size, so a cut or padded
// copy shows by its size; only a copy whose size disagrees is read, for its digest decides
// (the list may misstate the size of a good copy). A damaged copy is removed, and its entry, like
// that of any copy that is gone, says the device holds none unless the package holds that
// version; so the item is fetched again. Copies of the right size that fail to read or decode
// are caught where they are read (`AssetVersion::SetAsideIfDamaged`).
void UpdateAssetHelp::SetAsideDamagedCopies() {
    if (!local || desFileDir.empty()) return;
    AssetVersion& table = AssetVersion::instance();
    ListIndex shippedIndex(streamAsset);
    for (int i = 0; i < local.EntryCount(); ++i) {
        FileVersion entry = local.EntryAt(i);
        std::optional<CacheName> name = CacheName::Check(entry.fileMD5Name());
        if (!name) continue;
        if (name->Inspect(desFileDir, entry.size(), false) == CacheCopy::Damaged) {
            if (!files::Remove(name->In(desFileDir))) {
                Log::Error("{}: the cached copy {} is damaged and cannot be removed", entry.fileName(), name->Text());
                continue;
            }
            Log::Warning("{}: the cached copy {} is damaged; it is set aside and fetched again", entry.fileName(),
                         name->Text());
            // The table remembers the item, so a later pass that finds no damaged file still goes
            // on to the version check below.
            table.NoteSetAside(entry.fileName());
        } else if (!table.WasSetAside(entry.fileName())) {
            continue;
        }
        FileVersion shipped = shippedIndex.Find(entry.fileName());
        // If the package holds version 7 and the entry is for version 7, the item is still usable
        // without its cached copy. Otherwise its local version becomes 0, which marks it as not
        // held.
        if (shipped && shipped.localVersion() == entry.version()) continue;
        entry.SetLocalVersion(0);
    }
}

// Works in three passes: find cached entries that the package has overtaken, zero the entries
// whose file is gone, then drop the overtaken entries along with their files.
void UpdateAssetHelp::UpdateLocal() {
    if (!local) return;
    std::vector<FileVersion> replaced;
    if (streamAsset) {
        ListIndex cached(local);
        for (int i = 0; i < streamAsset.EntryCount(); ++i) {
            FileVersion shipped = streamAsset.EntryAt(i);
            FileVersion entry = cached.Find(shipped.fileName());
            // A cached version 3 against a packaged 5 is replaced; equal versions keep the cached
            // entry. Items the cached list does not name are not added.
            if (entry && entry.localVersion() < shipped.localVersion()) {
                replaced.push_back(entry);
                // This adds the packaged record itself, so from here on both lists share that
                // entry and a change through one shows in the other.
                local.Add(shipped);
            }
        }
    }
    ListIndex shippedIndex(streamAsset);
    // The entries just added pass through here too. They usually have no cache file, and keep
    // their version when the packaged localVersion equals their version.
    for (int i = 0; i < local.EntryCount(); ++i) {
        FileVersion entry = local.EntryAt(i);
        if (CacheFileExists(desFileDir, entry.fileMD5Name())) continue;
        FileVersion shipped = shippedIndex.Find(entry.fileName());
        if (shipped && shipped.localVersion() == entry.version()) continue;
        entry.SetLocalVersion(0);
    }
    if (replaced.empty()) return;
    // Compared by record address, because the old entry and its replacement have the same file
    // name and a test by name would drop both.
    std::unordered_set<Record*> gone;
    for (const FileVersion& entry : replaced) gone.insert(&entry.record());
    std::unordered_set<std::string> kept;
    std::vector<Ref<Record>> keep;
    for (int i = 0; i < local.EntryCount(); ++i) {
        FileVersion entry = local.EntryAt(i);
        if (gone.contains(&entry.record())) continue;
        keep.push_back(entry.ref());
        kept.insert(entry.fileMD5Name());
    }
    for (const FileVersion& entry : replaced) {
        // Two entries can share one cache name, so the file goes only if no remaining entry uses
        // it.
        if (!kept.contains(entry.fileMD5Name())) DeleteCacheFile(desFileDir, entry.fileMD5Name());
    }
    RecordList& files = local.versionFiles();
    // The references in keep hold the entries alive while the list is emptied. Refilling the same
    // list object lets scripts that hold it see the result.
    files.Clear();
    for (Ref<Record>& entry : keep) files.AddValue(Value(entry));
}

// The list supplies the names of the files to delete, so it is cleared only after the loop.
void UpdateAssetHelp::RemoveAllCache() {
    for (const char* name : {versionDataFileName, versionFileName, versionPreDataFileName}) {
        files::Remove(fs::path(desFileDir) / name);
    }
    if (local) {
        for (int i = 0; i < local.EntryCount(); ++i) DeleteCacheFile(desFileDir, local.EntryAt(i).fileMD5Name());
    }
    local = ResouceVersion();
    localData = AppVersion();
}

void UpdateAssetHelp::CacheLocalVersion() {
    // The record is encoded now and written later in the background. A change made after this call
    // needs another call to reach the disk.
    if (localData) record_files::Write(fs::path(desFileDir) / versionDataFileName, localData.Encode());
}

// The table is saved before the record is queued, because a cached record with the server's
// version makes the next initRes stop early. Afterwards localData and serverData are the same
// record, or both null if none was fetched.
void UpdateAssetHelp::cacheServerAppVersion() {
    AssetVersion::instance().SaveLocalVersionFile();
    if (serverData) record_files::Write(fs::path(desFileDir) / GetAppVersionName(), serverData.Encode());
    localData = serverData;
}

// ---- The update check ----

Routine UpdateAssetHelp::initRes() {
    // Every early exit below leaves resRemoteState as the only report of the outcome, so the
    // caller has to read it when the routine ends.
    updateState = UpdateState::Check;
    AppVersion current = currVersion();
    if (!current) co_return;
    Step(4);
    std::string root = current.remoteResUrl();
    // The intranet root is used in intranet mode, and also when the record has no remote root.
    if (root.empty() || GameVars::isIntranetRes) root = current.intranetResUrl();
    if (root.empty()) {
        resRemoteState = UpdateAssetState::NO_NEED_UPDATE;
        co_return;
    }
    HttpHelp::rootUrl = root;
    Dot(EnumPrintDotType::START_UPDATE_ASSETS_APP_INFO);
    Log::Info("initRes Step {0} : url = {1}", 5, root);
    co_await DownloadVersionData(Join(root, GetAppVersionName()));

    Dot(EnumPrintDotType::START_UPDATE_ASSETS_APP_INFO_END);
    // Covers a failed fetch, bytes that did not decode and a record without a usable version.
    if (!serverData || serverData.version() < 1) co_return;
    // Equal versions end the check for a full package. A split package goes on, because files of
    // that same version may still be missing on the device.
    if (serverData.version() == current.version() && !GameVersion::isSplitAssetPack) {
        cacheServerAppVersion();
        co_return;
    }
    if (serverData.forceUpdateKey() != current.forceUpdateKey()) {
        resRemoteState = UpdateAssetState::FORCE_UPDATE;
        co_return;
    }
    resRemoteState = UpdateAssetState::NEED_UPDATE;
    Step(6);
    updateUrl = root;
    // The server's version is part of the path: with version 42 the list is read from "ver/42/"
    // under the root.
    co_await DownloadVersionInfo(fmt::format("{}/ver/{}/{}", root, serverData.version(), versionFileName));

    Step(7);
    if (!server || server.version() < 1) co_return;
    Step(8);
    // Has to run before BuildListCommonStart, which may put the packaged list in place of a
    // missing cached one; here local is still the cached list, so the packaged entries are not
    // pruned.
    deleteLocalOldRes();
    LuaFacade::SendNotification(LoadingNotice::CS_TO_LUA_UPDATE_ASSET_CHECK_END);
    Step(9);
    if (GameVars::isSplitAsset && GameVersion::isSplitAssetPack) {
        if (server.version() == current.version()) {
            Step(11);
            // The versions match, so nothing is collected in bulk. The table gets the server's
            // list with `loaded` false.
            Dot(EnumPrintDotType::START_UPDATE_ASSETS_SPLIT);
            cacheServerAppVersion();
            AssetVersion::instance().InitServer(server, false);
        } else {
            Step(12);
            if (BuildListCommonStart()) initLocalVersionRes();
        }
    } else {
        Step(10);
        if (BuildListCommonStart()) initLocalRes();
    }
}

Routine UpdateAssetHelp::DownloadVersionData(std::string url) {
    // A time-out and a failed transfer are both tried again here, with a new random query each
    // time. The state becomes ERROR_DOWNLOAD only when the last attempt fails.
    for (int attempt = 1; attempt <= kRecordAttempts; ++attempt) {
        std::string address = fmt::format("{}?ver={}", url, RandomQuery());
        Ref<WebRequest> request = SendRecordGet(address);
        float sent = Time::realtimeSinceStartup();
        while (StillWaiting(*request, sent)) co_await NextFrame();
        bool last = attempt == kRecordAttempts;
        if (!request->IsDone()) {
            Log::Error(">>>>>>>>版本文件读取超时, url = {0}, error = {1}", address, request->Error());
            request->Abort();
        } else if (request->DownloadProgress() > 0.99f && request->Error().empty() && !request->Data().empty()) {
            // A complete reply ends the loop even if it does not decode. serverData is then null,
            // which initRes tests.
            serverData = AppVersion::Decode(request->Data());
            co_return;
        } else {
            Log::Warning(">>>>>>>>appVersion.dat版本文件读取错误, url = {0}, error = {1}", address, request->Error());
        }
        if (last) resRemoteState = UpdateAssetState::ERROR_DOWNLOAD;
    }
}

Routine UpdateAssetHelp::DownloadVersionInfo(std::string url) {
    for (int attempt = 1; attempt <= kRecordAttempts; ++attempt) {
        // The first attempt uses the plain address, and the retries add a random query.
        std::string address = attempt == 1 ? url : fmt::format("{}?ver={}", url, RandomQuery());
        Ref<WebRequest> request = SendRecordGet(address);
        float sent = Time::realtimeSinceStartup();
        while (StillWaiting(*request, sent)) co_await NextFrame();
        if (!request->IsDone()) {
            // Unlike the application record, a time-out here ends the routine at once.
            resRemoteState = UpdateAssetState::ERROR_DOWNLOAD;
            Log::Error(">>>>>>>>版本文件读取超时, url = {0}, error = {1}", address, request->Error());
            request->Abort();
            co_return;
        }
        if (request->Error().empty()) {
            std::string error;
            server = ResouceVersion::Decode(request->Data(), &error);
            if (!server) Log::Warning("initFileVersion getVersionInfo Error : " + error);
            co_return;
        }
        Log::Error(">>>>>>>>版本文件读取错误, url = {0}, error = {1}", address, request->Error());
        if (attempt == kRecordAttempts) resRemoteState = UpdateAssetState::ERROR_DOWNLOAD;
    }
}

void UpdateAssetHelp::deleteLocalOldRes() {
    // Without hot update, or without a cached list, there is nothing to prune.
    if (!GameVars::isHotUpdate || !local) return;
    ListIndex serverIndex(server);
    // Decide first, delete after: a file is deleted only when no kept entry uses its name.
    std::vector<Ref<Record>> kept;
    std::vector<std::string> doomed;
    std::unordered_set<std::string> inUse;
    for (int i = 0; i < local.EntryCount(); ++i) {
        FileVersion entry = local.EntryAt(i);
        FileVersion offered = serverIndex.Find(entry.fileName());
        if (!offered) {
            doomed.push_back(entry.fileMD5Name());
            continue;
        }
        kept.push_back(entry.ref());
        // If the server offers 8 and the device holds 8, the file stays. If the device holds 6,
        // its file is deleted but the entry remains in the list.
        if (offered.version() == entry.localVersion()) {
            inUse.insert(entry.fileMD5Name());
        } else {
            doomed.push_back(entry.fileMD5Name());
        }
    }
    for (const std::string& name : doomed) {
        if (!inUse.contains(name)) DeleteCacheFile(desFileDir, name);
    }
    // Equal counts mean no entry was dropped, so the list needs no rebuilding.
    if (static_cast<int>(kept.size()) == local.EntryCount()) return;
    RecordList& files = local.versionFiles();
    files.Clear();
    for (Ref<Record>& entry : kept) files.AddValue(Value(entry));
}

// ---- The download list ----

bool UpdateAssetHelp::BuildListCommonStart() {
    // Returns true only when the two lists should be compared. By then server, local and localData
    // are set, which the two list builders rely on.
    Dot(EnumPrintDotType::START_UPDATE_ASSETS);
    Log::Info("local.version = {0}", local ? local.version() : 0);
    Log::Info("steam.version = {0}", streamAsset ? streamAsset.version() : 0);
    Log::Info("server.version = {0}", server ? server.version() : 0);
    if (!serverData || !server) {
        Log::Warning(">>>>>>>服务器或者是streamAssets文件夹中没有文件：appVersion.dat");
        return false;
    }
    if (AppVersion current = currVersion(); current && server.version() == current.version() &&
                                            !GameVersion::isSplitAssetPack) {
        Log::Info("erver.version == currentData.version");
        std::error_code error;
        fs::remove_all(desFileDir, error);
        return false;
    }
    if (!localData) {
        // This shares the packaged record and does not copy it.
        localData = streamAssetData;
        Log::Info("localData == null");
    }
    if (!local) {
        local = streamAsset;
        Log::Info("local = streamAsset");
    }
    if (!local) local = ResouceVersion::New();  // neither copy exists: nothing is held
    if (server.version() == local.version() && !GameVersion::isSplitAssetPack) {
        Log::Info("server.version == local.version");
        cacheServerAppVersion();
        return false;
    }
    // The comparison is by record identity, so it holds when the packaged list was taken over
    // above. A fresh list keeps later changes to local out of the packaged one. It has to follow
    // the version test, which needs the packaged version.
    if (local == streamAsset && GameVars::isSplitAsset) local = ResouceVersion::New();
    if (!localData || serverData.forceUpdateKey() != localData.forceUpdateKey()) {
        resRemoteState = UpdateAssetState::FORCE_UPDATE;
        Log::Info(">>>>>需要强制更新，去网站重新下载安装包");
        HostHooks::ShowPopTip(LocalText("loadingForceUpdate"));
        return false;
    }
    Log::Info("{}>>>>>>>{}>>>>>>>>{}>>>>>>>>{}", server.version(), local.version(), serverData.forceUpdateKey(),
              localData.forceUpdateKey());
    return true;
}

void UpdateAssetHelp::initLocalRes() {
    if (server.version() == local.version() && !GameVersion::isSplitAssetPack) return;
    for (const FileVersion& entry : ChangedEntries(server, local, streamAsset)) AddDownload(entry);
    updateState = UpdateState::None;
}

void UpdateAssetHelp::initLocalVersionRes() {
    if (server.version() == local.version()) {
        cacheServerAppVersion();
        return;
    }
    // Files the package does not know newer than its own list come now; the rest on demand.
    int shippedVersion = streamAsset ? streamAsset.version() : 0;
    for (const FileVersion& entry : ChangedEntries(server, local, streamAsset, shippedVersion)) AddDownload(entry);
    updateState = UpdateState::None;
}

// The list and the byte total grow together, and a refused entry changes neither. Entries of 1000
// and 500 bytes give a total of 1500. The record itself is added, so FinishDownload can later mark
// the same objects as current.
void UpdateAssetHelp::AddDownload(const FileVersion& entry) {
    if (!CacheName::Check(entry.fileMD5Name())) {
        Log::Error("the server lists {} under the cache name \"{}\", which is not a plain file name; it is not downloaded",
                   entry.fileName(), entry.fileMD5Name());
        return;
    }
    Log::Info("\?\?\?\?\?\?\?\?\?\?>>>>>:需要下载的资源名字：" + entry.fileName());
    downLoadDatas->Add(entry.ref());
    totleSize += entry.size();
}

// ---- The bulk download ----

void UpdateAssetHelp::startUpdateAsset() {
    LoadingUI* screen = loadingUI.Get();
    if (HasDownloads()) {
        // Set before Load, so a callback that fires during the call is not overwritten.
        updateState = UpdateState::Update;
        if (screen) screen->changeState(LoadingUI::PanelState::Update);
        // The handle lets each callback test whether this object still exists, since the download
        // may outlast it.
        Handle<UpdateAssetHelp> self(this);
        HttpPreDldFile::instance().Load(
            *downLoadDatas, desFileDir, totleSize,
            [self] {
                // Only the state changes here; the next Update() does the finishing work.
                if (self) self->updateState = UpdateState::Complete;
            },
            [self] {
                if (self) self->OnBulkError();
            });
        return;
    }
    updateState = UpdateState::None;
    if (screen) {
        screen->changeState(LoadingUI::PanelState::UpdateComplete);
        screen->onUpdateComplete();
    }
}

void UpdateAssetHelp::OnBulkError() {
    if (LoadingUI* screen = loadingUI.Get()) {
        // The tip lives on this stack frame, so the screen must be done with the pointer when the
        // call returns. updateState is left at Update.
        LoadingTipData tip;
        tip.label = LocalText("notReachable");
        screen->OpenLoadingTipUI(nullptr, nullptr, &tip);
    }
    Log::Info("onDownLoadAssetError");
}

void UpdateAssetHelp::FinishDownload() {
    Log::Info(">>>下载完完成");
    // Reset first, so the next Update() does not finish the same download again.
    updateState = UpdateState::None;
    // The table takes the server list and the files that arrived count as current before
    // anything is saved, so the next start keeps them; only then does the start-up go on.
    AssetVersion& table = AssetVersion::instance();
    // In split mode the listed files are not all on the device, so `loaded` is true only outside
    // it.
    table.InitServer(server, !GameVars::isSplitAsset);
    table.MarkCurrent(*downLoadDatas);
    cacheServerAppVersion();
    Dot(EnumPrintDotType::START_UPDATE_ASSETS_END);
    if (LoadingUI* screen = loadingUI.Get()) {
        screen->changeState(LoadingUI::PanelState::UpdateComplete);
        screen->onUpdateComplete();
    }
}

void UpdateAssetHelp::Update() {
    if (updateState == UpdateState::Complete) {
        FinishDownload();
        return;
    }
    if (updateState != UpdateState::Update || !httpHelp) return;
    HttpPreDldFile& bulk = HttpPreDldFile::instance();
    float progress = bulk.downloadProgress();
    if (LoadingUI* screen = loadingUI.Get()) {
        screen->UpdateLoadSceneProgress(progress);
        screen->updateDownLoadSpeed(bulk.currDownloadSize(), bulk.maxLoadSize);
    }
    // The flag makes the halfway report go out once. A progress of exactly 0.5 does not trigger
    // it.
    if (progress > 0.5f && !hasUploadDot50) {
        hasUploadDot50 = true;
        Dot(EnumPrintDotType::START_UPDATE_ASSETS_50);
    }
}

// ---- The end of split-asset mode ----

void UpdateAssetHelp::CheckPackageStateChangeSplitAsset() {
    int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    // Starting from now gives the first run an age of zero, and the stored time is then used on
    // later starts.
    int64_t installed = now;
    if (Preferences::HasKey(lastUpdateTimeUnix)) {
        // Text that is not a number reads as 0, which the test below excludes, so a damaged entry
        // does not end split mode.
        installed = std::strtoll(Preferences::GetString(lastUpdateTimeUnix).c_str(), nullptr, 10);
    } else {
        Preferences::SetString(lastUpdateTimeUnix, std::to_string(now));
    }
    // A stored time of 1000000 passes the test from 1604800 on, when the difference reaches
    // 604800.
    if (installed != 0 && now - installed >= kSplitAssetDays) {
        Log::Info("GameVars.isSplitAsset set false by unix time last 7 days!");
        Log::Info("Install Day : {}", installed);
        Log::Info("Now Day : {}", now);
        Log::Info("GameVars.isSplitAsset = false");
        GameVars::isSplitAsset = false;
    }
    AssetVersion& table = AssetVersion::instance();
    int64_t remaining = table.DownloadFileSize();
    int64_t total = table.AllVersionFilesTotalSize();
    // With 1000 bytes in total, 200 remaining ends split mode and 201 does not. Zero remaining
    // does not count here.
    if (remaining > 0 && static_cast<double>(remaining) <= 0.2 * static_cast<double>(total)) {
        Log::Info("GameVars.isSplitAsset set false by version download over 80%!");
        Log::Info("DownloadFileSize : {}", remaining);
        Log::Info("allVersionFilesSize : {}", total);
        Log::Info("GameVars.isSplitAsset = false");
        GameVars::isSplitAsset = false;
    }
}

}  // namespace mavo
