#pragma once
// `AssetVersion`: the one merged version table of the running game. For every downloadable
// item it holds the `FileVersion` entry that says which version the server offers, which the
// device holds and the file's cache name. The entries are the very objects of the lists they
// came from (and of the scripts' views of them). The table is filled from the local list at
// start-up, merged with the server's list after the update check, consulted by the loader
// for every item, marked as downloads arrive and written back to the cached "version.dat".
// In split-asset mode it also runs the background download of the remaining outdated files.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/link.h"
#include "platform/runtime/routine.h"
#include "update/records/version_records.h"

namespace mavo {

class AssetVersion final : public Behaviour {
public:
    /// Where a merged list came from.
    enum class VersionInfoType : int32_t { SERVER = 1, LOCAL = 2, STREAMASSSET = 3 };

    static constexpr const char* AssetType = ".mavo3d";
    static constexpr int kSaveDelayFrames = 10;

    /// The live table, added to the common object on first use.
    static AssetVersion& instance();
    /// The live table when one exists (never creates it).
    static AssetVersion* existing();

    /// Item name -> entry, in the order entries were added; case-sensitive.
    Ref<Map<std::string, Ref<Record>>> allVersionFiles = Make<Map<std::string, Ref<Record>>>();
    /// The list written back as the cached "version.dat"; null until `Init` or `InitServer`.
    ResouceVersion local;
    bool needSave = false;
    int saveCountDown = kSaveDelayFrames;
    /// Entries listed when the background download was last switched on; -1 while it is off.
    int downloadStartCount = -1;
    /// The background download list, oldest first.
    static inline Ref<List<Ref<Record>>> m_CurDownloads = Make<List<Ref<Record>>>();

    void Init(ResouceVersion streamAssetInfo, ResouceVersion localInfo);
    void UpdateVersionFilesByInfo(ResouceVersion info, VersionInfoType type, bool loaded);
    void InitServer(ResouceVersion serverInfo, bool loaded);

    std::string GetMd5Name(const std::string& fileName) const;
    static std::string GetRealMd5(const std::string& fileMd5Name);
    bool IsAssetNeedUpdate(const std::string& url) const;
    FileVersion GetServerFileInfo(const std::string& url) const;
    /// The entry's cache name; none (with the warning) for an unknown item.
    std::optional<std::string> ServerFileMd5FromUrl(const std::string& url) const;
    /// The remote address of an outdated item; none when current or unknown.
    std::optional<std::string> GetRemoteUrl(const std::string& url) const;
    /// Marks the item current; true when it was outdated.
    bool UpdateLocalMD5(const std::string& url);
    /// Marks current every entry of `entries` that the table holds (after a bulk download).
    void MarkCurrent(const List<Ref<Record>>& entries);
    void Clear();
    /// Writes the table back as the cached "version.dat" (atomically, off the main thread).
    void SaveLocalVersionFile();

    int64_t AllVersionFilesTotalSize() const;
    /// -1 outside split-asset mode; else the bytes of the outdated entries.
    int64_t DownloadFileSize() const;
    /// 0 outside split-asset mode; else the share of entries still outdated.
    float OldResPercent() const;

    /// Switches the background download (split-asset mode only).
    void DownloadStatusChange(bool enable);
    bool IsBackgroundDownloadRunning() const { return backgroundRunning_; }

    FileVersion Find(const std::string& fileName) const;

    /// Checks the cached copy of an item that failed to read or decode, or that is read as
    /// raw bytes (nothing else would tell): a copy that is not the size of its entry or not
    /// the digest of its name is set aside. Its file is removed and the entry outdated, so
    /// the next attempt fetches the item again. True when a copy was set aside.
    bool SetAsideIfDamaged(const std::string& item);
    /// Notes an item whose cached copy was set aside (by this table or by the start-up's
    /// check of the cached list).
    void NoteSetAside(const std::string& item) { setAside_.insert(item); }
    /// Whether an item's cached copy was set aside in this run: the loader fetches such an
    /// item from the server, while it is outdated, also outside split-asset mode.
    bool WasSetAside(const std::string& item) const { return setAside_.contains(item); }

    /// Whether the main scene is busy loading (the scene folder installs it).
    static inline Link<bool()> sceneBusy{"AssetVersion::sceneBusy"};

    void Update() override;
    void OnDestroy() override;

private:
    Routine BackgroundDownload();
    void Enter(const FileVersion& entry);

    bool backgroundRunning_ = false;
    Ref<Record> backgroundInFlight_;
    bool localIsPackaged_ = false;  // `local` is the packaged list itself
    std::set<std::string> setAside_;  // kept across `Init` and `Clear`: it is of this run
    static inline Handle<AssetVersion> instance_;
};

}  // namespace mavo
