#pragma once
// `HttpPreDldFile`: the start-up download list fetched behind the loading screen. Up to ten
// files at once, each checked against the digest in its cache name before it replaces the
// cache file; one retry per file; a pause while the device is offline and a resumption when
// it comes back, which queues again everything that has not arrived. Every entry is counted
// once, and completion comes once, when every entry has arrived.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/routine.h"
#include "update/records/version_records.h"

namespace mavo {

class CacheFileTransfer;

class HttpPreDldFile final : public Behaviour {
public:
    static constexpr int kMaxLoadingCount = 10;
    static constexpr int kTimeoutSeconds = 1000;

    static HttpPreDldFile& instance();

    /// Entries still to start, first first.
    Ref<List<Ref<Record>>> _downLoadList = Make<List<Ref<Record>>>();
    /// Entries whose transfer failed, queued again when the network returns.
    Ref<List<Ref<Record>>> _waitingLoadList = Make<List<Ref<Record>>>();
    int _loadingCount = 0;
    int _maxLoadingCount = kMaxLoadingCount;
    int64_t _baseLoadSize = 0;
    bool _isStopLoading = false;
    int64_t maxLoadSize = 0;

    /// Starts the list; `desFileDir` is unused (files go to the download cache).
    void Load(const List<Ref<Record>>& downLoadDatas, const std::string& desFileDir, int64_t totleSize,
              std::function<void()> callBack, std::function<void()> errorCallBack);
    float downloadProgress() const;
    int64_t currDownloadSize() const;
    /// False while a transfer in progress writes the same cache file.
    bool NeedLoad(const FileVersion& entry) const;
    /// Entries that have arrived.
    int ArrivedCount() const { return static_cast<int>(arrived_.size()); }

    void Update() override;

private:
    Routine Transfer(Ref<Record> entry, bool tryAgin, uint64_t run);
    void OnLoadDownDone(const FileVersion& entry, const std::string& error);
    void Recover();
    void CheckComplete();

    std::function<void()> _completeCallBack, _errorCallBack;
    std::map<Record*, Ref<CacheFileTransfer>> mavoWebList;
    std::set<Record*> arrived_;
    std::set<Record*> pending_;  // every entry of the list that has not arrived
    std::vector<Ref<Record>> order_;
    uint64_t run_ = 0;           // a recovery ends the transfers of the run before it
    bool completed_ = false;
    static inline Handle<HttpPreDldFile> instance_;
};

}  // namespace mavo
