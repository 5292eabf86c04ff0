#pragma once
// `UpdateAssetHelp`: the hot update of the start-up. Before the loading screen opens it
// reads the packaged and cached version records and repairs the cache after a new package
// was installed; behind the loading screen it fetches the server's application record,
// decides one of four verdicts (nothing to do, update by download, install a new package,
// error), fetches the server's resource list, deletes stale cache files, builds the
// download list, hands it to the bulk download and reports progress to the loading screen.
// All of it runs on the main thread as routines and a per-frame step.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/routine.h"
#include "update/records/version_records.h"

namespace mavo {

class LoadingUI;

/// The verdict of the update check.
enum class UpdateAssetState : int32_t { NEED_UPDATE = 0, NO_NEED_UPDATE = 1, ERROR_DOWNLOAD = 2, FORCE_UPDATE = 3 };

/// The resource root every download address starts with.
class HttpHelp final : public Object {
public:
    /// A deployment default, replaced by the update check before any download.
    static inline std::string rootUrl = "http://127.0.0.1/Android";
};

class UpdateAssetHelp final : public Behaviour {
public:
    enum class UpdateState : int32_t { None = 0, Extrace = 1, Check = 2, Update = 3, Complete = 4 };

    static constexpr const char* versionFileName = "version.dat";
    static constexpr const char* versionDataFileName = "appVersion.dat";
    static constexpr const char* versionPreDataFileName = "appPreVersion.dat";
    static constexpr const char* lastUpdateTimeUnix = "lastUpdateTimeUnix";
    /// Attempts at each server record, and seconds each may take.
    static constexpr int kRecordAttempts = 3;
    static constexpr double kRecordTimeout = 10.0;

    static inline int updateType = 0;
    static inline std::string updateUrl;

    AppVersion streamAssetData, localData, serverData;
    ResouceVersion streamAsset, local, server;
    std::string desFileDir;
    std::string cacheRoot;
    Ref<HttpHelp> httpHelp;
    UpdateState updateState = UpdateState::None;
    UpdateAssetState resRemoteState = UpdateAssetState::NO_NEED_UPDATE;
    Ref<List<Ref<Record>>> downLoadDatas = Make<List<Ref<Record>>>();
    int64_t totleSize = 0;
    int extraceIndex = 0;
    Handle<LoadingUI> loadingUI;
    bool hasUploadDot50 = false;

    AppVersion currVersion() const { return localData ? localData : streamAssetData; }
    ResouceVersion currResourceVersion() const { return local ? local : streamAsset; }

    void Init();
    /// Reads the local records and repairs them; start-up runs it twice.
    Routine InitLocalVersionData();
    /// The update check; its result is `resRemoteState`, `downLoadDatas` and `totleSize`.
    Routine initRes();
    int64_t checkUpdate() const { return totleSize; }
    /// Files to download were found: the list decides, not the sum of sizes, since a changed
    /// file may be empty and a list may give no sizes at all.
    bool HasDownloads() const { return downLoadDatas && downLoadDatas->Count() > 0; }
    void startUpdateAsset();
    static std::string GetAppVersionName();
    void CheckPackageStateChangeSplitAsset();

    void Update() override;

private:
    Routine ReadAppVersion(std::string path, bool packaged);
    Routine ReadResourceList(std::string path, bool packaged);
    void SweepLeftovers();
    void GetAndFixedAppVersion();
    /// Sets aside every cached copy whose size is not the one its entry gives.
    void SetAsideDamagedCopies();
    void UpdateLocal();
    void RemoveAllCache();
    void CacheLocalVersion();
    void cacheServerAppVersion();
    Routine DownloadVersionData(std::string url);
    Routine DownloadVersionInfo(std::string url);
    void deleteLocalOldRes();
    bool BuildListCommonStart();
    void initLocalRes();
    void initLocalVersionRes();
    void AddDownload(const FileVersion& entry);
    void FinishDownload();
    void OnBulkError();
};

}  // namespace mavo
