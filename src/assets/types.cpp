// The loader, its requests, the cache policy and the template pools as the scripts see
// them: the loader classes in the module `LoadUtil`, the others global.

#include "assets/types.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "assets/assets_manager.h"
#include "assets/game_loader.h"
#include "assets/prefab_pool_util.h"
#include "platform/content/prefab.h"
#include "platform/script/types.h"

namespace mavo {

namespace {

// Copies a script's list, so later changes to that list do not reach the callee. A null list
// counts as an empty one.
std::vector<std::string> Texts(const Ref<List<std::string>>& list) {
    return list ? list->items : std::vector<std::string>();
}

// The list is a new object holding its own strings, so a script that edits it changes nothing in
// the loader.
Ref<List<std::string>> TextList(std::vector<std::string> texts) { return Make<List<std::string>>(std::move(texts)); }

/// A count table in name order, so that scripts walking it see the same order every run.
Ref<Map<std::string, int>> CountMap(const std::unordered_map<std::string, int>& counts) {
    // The hash table has no fixed order, hence the detour through a vector. Pairs compare by name
    // first, and as names are unique keys the count never decides: {"b": 1, "a": 2} becomes "a":
    // 2, "b": 1.
    std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end());
    auto map = Make<Map<std::string, int>>();
    for (auto& [name, count] : sorted) map->Set(name, count);
    return map;
}

// Sorted for the same reason as the count tables: a hash set's order may differ between runs and
// must not show in scripts.
std::vector<std::string> SortedNames(const std::unordered_set<std::string>& names) {
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

// The strings here are the names scripts use, so renaming one breaks the scripts that call it,
// while a C++ member can be renamed freely as long as its binding follows. Base loader classes are
// registered ahead of the classes that name them as a base. Lambdas stand where a script's types
// differ from the C++ ones, above all lists and optional arguments.
void RegisterAssetsTypes(Types& types) {
    types.Delegate<void(const std::string&)>("LoadUtil.LoaderTools.OnLoadToolsHandle");

    // `urlArr` and the priority levels have a getter only. Each read of `urlArr` builds a new
    // list, so adding to the result does not add a URL to the request.
    types.Class<LoadDataItem>("LoadUtil.LoadDataItem")
        .Constructor<>()
        .Field("id", &LoadDataItem::id)
        .Field("priority", &LoadDataItem::priority)
        .Field("maxTry", &LoadDataItem::maxTry)
        .Field("nowCount", &LoadDataItem::nowCount)
        .Field("curloadCount", &LoadDataItem::curloadCount)
        .Field("hasLoadError", &LoadDataItem::hasLoadError)
        .Field("loadFailureUrls", &LoadDataItem::loadFailureUrls)
        .Property("urlArr", +[](const LoadDataItem& item) { return TextList(item.urlArr); })
        .StaticProperty("pri_veryLow", +[] { return LoadDataItem::pri_veryLow; })
        .StaticProperty("pri_low", +[] { return LoadDataItem::pri_low; })
        .StaticProperty("pri_normal", +[] { return LoadDataItem::pri_normal; })
        .StaticProperty("pri_hight", +[] { return LoadDataItem::pri_hight; })
        .StaticProperty("pri_veryHight", +[] { return LoadDataItem::pri_veryHight; });

    // The transfer kinds, for scripts to name one to `AddLoaders`.
    types.Class<BaseLoader>("LoadUtil.BaseLoader");
    // The base named here and in the next two lines is what the `IsA` test in "AddLoaders" relies
    // on; a new transfer kind needs the same base to be accepted.
    types.Class<AssetBundleLoader, BaseLoader>("LoadUtil.AssetBundleLoader");
    types.Class<AssetContainerLoader, BaseLoader>("LoadUtil.AssetContainerLoader");
    types.Class<UniversalLoader, BaseLoader>("LoadUtil.UniversalLoader");

    // "Load" is bound twice, for a single URL and for a list. Both give defaults for the seven
    // parameters after the first: four null callbacks, priority 0, `maxTry` 0 and a false flag.
    // The defaults go by position, so a parameter added to a lambda needs its value at the same
    // place in the braces.
    types.Class<LoaderTools, Behaviour>("LoadUtil.LoaderTools")
        .Method(
            "Load",
            +[](LoaderTools& loader, const std::string& url, LoadDataItem::CompleteFn fnComplete,
                LoadDataItem::LoadingFn fnLoading, LoadDataItem::StartFn fnStartLoad, LoadDataItem::ErrorFn fnLoadError,
                int priority, int maxTry, bool isManuallyGC) {
                return loader.Load(url, fnComplete, fnLoading, fnStartLoad, fnLoadError, priority, maxTry,
                                   isManuallyGC);
            },
            {Value(), Value(), Value(), Value(), Value(0), Value(0), Value(false)})
        .Method(
            "Load",
            +[](LoaderTools& loader, Ref<List<std::string>> urls, LoadDataItem::CompleteFn fnComplete,
                LoadDataItem::LoadingFn fnLoading, LoadDataItem::StartFn fnStartLoad, LoadDataItem::ErrorFn fnLoadError,
                int priority, int maxTry, bool isManuallyDestroy) {
                // The request gets its own copy of the URLs, so the script may reuse or empty its
                // list as soon as the call returns. A null list becomes a request for no URLs.
                return loader.Load(Texts(urls), fnComplete, fnLoading, fnStartLoad, fnLoadError, priority, maxTry,
                                   isManuallyDestroy);
            },
            {Value(), Value(), Value(), Value(), Value(0), Value(0), Value(false)})
        .Method(
            "StopLoad", +[](LoaderTools& loader, LoadDataItem* item) { return loader.StopLoad(item); })
        .Method("PauseLoad", &LoaderTools::PauseLoad)
        .Method(
            "GetData_Obj", +[](const LoaderTools& loader, const std::string& url) { return loader.GetData_Obj(url); })
        .Method(
            "GetBytes",
            +[](const LoaderTools& loader, const std::string& url) {
                // The result is null when the lookup yields no byte array. The script then gets
                // empty bytes, which look the same as an item of zero length.
                auto* bytes = loader.GetData_Obj<ByteArray>(url);
                return bytes ? bytes->value : Bytes();
            })
        .Method("IsLoadedData", &LoaderTools::IsLoadedData)
        .Method(
            "IsLoadedUrls",
            +[](const LoaderTools& loader, Ref<List<std::string>> urls) { return loader.IsLoadedUrls(Texts(urls)); })
        .Method("IsLoadedData_Fast", &LoaderTools::IsLoadedData_Fast)
        .Method(
            "GetLoadedAllUrls", +[](const LoaderTools& loader) { return TextList(loader.GetLoadedAllUrls()); })
        .Method(
            "GetNowLoadUrls",
            +[](const LoaderTools& loader) {
                // Kept in a local because both iterators must come from the same container;
                // calling the getter once for `begin` and once for `end` could pair iterators of
                // two different copies. The names are passed on in that container's order, without
                // sorting.
                auto names = loader.GetNowLoadUrls();
                return TextList(std::vector<std::string>(names.begin(), names.end()));
            })
        .Property("isFull", &LoaderTools::isFull)
        .Property("progress", &LoaderTools::progress)
        .Field("maxConnect", &LoaderTools::maxConnect)
        .Field("curConnect", &LoaderTools::curConnect)
        .Field("BaseUrl", &LoaderTools::BaseUrl)
        .Field("isPauseLoad", &LoaderTools::isPauseLoad)
        .Field("nowLoadData", &LoaderTools::nowLoadData)
        .StaticField("nameKey", &LoaderTools::nameKey)
        .StaticField("onLoadToolsHandle", &LoaderTools::onLoadToolsHandle)
        .Method("ConvertUrl", &LoaderTools::ConvertUrl)
        .Method("printLog", &LoaderTools::printLog)
        .Method("DisposeData", &LoaderTools::DisposeData)
        .Method("SafeClearData", &LoaderTools::SafeClearData)
        .Method("DisposeAllData", &LoaderTools::DisposeAllData)
        .Method("AddKeepMemBundleName", &LoaderTools::AddKeepMemBundleName)
        .Method("RemoveKeepMemBundleName", &LoaderTools::RemoveKeepMemBundleName)
        .Method(
            "AddLoaders",
            +[](LoaderTools& loader, const TypeInfo* kind, Ref<List<std::string>> extensions) {
                // Has to come first, since both the test below and its error message dereference
                // `kind`.
                if (!kind) throw ArgumentError("AddLoaders: no loader kind");
                // Refused here rather than when an item first needs a transfer of the kind.
                const TypeInfo* transfer = TypeSlot<BaseLoader>::info;
                // Refuses the call if `BaseLoader` has no type info, if the kind does not derive
                // from it, or if the kind has no `create` function. The null test on `transfer`
                // must stay in front, as `IsA` takes it by reference. `LoadDataItem`, for example,
                // is a registered type but is refused because it is no `BaseLoader`.
                if (!transfer || !kind->IsA(*transfer) || !kind->create) {
                    throw ArgumentError("AddLoaders: " + kind->FullName() + " is not a transfer kind");
                }
                // Reached only by a kind that passed both checks. The extensions are copied out of
                // the script's list, and a null list arrives as an empty one.
                loader.AddLoaders(LoaderKind::FromType(*kind), Texts(extensions));
            })
        .Static(
            "CreateLoader", +[](const TypeInfo* type) { return &LoaderTools::CreateLoader(type); }, {Value()})
        .Static("GetFileExtension", &LoaderTools::GetFileExtension);

    // `LoaderTools` is named as the base, so its bindings need no repeating here. `lua_load` is
    // overloaded, so each binding picks its version with a cast; a change to either signature must
    // be made in the cast too. "goLoad" takes a load id and four flags where "Load" takes
    // callbacks, and it has no defaults, so scripts pass all eight arguments.
    types.Class<GameLoader, LoaderTools>("LoadUtil.GameLoader")
        .Field("isLoadRawAssets", &GameLoader::isLoadRawAssets)
        .Method("registerOnComplete", &GameLoader::registerOnComplete)
        .Method("registerOnLoading", &GameLoader::registerOnLoading)
        .Method("registerOnStartLoad", &GameLoader::registerOnStartLoad)
        .Method("registerOnLoadError", &GameLoader::registerOnLoadError)
        .Method("unRegisterOnComplete", &GameLoader::unRegisterOnComplete)
        .Method("unRegisterOnLoading", &GameLoader::unRegisterOnLoading)
        .Method("unRegisterOnStartLoad", &GameLoader::unRegisterOnStartLoad)
        .Method("unRegisterOnLoadError", &GameLoader::unRegisterOnLoadError)
        .Method("lua_load",
                static_cast<void (GameLoader::*)(const std::string&, int, bool, bool, bool, bool, int, int)>(
                    &GameLoader::lua_load))
        .Method("lua_load", static_cast<void (GameLoader::*)(LuaTableRef, int, bool, bool, bool, bool, int, int)>(
                                &GameLoader::lua_load))
        .Method(
            "goLoad",
            +[](GameLoader& loader, Ref<List<std::string>> urls, int loadId, bool fnComplete, bool fnLoading,
                bool fnStartLoad, bool fnLoadError, int priority, int maxTry) {
                // As with "Load", the URLs are copied and a null list means none.
                loader.goLoad(Texts(urls), loadId, fnComplete, fnLoading, fnStartLoad, fnLoadError, priority, maxTry);
            })
        .Method("GetDataCache", &GameLoader::GetDataCache)
        .Method("GetRemoteUrl", &GameLoader::GetRemoteUrl)
        .Method("StartLuaRemoteLoad", &GameLoader::StartLuaRemoteLoad);

    // Static state and functions, so scripts need no instance. `fnCollectComplete` can be read and
    // replaced, while `keepLiveCount` has no setter. Editing a returned count table or name list
    // does not change the manager's bookkeeping; AddRef, DelRef and the like do that.
    // "ClearAssetsByPath" passes on the script's own list object, where "AddManuallyDestroyUrls"
    // passes a copy of the strings.
    types.Statics("AssetsManager")
        .StaticProperty(
            "fnCollectComplete", +[] { return AssetsManager::fnCollectComplete; },
            +[](Callback<void()> value) { AssetsManager::fnCollectComplete = std::move(value); })
        .StaticField("isWaitingGC", &AssetsManager::isWaitingGC)
        .StaticProperty(
            "keepLiveCount", +[] { return AssetsManager::keepLiveCount; })
        // The count tables and name sets, as copies: the scripts change them through the
        // operations below.
        .StaticProperty(
            "refDic", +[] { return CountMap(AssetsManager::refDic); })
        .StaticProperty(
            "refDicFolder", +[] { return CountMap(AssetsManager::refDicFolder); })
        .StaticProperty(
            "keepLiveDic", +[] { return SortedNames(AssetsManager::keepLiveDic); })
        .StaticProperty(
            "dicManuallyDestroyUrl", +[] { return SortedNames(AssetsManager::dicManuallyDestroyUrl); })
        .StaticField("clearAssetsByPathTmpList", &AssetsManager::clearAssetsByPathTmpList)
        .StaticField("internalCollectList", &AssetsManager::internalCollectList)
        .Static("AddManuallyDestroyUrl", &AssetsManager::AddManuallyDestroyUrl)
        .Static(
            "AddManuallyDestroyUrls",
            +[](Ref<List<std::string>> urls) { AssetsManager::AddManuallyDestroyUrls(Texts(urls)); })
        .Static("ClearAsset", &AssetsManager::ClearAsset)
        .Static(
            "ClearAssetsByPath", +[](Ref<List<std::string>> list) { AssetsManager::ClearAssetsByPath(list); })
        .Static("Collect", &AssetsManager::Collect)
        .Static("AddRef", &AssetsManager::AddRef)
        .Static("DelRef", &AssetsManager::DelRef)
        .Static("AddKeepLive", &AssetsManager::AddKeepLive)
        .Static("Reset", &AssetsManager::Reset)
        .Static("LoadPrefabFromBundle", &AssetsManager::LoadPrefabFromBundle)
        .Names({"bundleUrl", "assetName"})
        .Static("LoadPrefab", &AssetsManager::LoadPrefab)
        .Names({"viewUrl", "viewName"})
        .Static("LoadAnimationClip", &AssetsManager::LoadAnimationClip);

    // The tables `dicObj` and `dicCache` are not bound, so scripts reach them only through the
    // methods. `cacheRoot` is, and its state matters: while its object is destroyed or inactive,
    // "RecoverObj" destroys what it is given instead of pooling it.
    types.Class<PrefabPoolUtil>("PrefabPoolUtil")
        .Constructor<std::string>()
        .Field("maxCount", &PrefabPoolUtil::maxCount)
        .Field("cacheRoot", &PrefabPoolUtil::cacheRoot)
        .Method(
            "LoadGameObject",
            +[](PrefabPoolUtil& pool, const std::string& bundleUrl, const Value& prefabName) {
                // Null and an empty string are different requests: for "a.mavo3d" the pool key is
                // "a.mavo3d" with null but "a.mavo3d@" with "". Turning null into an empty string
                // here would split one template over two queues.
                if (prefabName.IsNull()) return pool.LoadGameObject(bundleUrl, nullptr);
                // A named local, because the pool takes the name by address and the string has to
                // live until the call returns.
                std::string name = prefabName.ToString();
                return pool.LoadGameObject(bundleUrl, &name);
            },
            {Value()})
        .Method("RecoverObj", &PrefabPoolUtil::RecoverObj)
        .Method("Clear", &PrefabPoolUtil::Clear)
        .Method("Reset", &PrefabPoolUtil::Reset);
}

}  // namespace mavo
