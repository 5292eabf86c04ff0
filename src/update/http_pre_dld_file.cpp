/*
 * Fetches a fixed list of entries with several transfers at once and reports when the last has
 * arrived. `Load` resets the state and enables the component; `Update` then starts a `Transfer`
 * routine per free slot, and each success passes through `OnLoadDownDone` to `CheckComplete`. A
 * failed entry stays in `pending_`, which holds completion back until the entry arrives, if need
 * be after `Recover` has rebuilt the list. Routines carry the run number they started under and
 * stop when `run_` has moved on, so leftovers of an earlier run do not touch the new run's
 * counters.
 */
#include "update/http_pre_dld_file.h"

#include <cmath>
#include <random>

#include <fmt/format.h>

#include "core/game_vars.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "update/asset_version.h"
#include "update/cache_file_transfer.h"
#include "update/loading_ui.h"
#include "update/update_asset_help.h"

namespace mavo {

namespace {

int RetryQuery() {
    static std::mt19937 engine(std::random_device{}());
    // Gives 0 to 99999. The added query makes the second address differ from the first, so an HTTP
    // cache does not answer it with the copy it stored for the first.
    return static_cast<int>(std::uniform_real_distribution<double>(0, 1)(engine) * 100000);
}

}  // namespace

HttpPreDldFile& HttpPreDldFile::instance() {
    if (HttpPreDldFile* live = instance_.Get()) return *live;
    HttpPreDldFile& created = GameVars::getCommonObj().AddComponent<HttpPreDldFile>();
    created.SetEnabled(false);  // until `Load`
    instance_ = &created;
    return created;
}

void HttpPreDldFile::Load(const List<Ref<Record>>& downLoadDatas, const std::string& desFileDir, int64_t totleSize,
                          std::function<void()> callBack, std::function<void()> errorCallBack) {
    (void)desFileDir;  // files always go to the download cache
    _downLoadList = Make<List<Ref<Record>>>(downLoadDatas.items);
    _waitingLoadList = Make<List<Ref<Record>>>();
    _completeCallBack = std::move(callBack);
    _errorCallBack = std::move(errorCallBack);
    maxLoadSize = totleSize;
    _loadingCount = 0;
    _baseLoadSize = 0;
    arrived_.clear();
    pending_.clear();
    // These references keep the records alive for the raw pointers in `pending_` and `arrived_`,
    // and hold the order in which `Recover` queues again.
    order_ = downLoadDatas.items;
    for (const Ref<Record>& entry : downLoadDatas) pending_.insert(entry.Get());
    completed_ = false;
    ++run_;
    if (!enabled()) SetEnabled(true);
}

int64_t HttpPreDldFile::currDownloadSize() const {
    int64_t running = 0;
    for (const auto& [entry, transfer] : mavoWebList) {
        // A transfer at 0.5 of a 1001-byte entry counts 500. With 3000 bytes already in
        // `_baseLoadSize` the sum is 3500, which is 0.35 of a `maxLoadSize` of 10000.
        running += static_cast<int64_t>(std::floor(transfer->Progress() * static_cast<float>(FileVersion(Ref<Record>(entry)).size())));
    }
    return running + _baseLoadSize;
}

float HttpPreDldFile::downloadProgress() const {
    if (maxLoadSize <= 0) return 0;
    return static_cast<float>(static_cast<double>(currDownloadSize()) / static_cast<double>(maxLoadSize));
}

bool HttpPreDldFile::NeedLoad(const FileVersion& entry) const {
    for (const auto& [other, transfer] : mavoWebList) {
        if (transfer->Name().Text() == entry.fileMD5Name()) return false;
    }
    return true;
}

void HttpPreDldFile::Update() {
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        Log::Info("HttpPreDldFile isStopLoading {0}", _isStopLoading);
        _isStopLoading = true;
        return;
    }
    if (_isStopLoading) {
        // The first frame back online only recovers; new transfers start from the next frame.
        Recover();
        _isStopLoading = false;
        return;
    }
    while (_loadingCount < _maxLoadingCount && _downLoadList->Count() > 0) {
        ++_loadingCount;
        Ref<Record> entry = (*_downLoadList)[0];
        _downLoadList->RemoveAt(0);
        StartRoutine(Transfer(entry, false, run_));
    }
}

Routine HttpPreDldFile::Transfer(Ref<Record> record, bool tryAgin, uint64_t run) {
    FileVersion entry(record);
    while (!NeedLoad(entry)) co_await NextFrame();
    // The wait above can span a recovery that has queued this entry again; going on would fetch it
    // twice.
    if (run != run_) co_return;
    std::optional<CacheName> name = CacheName::Check(entry.fileMD5Name());
    if (!name) {
        OnLoadDownDone(entry, "the cache name \"" + entry.fileMD5Name() + "\" is not a plain file name");
        co_return;
    }
    std::string address = fmt::format("{0}/ver/{1}/{2}", HttpHelp::rootUrl, entry.version(), name->Text());
    if (tryAgin) address += fmt::format("?ver={}", RetryQuery());
    Ref<CacheFileTransfer> transfer = Make<CacheFileTransfer>(*name, address, GameVars::localCacheAssetPath, kTimeoutSeconds);
    mavoWebList[record.Get()] = transfer;
    co_await transfer->Run();
    // A recovery in the meantime has queued the entry again and dropped this transfer.
    if (run != run_) co_return;
    // Has to happen before the retry below, whose `NeedLoad` would otherwise find this very
    // transfer under the same cache name and wait without end. It also keeps the running bytes
    // from being counted on top of `_baseLoadSize`.
    mavoWebList.erase(record.Get());

    if (transfer->Succeeded()) {
        const char* what = transfer->Result() == CacheFileTransfer::Outcome::AlreadyPresent ? "Already Dowload File {0} to {1}"
                                                                                           : "Write Server File {0} to {1}";
        Log::Info(fmt::runtime(what), entry.fileName(), transfer->Target().string());
        AssetVersion::instance().UpdateLocalMD5(entry.fileName());
        OnLoadDownDone(entry, "");
        co_return;
    }
    // Whatever did not arrive is queued again when the network comes back.
    if (!_waitingLoadList->Contains(record)) _waitingLoadList->Add(record);
    // A digest mismatch is reported without a second try. A failed second try is reported here
    // too, which keeps the nesting at two levels.
    if (transfer->Error() == CacheFileTransfer::kDigestMismatch || tryAgin) {
        OnLoadDownDone(entry, transfer->Error());
        co_return;
    }
    co_await Transfer(record, true, run);
}

void HttpPreDldFile::OnLoadDownDone(const FileVersion& entry, const std::string& error) {
    if (!error.empty()) {
        Log::Error("HttpPreDldFile {} : {}", entry.fileName(), error);
        if (_errorCallBack) _errorCallBack();
        return;
    }
    --_loadingCount;
    // An entry counts once, however often it was queued.
    if (arrived_.insert(&entry.record()).second) _baseLoadSize += entry.size();
    pending_.erase(&entry.record());
    _waitingLoadList->Remove(entry.ref());
    AssetVersion::instance().UpdateLocalMD5(entry.fileName());
    CheckComplete();
}

void HttpPreDldFile::CheckComplete() {
    if (completed_ || !pending_.empty() || _downLoadList->Count() > 0) return;
    completed_ = true;
    // Disabling comes before the callback, so a callback that calls `Load` for another list leaves
    // the component enabled.
    SetEnabled(false);
    if (_completeCallBack) _completeCallBack();
}

void HttpPreDldFile::Recover() {
    Log::Info("HttpPreDldFile recover, waiting {}", _waitingLoadList->Count());
    // Everything that has not arrived goes back on the list, in list order: failed entries,
    // entries whose digest did not match and transfers cut off now.
    for (auto& [entry, transfer] : mavoWebList) transfer->Abort();
    _downLoadList->Clear();
    // With A, B, C, D in `order_`, A arrived, B running, C failed and D not started, the new list
    // is B, C, D.
    for (const Ref<Record>& entry : order_) {
        if (pending_.contains(entry.Get())) _downLoadList->Add(entry);
    }
    mavoWebList.clear();
    _waitingLoadList->Clear();
    _loadingCount = 0;
    ++run_;
    if (UpdateAssetHelp* controller = GameVars::updateAssetHelp.Get()) {
        if (LoadingUI* screen = controller->loadingUI.Get()) screen->CloseLoadingTipUI();
    }
}

}  // namespace mavo
