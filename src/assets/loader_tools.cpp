/*
 * Takes requests from a priority queue, turns their names into transfers and stores the results in
 * a cache that later requests consult first. `LoadItem` leads through `NewLoad` and `BeginLoad` to
 * `RunLoad`, which starts transfers while `curConnect` is below `maxConnect`; their events come
 * back to `CompleteEvent` and `IOErrorEvent`. These count down `nowCount` of the waiting requests,
 * and at 0 `CompleteLoad` calls back and begins the next ones. `now_dicUrls` and `now_dicLoaders`
 * describe the same live transfers, by key and by pointer, and must change together.
 */
#include "assets/loader_tools.h"

#include <algorithm>

#include "assets/asset_bundle_encrypt.h"
#include "assets/asset_container.h"
#include "assets/assets_manager.h"
#include "core/log_enable_vars.h"
#include "platform/engine/scene.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/runtime/type_info.h"

namespace mavo {

namespace {

constexpr const char* kEmptyName = "加载路径为空";

/// Runs one caller's callback; what it throws is logged and stops nothing else, so one
/// failing handler cannot lose transfer slots or other requests.
template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + ": " + e.what());
    }
}

}  // namespace

// ---- the cache -----------------------------------------------------------------------------

AssetReference* LoaderCache::Find(const AssetKey& key) const {
    // The result is a borrowed pointer into the table, null for an unknown key; it must not be
    // kept across a change of that entry.
    const Ref<AssetReference>* entry = table_->Find(key.str());
    return entry ? entry->Get() : nullptr;
}

void LoaderCache::Set(const AssetKey& key, Ref<AssetReference> entry) { table_->Set(key.str(), std::move(entry)); }

// Returns a copy of the keys, which lets `DisposeAllData` remove entries while it walks the list.
std::vector<AssetKey> LoaderCache::Keys() const {
    std::vector<AssetKey> keys;
    keys.reserve(table_->Keys().size());
    for (const std::string& name : table_->Keys()) keys.emplace_back(name);
    return keys;
}

LoaderKind LoaderKind::FromType(const TypeInfo& type) {
    // The creator keeps this pointer, so the type description must outlive the kind.
    const TypeInfo* info = &type;
    return {type.FullName(), [info]() -> Ref<BaseLoader> {
                Ref<Object> made = info->Create();
                auto* transfer = dynamic_cast<BaseLoader*>(made.Get());
                // Whether the type really is a transfer is found out when one is made, not when
                // the kind is registered. `BeginLoad` catches this error and fails the one item.
                if (!transfer) throw ArgumentError(info->FullName() + " is not a transfer kind");
                return Ref<BaseLoader>(transfer);
            }};
}

// ---- set-up --------------------------------------------------------------------------------

LoaderTools::LoaderTools() : universal_(LoaderKind::Of<UniversalLoader>("UniversalLoader")) { InitLoader(); }

LoaderTools::~LoaderTools() = default;

void LoaderTools::InitLoader() {
    dic_loader[".bundle.mavo3d"] = LoaderKind::Of<AssetContainerLoader>("AssetContainerLoader");
    dic_loader[".mavo3d"] = LoaderKind::Of<AssetBundleLoader>("AssetBundleLoader");
}

SceneObject& LoaderTools::LoaderObject() {
    // The holder is found by name, so repeated calls share one object. It is marked to survive
    // scene changes, because the loader and its running transfers live on it.
    if (SceneObject* found = SceneObject::Find(nameKey)) return *found;
    Ref<SceneObject> made = SceneObject::Create(nameKey);
    SceneManager::DontDestroyOnLoad(*made);
    made->hideFlags = HideFlags::NotEditable;
    return *made;
}

LoaderTools& LoaderTools::CreateLoader(const TypeInfo* type) {
    if (!type) return CreateLoader<LoaderTools>();
    SceneObject& holder = LoaderObject();
    Component* present = holder.GetComponent(*type);
    // A loader of this type that is already on the holder is reused, with its cache and queue.
    if (!present) present = &holder.AddComponent(*type);
    auto* loader = dynamic_cast<LoaderTools*>(present);
    if (!loader) throw ArgumentError(type->FullName() + " is not a loader");
    return *loader;
}

void LoaderTools::AddLoaders(const LoaderKind& kind, const std::vector<std::string>& extensions) {
    // Stored in lower case because `GetFileExtension` returns lower case. A later registration for
    // the same extension replaces the earlier one.
    for (const std::string& extension : extensions) dic_loader[text::ToLower(extension)] = kind;
}

std::string LoaderTools::GetFileExtension(const std::string& url) {
    // The extension starts at the first dot, so "ui/Shop.Bundle.mavo3d" gives ".bundle.mavo3d" and
    // reaches the container kind rather than the plain ".mavo3d" one.
    size_t dot = url.find('.');
    return dot == std::string::npos ? std::string() : text::ToLower(std::string_view(url).substr(dot));
}

const LoaderKind& LoaderTools::KindFor(const std::string& url) const {
    auto it = dic_loader.find(GetFileExtension(url));
    return it == dic_loader.end() ? universal_ : it->second;
}

// ---- requests ------------------------------------------------------------------------------

void LoaderTools::RequestQueue::Push(Ref<LoadDataItem> item) {
    int priority = item->priority;
    levels_[priority].push_back(std::move(item));
    ++count_;
}

// The queue must not be empty. The order of `levels_` decides which priority is served first;
// within a level the oldest request comes first.
Ref<LoadDataItem> LoaderTools::RequestQueue::PopFirst() {
    auto level = levels_.begin();
    Ref<LoadDataItem> item = std::move(level->second.front());
    level->second.pop_front();
    // Empty levels are erased, here and in `Remove`, so the first level has a request whenever the
    // queue is not empty.
    if (level->second.empty()) levels_.erase(level);
    --count_;
    return item;
}

bool LoaderTools::RequestQueue::Remove(const LoadDataItem* item) {
    for (auto level = levels_.begin(); level != levels_.end(); ++level) {
        auto& items = level->second;
        auto found = std::find_if(items.begin(), items.end(), [item](const Ref<LoadDataItem>& queued) {
            return queued.Get() == item;
        });
        if (found == items.end()) continue;
        items.erase(found);
        if (items.empty()) levels_.erase(level);
        --count_;
        return true;
    }
    return false;
}

void LoaderTools::RequestQueue::clear() {
    levels_.clear();
    count_ = 0;
}

Ref<LoadDataItem> LoaderTools::Load(const std::string& url, LoadDataItem::CompleteFn fnComplete,
                                    LoadDataItem::LoadingFn fnLoading, LoadDataItem::StartFn fnStartLoad,
                                    LoadDataItem::ErrorFn fnLoadError, int priority, int maxTry, bool isManuallyGC) {
    return Enqueue(std::vector<std::string>{url}, std::move(fnComplete), std::move(fnLoading),
                   std::move(fnStartLoad), std::move(fnLoadError), priority, maxTry, isManuallyGC);
}

Ref<LoadDataItem> LoaderTools::Load(const std::vector<std::string>& urlArr, LoadDataItem::CompleteFn fnComplete,
                                    LoadDataItem::LoadingFn fnLoading, LoadDataItem::StartFn fnStartLoad,
                                    LoadDataItem::ErrorFn fnLoadError, int priority, int maxTry,
                                    bool isManuallyDestroy) {
    return Enqueue(urlArr, std::move(fnComplete), std::move(fnLoading), std::move(fnStartLoad),
                   std::move(fnLoadError), priority, maxTry, isManuallyDestroy);
}

// The names move into the request: a queue of thousands of requests copies none of them.
Ref<LoadDataItem> LoaderTools::Enqueue(std::vector<std::string> urlArr, LoadDataItem::CompleteFn fnComplete,
                                       LoadDataItem::LoadingFn fnLoading, LoadDataItem::StartFn fnStartLoad,
                                       LoadDataItem::ErrorFn fnLoadError, int priority, int maxTry,
                                       bool isManuallyDestroy) {
    // Must come before the names are moved into the request, which leaves `urlArr` without them.
    if (isManuallyDestroy) AssetsManager::AddManuallyDestroyUrls(urlArr);
    Ref<LoadDataItem> item = Make<LoadDataItem>();
    item->urlArr = std::move(urlArr);
    item->fnComplete = std::move(fnComplete);
    item->fnLoading = std::move(fnLoading);
    item->fnStartLoad = std::move(fnStartLoad);
    item->fnLoadError = std::move(fnLoadError);
    item->priority = priority;
    item->maxTry = maxTry;
    LoadItem(item);
    return item;
}

void LoaderTools::LoadItem(Ref<LoadDataItem> item) {
    if (!item) throw ArgumentError("LoadItem: no request");
    queue_LoadDataItem.Push(std::move(item));
    NewLoad();
    // The caller that began a request with an empty name hears of it, once the loader's
    // own state is whole again.
    if (!beginError_.empty()) throw ArgumentError(std::exchange(beginError_, {}));
}

// Reaches only requests that are still queued; for one already begun it returns false and changes
// nothing.
bool LoaderTools::StopLoad(LoadDataItem* item) { return queue_LoadDataItem.Remove(item); }

void LoaderTools::PauseLoad(bool value) {
    isPauseLoad = value;
    // Does nothing while paused; on resuming it begins the requests that piled up. Transfers of
    // requests already begun go on during a pause.
    NewLoad();
}

void LoaderTools::NewLoad() {
    while (!isPauseLoad && curConnect < maxConnect && !queue_LoadDataItem.empty()) BeginLoad();
}

void LoaderTools::BeginLoad() {
    Ref<LoadDataItem> item = queue_LoadDataItem.PopFirst();
    // Entered before any transfer can start, because the event handlers find the waiting requests
    // through this list.
    now_loadItems.push_back(item);
    // Starts from the full number of names and is lowered for each one that needs no waiting. What
    // remains is the number of transfer results still to come.
    item->nowCount = static_cast<int>(item->urlArr.size());
    item->dicUrl.clear();
    std::unordered_set<std::string> counted;
    for (const std::string& name : item->urlArr) {
        if (name.empty()) {
            // Counted as a failed item, so that the request still finishes through its
            // error callback; the error itself goes to whoever began the request.
            Log::Error(kEmptyName);
            beginError_ = kEmptyName;
            item->hasLoadError = true;
            if (!item->loadFailureUrls) item->loadFailureUrls = Make<List<std::string>>();
            item->loadFailureUrls->Add(name);
            --item->nowCount;
            continue;
        }
        AssetKey key(name);
        // A name already cached or repeated in the request is not waited for. With "b" cached, the
        // names "a", "A" and "b" take the count from 3 to 1, since "a" and "A" share one key.
        if (data->Contains(key) || counted.contains(key.str())) {
            --item->nowCount;
            continue;
        }
        item->dicUrl.insert(key.str());
        counted.insert(key.str());
        auto live = now_dicUrls.find(key);
        // Another request already has a transfer for this name, so this one joins it and no second
        // transfer is made. If it has not started yet it moves to the end of the waiting line; a
        // running one is not in `loaderArr` and stays as it is.
        if (live != now_dicUrls.end()) {
            auto waiting = std::find(loaderArr.begin(), loaderArr.end(), live->second);
            if (waiting != loaderArr.end()) {
                Ref<BaseLoader> transfer = *waiting;
                loaderArr.erase(waiting);
                loaderArr.push_back(std::move(transfer));
            }
            continue;
        }
        Ref<BaseLoader> transfer;
        try {
            transfer = CreateTransfer(name, item->maxTry);
        } catch (const std::exception& e) {
            // A kind that cannot make a transfer fails the item, not the whole request.
            Log::Error("载入失败~~~~~" + name + "  [" + e.what() + "]");
            // No transfer will report for this name here, so it must leave `dicUrl`; otherwise a
            // later transfer of the same name would lower `nowCount` a second time. It stays in
            // `counted`, so a repeat in the list is not tried again.
            item->dicUrl.erase(key.str());
            item->hasLoadError = true;
            if (!item->loadFailureUrls) item->loadFailureUrls = Make<List<std::string>>();
            item->loadFailureUrls->Add(name);
            --item->nowCount;
            continue;
        }
        now_dicUrls.emplace(key, transfer);
        now_dicLoaders.emplace(transfer.Get(), name);
        loaderArr.push_back(std::move(transfer));
    }
    // Fixed from here on as the base for progress: the names that really had to be waited for, not
    // the length of the list.
    item->curloadCount = item->nowCount;
    if (item->fnStartLoad) {
        curPer = 0;
        // Set before the call, since a callback shared by several requests tells them apart
        // through `nowLoadData`.
        nowLoadData = item;
        Guarded("fnStartLoad", [&] { item->fnStartLoad(); });
    }
    if (item->nowCount != 0) {
        if (item->fnLoading) isTotalPro = true;
        RunLoad();
    } else {
        // Nothing to wait for, as with an empty list or names that were all cached, so the request
        // finishes before `BeginLoad` returns.
        CompleteLoad(item);
    }
}

Ref<BaseLoader> LoaderTools::CreateTransfer(const std::string& name, int maxTry) {
    Ref<BaseLoader> transfer = KindFor(name).create();
    // The transfer runs its routines on this component, so it needs the owner before `Load` is
    // called.
    transfer->behaviour = Handle<Component>(this);
    transfer->maxTry = maxTry;
    transfer->OnCompleteEvent.Add(this, &LoaderTools::CompleteEvent);
    transfer->OnIOErrorEvent.Add(this, &LoaderTools::IOErrorEvent);
    return transfer;
}

void LoaderTools::RunLoad() {
    // Written as a loop over a virtual step, so a derived loader can change how one transfer
    // starts while the filling of free slots stays here.
    while (LoadNext()) {
    }
}

bool LoaderTools::LoadNext() {
    if (curConnect >= maxConnect || loaderArr.empty()) return false;
    // The slot is taken before the start, because a transfer may fail during `StartTransfer`, and
    // `DropTransfer` then gives the slot back.
    ++curConnect;
    Ref<BaseLoader> transfer = loaderArr.front();
    loaderArr.erase(loaderArr.begin());
    auto named = now_dicLoaders.find(transfer.Get());
    std::string name = named == now_dicLoaders.end() ? transfer->loadKey : named->second;
    StartTransfer(*transfer, name);
    return true;
}

void LoaderTools::StartTransfer(BaseLoader& transfer, const std::string& name) {
    // An event raised during `Load` can drop the last other reference; this one keeps the transfer
    // alive until the method returns.
    Ref<BaseLoader> keep(&transfer);
    transfer.loadKey = name;
    try {
        transfer.Load(GetFullUrl(BaseUrl, name));
    } catch (const std::exception& e) {
        // A transfer that cannot even start fails like one whose attempts ran out.
        if (now_dicLoaders.contains(&transfer)) IOErrorEvent(transfer, EventLoaderArgs{e.what()});
    }
}

std::string LoaderTools::GetFullUrl(const std::string& rootUrl, const std::string& name) { return rootUrl + name; }

// Ends the bookkeeping of a transfer that holds a slot and gives that slot back. A transfer still
// waiting in `loaderArr` has taken none and must not come here. The name is returned because both
// maps have lost it afterwards.
std::string LoaderTools::DropTransfer(BaseLoader& transfer) {
    auto named = now_dicLoaders.find(&transfer);
    std::string name = named == now_dicLoaders.end() ? transfer.loadKey : named->second;
    transfer.OnCompleteEvent.Remove(this, &LoaderTools::CompleteEvent);
    transfer.OnIOErrorEvent.Remove(this, &LoaderTools::IOErrorEvent);
    transfer.Clear();
    if (named != now_dicLoaders.end()) now_dicLoaders.erase(named);
    AssetKey key(name);
    auto live = now_dicUrls.find(key);
    // The entry is removed only if it still points to this transfer, so a newer one under the same
    // key stays registered.
    if (live != now_dicUrls.end() && live->second.Get() == &transfer) now_dicUrls.erase(live);
    --curConnect;
    return name;
}

bool LoaderTools::RetryInstead(BaseLoader&, bool) { return false; }

// Replaces a transfer by a fresh one with the same name and retry count. The requests keep the
// name in `dicUrl` and their `nowCount` is untouched, so they simply wait for the second result.
void LoaderTools::Restart(BaseLoader& transfer) {
    Ref<BaseLoader> keep(&transfer);
    int maxTry = transfer.maxTry;
    std::string name = DropTransfer(transfer);
    Ref<BaseLoader> again = CreateTransfer(name, maxTry);
    now_dicUrls[AssetKey(name)] = again;
    now_dicLoaders.emplace(again.Get(), name);
    // Goes to the front, so a restarted item does not wait again behind transfers that have not
    // started.
    loaderArr.insert(loaderArr.begin(), std::move(again));
    RunLoad();
}

void LoaderTools::CompleteEvent(BaseLoader& transfer, const EventLoaderArgs&) {
    Ref<BaseLoader> keep(&transfer);
    // A transfer that was dropped or replaced has no entry, so a late event from it is ignored.
    if (!now_dicLoaders.contains(&transfer)) return;
    // Asked before anything is cached or counted, because a restart must leave the requests as if
    // no result had come.
    if (RetryInstead(transfer, false)) return;
    std::string name = now_dicLoaders.at(&transfer);
    AssetKey key(name);
    if (onLoadToolsHandle) Guarded("onLoadToolsHandle", [&] { onLoadToolsHandle(name); });
    // Cached before the transfer is dropped: `DropTransfer` clears it, and the code called from
    // here on must find the name in the cache instead of starting another transfer.
    data->Set(key, AssetReference::Create(transfer.data));
    DropTransfer(transfer);
    // A copy, because `CompleteLoad` removes requests from `now_loadItems` and may begin new ones.
    // Requests begun from here on find the result in the cache and must not be counted down for
    // it.
    std::vector<Ref<LoadDataItem>> snapshot = now_loadItems;
    RunLoad();
    for (const Ref<LoadDataItem>& item : snapshot) {
        // A request that finished in the meantime has an empty `dicUrl` and is passed over here.
        if (!item->dicUrl.contains(key.str())) continue;
        if (--item->nowCount == 0) CompleteLoad(item);
    }
}

void LoaderTools::IOErrorEvent(BaseLoader& transfer, const EventLoaderArgs& args) {
    Ref<BaseLoader> keep(&transfer);
    if (!now_dicLoaders.contains(&transfer)) return;
    if (RetryInstead(transfer, true)) return;
    std::string name = DropTransfer(transfer);
    AssetKey key(name);
    Log::Error("载入失败~~~~~" + name + "  [" + args.eventData + "]");
    // The copy leaves out requests begun by the callbacks below; they get a new transfer for this
    // name and must not inherit the failure.
    std::vector<Ref<LoadDataItem>> snapshot = now_loadItems;
    RunLoad();
    for (const Ref<LoadDataItem>& item : snapshot) {
        if (!item->dicUrl.contains(key.str())) continue;
        // One failed name marks the request but does not end it; the other names are still waited
        // for, and the error callback then gets the complete list.
        item->hasLoadError = true;
        if (!item->loadFailureUrls) item->loadFailureUrls = Make<List<std::string>>();
        item->loadFailureUrls->Add(name);
        if (--item->nowCount == 0) CompleteLoad(item);
    }
}

void LoaderTools::CompleteLoad(const Ref<LoadDataItem>& item) {
    auto at = std::find(now_loadItems.begin(), now_loadItems.end(), item);
    if (at == now_loadItems.end()) return;  // finished already
    // Removed before the callbacks run, so that a nested call for the same request returns above
    // and the callbacks are not repeated.
    now_loadItems.erase(at);
    // Runs after the removal, so the finished request no longer keeps the progress reports going.
    if (isTotalPro) StopTotalTimer();
    UpdateItemProcess(*item);
    // Set again because the progress callback just made may have begun another request and changed
    // it.
    nowLoadData = item;
    if (item->hasLoadError) {
        if (LogEnableVars::enableLoadLog) Log::Warning("队列加载失败,调用fnLoadError------- ");
        if (item->fnLoadError) Guarded("fnLoadError", [&] { item->fnLoadError(item->loadFailureUrls); });
    } else if (item->fnComplete) {
        Guarded("fnComplete", [&] { item->fnComplete(); });
    }
    // Must follow the callbacks, since it empties them along with the names and the failure list.
    item->ClearFinished();
    NewLoad();
}

void LoaderTools::StopTotalTimer() {
    // Reports go on while at least one request in flight has a progress callback; otherwise
    // `Update` is spared the work.
    for (const Ref<LoadDataItem>& item : now_loadItems) {
        if (item->fnLoading) return;
    }
    isTotalPro = false;
}

float LoaderTools::TransferProgress(const AssetKey&, BaseLoader& transfer) { return transfer.progress(); }

void LoaderTools::UpdateItemProcess(LoadDataItem& item) {
    if (!item.fnLoading) return;
    float total = static_cast<float>(item.curloadCount);
    // Finished names count in full, failed ones count nothing, and live transfers add their own
    // share. With 4 names, 2 still open and one of those at 0.5, the result is 2/4 + 0.5/4 =
    // 0.625.
    curPer = total > 0 ? static_cast<float>(item.curloadCount - item.nowCount - item.FailureCount()) / total : 0;
    if (total > 0) {
        for (const std::string& name : item.dicUrl) {
            AssetKey key(name);
            auto live = now_dicUrls.find(key);
            if (live != now_dicUrls.end()) curPer += TransferProgress(key, *live->second) / total;
        }
    }
    // Gives exactly 1 at the end whatever the rounding, and also for a request whose names were
    // all cached, where `total` is 0.
    if (item.nowCount == 0 && item.FailureCount() == 0) curPer = 1;
    nowLoadData = Ref<LoadDataItem>(&item);
    // Copied first, because a callback may start another request and thereby change `curPer`.
    float reported = curPer;
    Guarded("fnLoading", [&] { item.fnLoading(reported); });
}

void LoaderTools::TotalTimerEvent() {
    std::vector<Ref<LoadDataItem>> snapshot = now_loadItems;
    for (const Ref<LoadDataItem>& item : snapshot) {
        // A progress callback can lead to the end of other requests in the copied list, so
        // membership is tested again before each report.
        if (std::find(now_loadItems.begin(), now_loadItems.end(), item) != now_loadItems.end()) {
            UpdateItemProcess(*item);
        }
    }
}

void LoaderTools::Update() {
    if (isTotalPro) TotalTimerEvent();
}

// ---- queries -------------------------------------------------------------------------------

Object* LoaderTools::GetData_Obj(const std::string& url) const {
    AssetReference* entry = data->Find(AssetKey(url));
    // Null when nothing is cached under the name. The pointer is borrowed, and the cache entry
    // stays the owner.
    return entry ? entry->GetData() : nullptr;
}

bool LoaderTools::IsLoadedData(const std::string& url) const { return data->Contains(AssetKey(url)); }

bool LoaderTools::IsLoadedUrls(const std::vector<std::string>& urls) const {
    for (const std::string& url : urls) {
        if (!IsLoadedData(url)) return false;
    }
    // An empty list counts as loaded.
    return true;
}

// Looks the text up as it stands, without building a key, so the caller must pass the form that
// `ConvertUrl` returns.
bool LoaderTools::IsLoadedData_Fast(const std::string& url) const { return data->ContainsVerbatim(url); }

std::vector<std::string> LoaderTools::GetLoadedAllUrls() const { return data->Table()->Keys(); }

// Every name a request in flight asked for, not only those it still waits for: a name that
// was cached when the request began is counted done, and the caller finds it in the cache when
// the request completes, so a collection must leave it there meanwhile.
std::unordered_set<std::string> LoaderTools::GetNowLoadUrls() const {
    std::unordered_set<std::string> names;
    for (const Ref<LoadDataItem>& item : now_loadItems) {
        for (const std::string& url : item->urlArr) {
            if (!url.empty()) names.insert(AssetKey(url).str());
        }
    }
    return names;
}

std::string LoaderTools::ConvertUrl(const std::string& url) const { return AssetKey(url).str(); }

void LoaderTools::printLog(const std::string&, bool) const {}

// ---- release -------------------------------------------------------------------------------

bool LoaderTools::DisposeData(const std::string& url, bool unLoadAllLoadObjects) {
    AssetKey key(url);
    // Kept names are refused before anything is touched, so they also survive `DisposeAllData`.
    if (keepMemBundle.contains(key.str())) return false;
    AssetReference* entry = data->Find(key);
    // This reference keeps the value alive after its cache entry is removed, so that it can still
    // be unloaded or disposed below.
    Ref<Object> value = entry ? Ref<Object>(entry->GetData()) : Ref<Object>();
    data->Remove(key);
    if (auto* bundle = dynamic_cast<AssetBundle*>(value.Get())) {
        bundle->Unload(unLoadAllLoadObjects);
        return true;
    }
    if (auto* disposable = dynamic_cast<IDisposable*>(value.Get())) disposable->Dispose();
    // True if there was a value to release, even if it is of a kind that needs no disposal.
    return static_cast<bool>(value);
}

bool LoaderTools::SafeClearData(const std::string& url, bool unLoadAllLoadObjects) {
    // Refuses while a transfer for the name is live, whether it is waiting, parked or running.
    if (now_dicUrls.contains(AssetKey(url))) return false;
    return DisposeData(url, unLoadAllLoadObjects);
}

void LoaderTools::DisposeAllData(bool unLoadAllLoadObjects) {
    for (const AssetKey& key : data->Keys()) DisposeData(key.str(), unLoadAllLoadObjects);
}

// Stored in key form, because `DisposeData` compares against the key and not against the name as
// written.
void LoaderTools::AddKeepMemBundleName(const std::string& bundle) { keepMemBundle.insert(AssetKey(bundle).str()); }
void LoaderTools::RemoveKeepMemBundleName(const std::string& bundle) { keepMemBundle.erase(AssetKey(bundle).str()); }

}  // namespace mavo
