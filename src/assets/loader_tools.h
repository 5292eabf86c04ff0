#pragma once
// `LoaderTools`: the resource loader. Callers hand it requests (`LoadDataItem`); it begins
// them in priority order while a transfer slot is free, runs at most `maxConnect` transfers
// at a time, shares one transfer between every request that waits for the same item,
// caches each result under its lower-cased name and tells each request once when all of
// its items are done: `fnComplete` when none failed, `fnLoadError` with the failed names
// otherwise, never both. Main thread only; callbacks may re-enter the loader.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets/asset_key.h"
#include "assets/asset_reference.h"
#include "assets/base_loader.h"
#include "assets/load_data_item.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/collections.h"

namespace mavo {

class TypeInfo;

/// A transfer kind: how `dic_loader` makes a transfer for an extension.
struct LoaderKind {
    std::string name;
    std::function<Ref<BaseLoader>()> create;

    template <class T>
    static LoaderKind Of(std::string name) {
        return {std::move(name), [] { return Ref<BaseLoader>(Make<T>()); }};
    }
    /// A kind declared to the type tables (a class derived from `BaseLoader`).
    static LoaderKind FromType(const TypeInfo& type);
};

/// The loader's cache: item values by lower-cased name, in insertion order.
class LoaderCache final : public Object {
public:
    AssetReference* Find(const AssetKey& key) const;
    bool Contains(const AssetKey& key) const { return table_->Contains(key.str()); }
    /// Exactly as spelled: the keys are lower case, so a mixed-case name is never found.
    bool ContainsVerbatim(const std::string& name) const { return table_->Contains(name); }
    void Set(const AssetKey& key, Ref<AssetReference> entry);
    bool Remove(const AssetKey& key) { return table_->Remove(key.str()); }
    std::vector<AssetKey> Keys() const;
    int Count() const { return table_->Count(); }
    /// The table itself, as scripts see it.
    const Ref<Map<std::string, Ref<AssetReference>>>& Table() const { return table_; }

private:
    Ref<Map<std::string, Ref<AssetReference>>> table_ = Make<Map<std::string, Ref<AssetReference>>>();
};

class LoaderTools : public Behaviour {
public:
    using OnLoadToolsHandle = Callback<void(const std::string&)>;

    LoaderTools();
    ~LoaderTools() override;

    /// Called with the item name (as given) after every successful transfer, before caching.
    static inline OnLoadToolsHandle onLoadToolsHandle;
    static inline std::string nameKey = "GameVars_common";

    std::unordered_set<std::string> keepMemBundle;
    /// Requests not begun yet, by priority, highest first; equal priorities in arrival order.
    class RequestQueue {
    public:
        void Push(Ref<LoadDataItem> item);
        Ref<LoadDataItem> PopFirst();
        bool Remove(const LoadDataItem* item);
        bool empty() const { return count_ == 0; }
        size_t size() const { return count_; }
        void clear();

    private:
        std::map<int, std::deque<Ref<LoadDataItem>>, std::greater<int>> levels_;
        size_t count_ = 0;
    };
    RequestQueue queue_LoadDataItem;
    Ref<LoaderCache> data = Make<LoaderCache>();
    std::unordered_map<std::string, LoaderKind> dic_loader;
    int maxConnect = 4;
    int curConnect = 0;
    std::unordered_map<BaseLoader*, std::string> now_dicLoaders;
    std::unordered_map<AssetKey, Ref<BaseLoader>> now_dicUrls;
    std::vector<Ref<LoadDataItem>> now_loadItems;
    std::vector<Ref<BaseLoader>> loaderArr;
    float curPer = 0;
    std::string BaseUrl;
    bool isPauseLoad = false;
    Ref<LoadDataItem> nowLoadData;
    bool isTotalPro = false;

    // Requests.
    Ref<LoadDataItem> Load(const std::string& url, LoadDataItem::CompleteFn fnComplete = {},
                           LoadDataItem::LoadingFn fnLoading = {}, LoadDataItem::StartFn fnStartLoad = {},
                           LoadDataItem::ErrorFn fnLoadError = {}, int priority = 0, int maxTry = 0,
                           bool isManuallyGC = false);
    Ref<LoadDataItem> Load(const std::vector<std::string>& urlArr, LoadDataItem::CompleteFn fnComplete = {},
                           LoadDataItem::LoadingFn fnLoading = {}, LoadDataItem::StartFn fnStartLoad = {},
                           LoadDataItem::ErrorFn fnLoadError = {}, int priority = 0, int maxTry = 0,
                           bool isManuallyDestroy = false);
    void LoadItem(Ref<LoadDataItem> item);
    /// Removes a request that is still queued; false when it is not queued.
    bool StopLoad(LoadDataItem* item);
    void PauseLoad(bool value);

    // Queries.
    Object* GetData_Obj(const std::string& url) const;
    template <class T>
    T* GetData_Obj(const std::string& url) const {
        return dynamic_cast<T*>(GetData_Obj(url));
    }
    bool IsLoadedData(const std::string& url) const;
    bool IsLoadedUrls(const std::vector<std::string>& urls) const;
    bool IsLoadedData_Fast(const std::string& url) const;
    std::vector<std::string> GetLoadedAllUrls() const;
    /// The lower-cased names of every request in flight, cached ones included.
    std::unordered_set<std::string> GetNowLoadUrls() const;
    bool isFull() const { return curConnect >= maxConnect; }
    float progress() const { return curPer; }
    std::string ConvertUrl(const std::string& url) const;
    void printLog(const std::string& text, bool isError) const;

    // Release.
    bool DisposeData(const std::string& url, bool unLoadAllLoadObjects);
    bool SafeClearData(const std::string& url, bool unLoadAllLoadObjects);
    void DisposeAllData(bool unLoadAllLoadObjects);
    void AddKeepMemBundleName(const std::string& bundle);
    void RemoveKeepMemBundleName(const std::string& bundle);

    // Set-up.
    /// The loader component on the persistent hidden object `nameKey`, made when missing.
    static LoaderTools& CreateLoader(const TypeInfo* type);
    template <class T>
    static T& CreateLoader() {
        SceneObject& holder = LoaderObject();
        if (T* present = holder.GetComponent<T>()) return *present;
        return holder.AddComponent<T>();
    }
    /// The persistent hidden object `nameKey`, found or made.
    static SceneObject& LoaderObject();
    void AddLoaders(const LoaderKind& kind, const std::vector<std::string>& extensions);
    /// The lower-cased rest of the name from its first "." on, or empty.
    static std::string GetFileExtension(const std::string& url);

    void Update() override;
    /// Turns per-frame progress off when no request in flight reports progress.
    void StopTotalTimer();

protected:
    virtual void InitLoader();
    void NewLoad();
    void BeginLoad();
    void RunLoad();
    /// Starts the next waiting transfer; false when nothing was started.
    virtual bool LoadNext();
    virtual std::string GetFullUrl(const std::string& rootUrl, const std::string& name);
    /// Starts a transfer taken off `loaderArr` with its full URL.
    void StartTransfer(BaseLoader& transfer, const std::string& name);
    virtual void CompleteEvent(BaseLoader& transfer, const EventLoaderArgs& args);
    void IOErrorEvent(BaseLoader& transfer, const EventLoaderArgs& args);
    /// Before a transfer's end is taken (`failed` or completed): true when the loader set
    /// what it read aside and started the item again instead. None here.
    virtual bool RetryInstead(BaseLoader& transfer, bool failed);
    /// Starts the item of a finished transfer again with a new transfer, first in line.
    void Restart(BaseLoader& transfer);
    void CompleteLoad(const Ref<LoadDataItem>& item);
    void UpdateItemProcess(LoadDataItem& item);
    /// The progress of one live transfer, 0..1.
    virtual float TransferProgress(const AssetKey& key, BaseLoader& transfer);
    void TotalTimerEvent();

private:
    Ref<LoadDataItem> Enqueue(std::vector<std::string> urlArr, LoadDataItem::CompleteFn fnComplete,
                              LoadDataItem::LoadingFn fnLoading, LoadDataItem::StartFn fnStartLoad,
                              LoadDataItem::ErrorFn fnLoadError, int priority, int maxTry, bool isManuallyDestroy);
    Ref<BaseLoader> CreateTransfer(const std::string& name, int maxTry);
    /// Drops a finished transfer; returns the name it was created for.
    std::string DropTransfer(BaseLoader& transfer);
    const LoaderKind& KindFor(const std::string& url) const;

    LoaderKind universal_;
    std::string beginError_;  // an empty name met while beginning requests
};

}  // namespace mavo
