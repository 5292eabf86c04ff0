/*
 * Keeps one table of downloadable items by name, answers the loader's questions about it and
 * writes it back to the cache. `Init` fills the table from the cached or packaged list, then
 * `InitServer` merges the server's list in, after which entries are compared, turned into remote
 * addresses and marked current. The table and the lists share the same entry records, so a local
 * version set through a found entry is seen by every holder. Marking or setting aside a single
 * item only requests a save, which `Update` performs some frames later. In split-asset mode a
 * routine also fetches outdated entries one at a time.
 */
#include "update/asset_version.h"

#include <fmt/format.h>

#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "update/cache_name.h"
#include "update/http_dld_file.h"
#include "update/record_file_writer.h"
#include "update/update_asset_help.h"

namespace mavo {

namespace {

void WarnUnknown(const std::string& item) { Log::Warning("不存在的资源，资源名 = " + item); }

// An entry whose cache name could leave the cache folder is never opened, downloaded or
// deleted through that name.
bool HasUsableCacheName(const FileVersion& entry) {
    if (CacheName::Check(entry.fileMD5Name())) return true;
    Log::Warning("the cache name of {} is not a plain file name; the entry is ignored: {}", entry.fileName(),
                 entry.fileMD5Name());
    return false;
}

}  // namespace

AssetVersion& AssetVersion::instance() {
    if (AssetVersion* live = instance_.Get()) return *live;
    AssetVersion& created = GameVars::getCommonObj().AddComponent<AssetVersion>();
    instance_ = &created;
    return created;
}

AssetVersion* AssetVersion::existing() { return instance_.Get(); }

void AssetVersion::OnDestroy() {
    // The comparison keeps a late-destroyed component from clearing the handle of one that has
    // since taken its place.
    if (instance_.Get() == this) instance_ = nullptr;
}

FileVersion AssetVersion::Find(const std::string& fileName) const {
    const Ref<Record>* entry = allVersionFiles->Find(fileName);
    // An unknown name gives an empty `FileVersion`, which callers test as false before reading any
    // field.
    return entry ? FileVersion(*entry) : FileVersion();
}

void AssetVersion::Enter(const FileVersion& entry) { allVersionFiles->Set(entry.fileName(), entry.ref()); }

void AssetVersion::Init(ResouceVersion streamAssetInfo, ResouceVersion localInfo) {
    allVersionFiles->Clear();
    local = localInfo;
    localIsPackaged_ = false;
    // The cached list wins over the packaged one. With neither, the table stays empty and `local`
    // null, so nothing can be saved until `InitServer` supplies a list.
    if (!localInfo) {
        local = streamAssetInfo;
        localIsPackaged_ = static_cast<bool>(streamAssetInfo);
        if (!streamAssetInfo) return;
        UpdateVersionFilesByInfo(streamAssetInfo, VersionInfoType::STREAMASSSET, false);
        return;
    }
    UpdateVersionFilesByInfo(localInfo, VersionInfoType::LOCAL, false);
}

void AssetVersion::UpdateVersionFilesByInfo(ResouceVersion info, VersionInfoType type, bool loaded) {
    if (!info) return;
    RecordList& entries = info.versionFiles();
    int count = entries.Count();
    // Local and packaged lists replace the whole table. Only the server's list is merged, and
    // entries it does not mention stay in the table.
    if (type != VersionInfoType::SERVER) {
        allVersionFiles->Clear();
        for (int i = 0; i < count; ++i) Enter(FileVersion(Ref<Record>(&entries.At(i))));
        return;
    }
    for (int i = 0; i < count; ++i) {
        FileVersion entry(Ref<Record>(&entries.At(i)));
        // The server's list mostly keeps the held list's order, which filled the table.
        if (Ref<Record>* old = allVersionFiles->FindNear(entry.fileName(), i)) {
            // The local version must move to the server's record before that record replaces the
            // old one, or the knowledge of what the device holds is lost. With version 3 held and
            // 5 offered, the new entry reads local 3, remote 5; with `loaded` it reads 5 and 5.
            entry.SetLocalVersion(loaded ? entry.version() : FileVersion(*old).localVersion());
            *old = entry.ref();  // the server entry takes the old one's place
        } else {
            // An item new to the table counts as held at version 0 unless the caller says the
            // files are already loaded.
            entry.SetLocalVersion(loaded ? entry.version() : 0);
            Enter(entry);
        }
    }
}

void AssetVersion::InitServer(ResouceVersion serverInfo, bool loaded) {
    if (!serverInfo) return;
    // The packaged list is read-only: the list written back becomes one of its own.
    if (!local || localIsPackaged_) {
        ResouceVersion fresh = ResouceVersion::New();
        if (local) {
            // The entries themselves are shared with the packaged list; only the list that
            // contains them is new, so clearing it in a save leaves the packaged list's own
            // sequence alone.
            for (int i = 0; i < local.EntryCount(); ++i) fresh.Add(local.EntryAt(i));
        }
        local = fresh;
        localIsPackaged_ = false;
    }
    local.CopyHeaderFrom(serverInfo);
    UpdateVersionFilesByInfo(serverInfo, VersionInfoType::SERVER, loaded);
}

std::string AssetVersion::GetMd5Name(const std::string& fileName) const {
    FileVersion entry = Find(fileName);
    // An unknown item, or one whose cache name is refused, falls back to the plain item name, so
    // the result alone does not prove that an entry exists.
    if (!entry || !HasUsableCacheName(entry)) return fileName;
    return entry.fileMD5Name();
}

std::string AssetVersion::GetRealMd5(const std::string& fileMd5Name) {
    // Cuts at the last dot only: "ab12.mavo3d" gives "ab12", and "a.b.mavo3d" gives "a.b".
    size_t dot = fileMd5Name.rfind('.');
    return dot == std::string::npos ? fileMd5Name : fileMd5Name.substr(0, dot);
}

bool AssetVersion::IsAssetNeedUpdate(const std::string& url) const {
    FileVersion entry = Find(url);
    if (!entry) {
        WarnUnknown(url);
        return false;
    }
    // The name is checked second, so its warning is logged only for entries that would really be
    // fetched.
    return entry.IsOutdated() && HasUsableCacheName(entry);
}

FileVersion AssetVersion::GetServerFileInfo(const std::string& url) const {
    FileVersion entry = Find(url);
    if (!entry) WarnUnknown(url);
    return entry;
}

std::optional<std::string> AssetVersion::ServerFileMd5FromUrl(const std::string& url) const {
    FileVersion entry = Find(url);
    if (!entry) {
        WarnUnknown(url);
        return std::nullopt;
    }
    return entry.fileMD5Name();
}

std::optional<std::string> AssetVersion::GetRemoteUrl(const std::string& url) const {
    FileVersion entry = Find(url);
    if (!entry) {
        WarnUnknown(url);
        return std::nullopt;
    }
    if (!entry.IsOutdated()) {
        Log::Warning("不需要更新的资源，资源名 = {} local:{} remote:{}", url, entry.localVersion(), entry.version());
        return std::nullopt;
    }
    if (!HasUsableCacheName(entry)) return std::nullopt;
    // The version is part of the path: version 7 of "ab12.mavo3d" lies at the root address
    // followed by "/ver/7/ab12.mavo3d".
    std::string address = fmt::format("{0}/ver/{1}/{2}", HttpHelp::rootUrl, entry.version(), entry.fileMD5Name());
    Log::Warning("加载远端资源，资源名 = " + address);
    return address;
}

bool AssetVersion::UpdateLocalMD5(const std::string& url) {
    FileVersion entry = Find(url);
    if (!entry) {
        WarnUnknown(url);
        return false;
    }
    if (!entry.IsOutdated()) return false;
    entry.SetLocalVersion(entry.version());
    needSave = true;
    // Each newly marked item restarts the countdown, so a burst of arrivals ends in one write
    // instead of one per file.
    saveCountDown = kSaveDelayFrames;
    Log::Warning("更新的资源，资源名 = {} local:{} remote:{}", url, entry.localVersion(), entry.version());
    return true;
}

void AssetVersion::MarkCurrent(const List<Ref<Record>>& entries) {
    for (const Ref<Record>& record : entries) {
        // Looked up by name because the given record need not be the one the table holds. No save
        // is requested here; the caller has to see to that.
        FileVersion entry = Find(FileVersion(record).fileName());
        if (entry) entry.SetLocalVersion(entry.version());
    }
}

bool AssetVersion::SetAsideIfDamaged(const std::string& item) {
    FileVersion entry = Find(item);
    if (!entry || GameVars::localCacheAssetPath.empty()) return false;
    std::optional<CacheName> name = CacheName::Check(entry.fileMD5Name());
    // The digest is always computed here, which reads the whole file. A missing copy is not
    // damaged and also gives false.
    if (!name || name->Inspect(GameVars::localCacheAssetPath, entry.size(), true) != CacheCopy::Damaged) return false;
    // A copy that cannot be removed would be read again and again: it stays, and so does the
    // failure.
    if (!files::Remove(name->In(GameVars::localCacheAssetPath))) {
        Log::Error("{}: the cached copy {} is damaged and cannot be removed", item, name->Text());
        return false;
    }
    Log::Warning("{}: the cached copy {} is damaged; it is set aside and fetched again", item, name->Text());
    NoteSetAside(item);
    // Version 0 goes with the removed file: were the old version kept and saved, the table would
    // claim a copy that is gone.
    entry.SetLocalVersion(0);
    needSave = true;
    saveCountDown = kSaveDelayFrames;
    return true;
}

void AssetVersion::Clear() {
    allVersionFiles->Clear();
    local = ResouceVersion();
    localIsPackaged_ = false;
}

void AssetVersion::SaveLocalVersionFile() {
    Log::Info("SaveLocalVersionFile");
    if (!local) return;
    RecordList& files = local.versionFiles();
    files.Clear();
    // The saved list is rebuilt from the table, which by then may hold server entries that `local`
    // never listed. Clearing first is harmless because the table keeps its own references to the
    // records.
    for (const Ref<Record>& entry : allVersionFiles->Values()) files.AddValue(Value(entry));
    std::string target = GameVars::localCacheAssetPath + UpdateAssetHelp::versionFileName;
    if (text::StartsWith(target, GameVars::fileStr)) target = target.substr(GameVars::fileStr.size());
    Log::Info("SaveLocalVersionFile targetFile : " + target);
    // The list is encoded here, before the writer takes over, so later changes to the table do not
    // reach this write.
    record_files::Write(target, local.Encode());
}

int64_t AssetVersion::AllVersionFilesTotalSize() const {
    int64_t total = 0;
    for (const Ref<Record>& entry : allVersionFiles->Values()) total += FileVersion(entry).size();
    return total;
}

int64_t AssetVersion::DownloadFileSize() const {
    if (!GameVars::isSplitAsset) return -1;
    int64_t total = 0;
    for (const Ref<Record>& record : allVersionFiles->Values()) {
        FileVersion entry(record);
        if (entry.IsOutdated()) total += entry.size();
    }
    return total;
}

float AssetVersion::OldResPercent() const {
    if (!GameVars::isSplitAsset) return 0;
    int outdated = 0;
    for (const Ref<Record>& record : allVersionFiles->Values()) {
        if (FileVersion(record).IsOutdated()) ++outdated;
    }
    // While the download is on, the base is the count taken at switch-on: 40 listed and 10 still
    // outdated gives 0.25. While it is off, the base is the whole table.
    int base = downloadStartCount >= 0 ? downloadStartCount : allVersionFiles->Count();
    // Nothing was left to fetch when the count was taken: nothing is old.
    if (base <= 0) return 0;
    return static_cast<float>(outdated) / static_cast<float>(base);
}

void AssetVersion::DownloadStatusChange(bool enable) {
    if (!GameVars::isSplitAsset) return;
    // Emptying the list is also how switching off works: the routine sees no entries at its next
    // check and ends. A transfer already started is not aborted.
    m_CurDownloads->Clear();
    if (!enable) {
        downloadStartCount = -1;
        return;
    }
    downloadStartCount = 0;
    for (const Ref<Record>& record : allVersionFiles->Values()) {
        if (!FileVersion(record).IsOutdated()) continue;
        m_CurDownloads->Add(record);
        ++downloadStartCount;
    }
    // A second switch-on while the routine runs refills its list; it never runs twice.
    if (!backgroundRunning_) StartRoutine(BackgroundDownload());
}

Routine AssetVersion::BackgroundDownload() {
    backgroundRunning_ = true;
    while (m_CurDownloads->Count() > 0) {
        HttpDldFile* downloader = HttpDldFile::existing();
        // An uninstalled `sceneBusy` counts as not busy, and a missing downloader as having
        // nothing left to write.
        bool idle = !(sceneBusy && sceneBusy()) && !(downloader && downloader->HasWaitWrite());
        if (!backgroundInFlight_ && idle) {
            Ref<Record> entry = (*m_CurDownloads)[0];
            // Set before `Load`, so a callback that ran inside the call would clear it rather than
            // be overwritten. It also blocks the next fetch, even after a switch off and on, until
            // this one reports back.
            backgroundInFlight_ = entry;
            // Drops the entry that was fetched (not whatever is first by then), arrived or not.
            auto finished = [self = Handle<AssetVersion>(this), entry](const std::string&) {
                // The table may be destroyed while the transfer runs, so the callback holds a
                // handle and gives up when it is gone.
                if (!self) return;
                m_CurDownloads->Remove(entry);
                if (self->backgroundInFlight_.Get() == entry.Get()) self->backgroundInFlight_ = nullptr;
            };
            HttpDldFile::instance().Load(
                FileVersion(entry).fileName(), finished,
                [finished](const std::string& name, const std::string&) { finished(name); });
        }
        co_await NextFrame();
    }
    backgroundRunning_ = false;
}

void AssetVersion::Update() {
    if (!needSave) return;
    // With the delay at 10, the tenth `Update` after the last mark brings the count to 0 and
    // saves.
    if (--saveCountDown > 0) return;
    needSave = false;
    SaveLocalVersionFile();
}

}  // namespace mavo
