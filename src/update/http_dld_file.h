#pragma once
// `HttpDldFile`: files fetched on demand during play, in split-asset mode. The loader, the
// background download and the scripts hand it item names; it downloads up to four files at
// once into the cache (checked against the digest in their cache names), marks their
// entries current and saves the version table at most every 15 seconds. A failed file is
// retried once; a second failure is announced to the host and the scripts.

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/routine.h"
#include "update/records/version_records.h"

namespace mavo {

class CacheFileTransfer;

class HttpDldFile final : public Behaviour {
public:
    static constexpr int CACHE_SIZE = 262144;
    static constexpr float VersionSaveInterval = 15.0f;
    static constexpr int kTimeoutSeconds = 1000;
    static constexpr const char* HTTP_DOWNLOAD_FILE_FAILED = "HTTP_DOWNLOAD_FILE_FAILED";

    struct DownloadInfo final : public Object {
        std::string url;  // the item name
        FileVersion fileInfo;
        std::function<void(const std::string&)> completeLoad;
        std::function<void(const std::string&, const std::string&)> iOErrorLoad;
        int tryTimes = 0;
        std::string errorString;
    };

    static HttpDldFile& instance();
    static HttpDldFile* existing();

    std::vector<Ref<DownloadInfo>> mWaitDownloadInfos;
    std::vector<Ref<DownloadInfo>> mDownloadingInfos;
    int _loadingCount = 0;
    int _maxLoadingCount = 4;
    float currentPercent = 0;
    bool isInvalid = false;
    double lastSaveTime = -1e9;

    /// Queues the item; an item the version table does not know fails at once (the error
    /// callback, a warning) and is never queued.
    void Load(const std::string& url, std::function<void(const std::string&)> completeLoad,
              std::function<void(const std::string&, const std::string&)> iOErrorLoad);
    bool HasWaitWrite() const { return !mWaitDownloadInfos.empty(); }
    float GetProgressByUrl(const std::string& url) const;
    void Download() {}
    /// Puts the downloads in progress back at the end of the waiting list.
    void Recover();

    void OnCreate() override;
    void Update() override;

private:
    Routine Transfer(Ref<DownloadInfo> info);
    void CompleteCurrent(const Ref<DownloadInfo>& info);

    std::map<DownloadInfo*, Ref<CacheFileTransfer>> mavoWebList;
    std::minstd_rand random;
    static inline Handle<HttpDldFile> instance_;
};

}  // namespace mavo
