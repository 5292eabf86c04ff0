/*
 * Releases cache entries, keeps reference counts and looks up assets inside cached entries.
 * Release by path and by prefix goes through the loader's DisposeData, whereas a collection drops
 * strong references, lets the engine unload and then settles each entry by its weak reference.
 * Names in dicManuallyDestroyUrl are passed over by all of these. The reference counts are
 * bookkeeping only: no release here consults them.
 */
#include "assets/assets_manager.h"

#include <chrono>

#include "assets/asset_container.h"
#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "core/log_enable_vars.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

LoaderTools* AssetsManager::Loader() { return GameVars::loader.Get(); }

void AssetsManager::AddManuallyDestroyUrl(const std::string& url) { dicManuallyDestroyUrl.insert(url); }

void AssetsManager::AddManuallyDestroyUrls(const std::vector<std::string>& urls) {
    // Lower-cased to agree with the text of cache keys, which the prefix release and the
    // collection compare against.
    for (const std::string& url : urls) dicManuallyDestroyUrl.insert(text::ToLower(url));
}

void AssetsManager::ClearAsset(const std::string& path) {
    if (path.empty() || dicManuallyDestroyUrl.contains(path)) return;
    if (LoaderTools* loader = Loader()) loader->DisposeData(path, false);
}

void AssetsManager::ClearManuallyDestroyedAsset(const std::string& path) {
    // The mark has to go first, since ClearAsset returns early for a marked name.
    dicManuallyDestroyUrl.erase(path);
    ClearAsset(path);
}

void AssetsManager::ClearAssetsByPath(Ref<List<std::string>> list) {
    if (!list) return;
    ClearAssetsByPath(list->items);
}

// Prefixes are compared as text, not as folders: "UI/Icon" becomes "ui/icon" and matches both
// "ui/icon/a.png" and "ui/icons/b.png". Without a loader the list is left as it was.
void AssetsManager::ClearAssetsByPath(std::vector<std::string>& list) {
    LoaderTools* loader = Loader();
    if (!loader) return;
    for (std::string& prefix : list) prefix = text::ToLower(prefix);
    clearAssetsByPathTmpList.clear();
    for (const AssetKey& key : loader->data->Keys()) {
        if (dicManuallyDestroyUrl.contains(key.str())) continue;
        for (const std::string& prefix : list) {
            if (key.StartsWith(prefix)) clearAssetsByPathTmpList.push_back(key.str());
        }
    }
    // Disposal waits until the walk over the keys is over, because it changes the cache. The names
    // move to a local so that a nested call, which reuses the shared list, cannot disturb this
    // loop.
    std::vector<std::string> names = std::move(clearAssetsByPathTmpList);
    clearAssetsByPathTmpList.clear();
    for (const std::string& name : names) loader->DisposeData(name, false);
}

// One pass at a time: the flag is set before the routine starts and cleared at its end. The loader
// is checked first, so a missing one does not leave the flag set.
void AssetsManager::Collect() {
    if (isWaitingGC) return;
    LoaderTools* loader = Loader();
    if (!loader) return;
    isWaitingGC = true;
    loader->StartRoutine(InternalCollect(*loader));
}

// Works in two halves around the engine's unload: first the strong references of eligible entries
// are dropped, then each entry is either removed or restored. In between, GetData on such an entry
// returns null, which is why loading is paused for the whole pass.
Routine AssetsManager::InternalCollect(LoaderTools& loader) {
    Ref<LoaderCache> cache = loader.data;
    loader.PauseLoad(true);
    std::unordered_set<std::string> inFlight = loader.GetNowLoadUrls();
    internalCollectList.clear();
    for (const AssetKey& key : cache->Keys()) {
        AssetReference* entry = cache->Find(key);
        // Entries without isAutoGC have no weak reference, so a dropped one could not be restored.
        if (!entry || !entry->isAutoGC) continue;
        if (inFlight.contains(key.str()) || dicManuallyDestroyUrl.contains(key.str())) continue;
        internalCollectList.push_back(key.str());
        entry->SwitchWaitGC(true);
    }
    auto started = std::chrono::steady_clock::now();
    int startFrame = Time::frameCount();
    co_await Resources::UnloadUnusedAssets();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Log::Info(text::Format("UnloadUnusedAssets Time : {0}, Frame : {1}", seconds,
                     static_cast<int64_t>(Time::frameCount() - startFrame)));
    co_await WaitSeconds{0.06f};
    int removed = 0;
    std::string removedNames;
    for (const std::string& name : internalCollectList) {
        // Other code may have released the entry meanwhile; it is simply skipped.
        AssetKey key(name);
        AssetReference* entry = cache->Find(key);
        if (!entry) continue;
        // A dead weak target means nothing else held the object; a live one is still in use, so
        // the cache takes its strong reference back.
        if (entry->IsNull()) {
            cache->Remove(key);
            if (LogEnableVars::enableLoadLog) {
                ++removed;
                removedNames += name + "\n";
            }
        } else {
            entry->SwitchWaitGC(false);
        }
    }
    if (LogEnableVars::enableLoadLog) {
        Log::Warning("------------ Collect Count : " + std::to_string(removed) + "\n" + removedNames);
    }
    internalCollectList.clear();
    loader.PauseLoad(false);
    // Cleared before the callback, so that a handler may start another collection.
    isWaitingGC = false;
    fnCollectComplete();
}

// Counts add up: 2 and then 3 for the same key gives 5. Folder keys live in a table of their own,
// so a folder and an item may share a name.
void AssetsManager::AddRef(const std::string& key, bool isFolder, int refCount) {
    auto& table = isFolder ? refDicFolder : refDic;
    auto it = table.find(key);
    table[key] = it == table.end() ? refCount : refCount + it->second;
}

// A count of 2 becomes 1, and a count of 1 removes the key, so no zero counts are stored. isClear
// removes the key whatever its count; an unknown key is ignored.
void AssetsManager::DelRef(const std::string& key, bool isFolder, bool isClear) {
    auto& table = isFolder ? refDicFolder : refDic;
    auto it = table.find(key);
    if (it == table.end()) return;
    if (it->second - 1 <= 0 || isClear) {
        table.erase(it);
    } else {
        --it->second;
    }
}

// Overwrites any earlier count with 1073741824, which single releases will not realistically use
// up; DelRef with isClear still removes it.
void AssetsManager::AddKeepLive(const std::string& key, bool isFolder) {
    (isFolder ? refDicFolder : refDic)[key] = keepLiveCount;
}

// Forgets the counts alone; cached entries and the manual marks stay.
void AssetsManager::Reset() {
    refDic.clear();
    refDicFolder.clear();
    keepLiveDic.clear();
}

// Lists the item counts; folder counts are not included.
void AssetsManager::DebugShow() {
    std::string text = "Count: " + std::to_string(refDic.size()) + "\n";
    for (const auto& [key, count] : refDic) text += "key: " + key + " ref: " + std::to_string(count) + "\n";
    Log::Info(text);
}

// Handles three kinds of entry: an open bundle or a container is searched for assetName, while an
// entry that is itself an asset is returned whatever the name. Anything else, including an
// uncached url or a bundle that is not loaded, gives null.
Ref<Object> AssetsManager::LoadPrefabFromBundle(const std::string& bundleUrl, const std::string& assetName) {
    LoaderTools* loader = Loader();
    Object* entry = loader ? loader->GetData_Obj(bundleUrl) : nullptr;
    if (!entry) return {};
    if (auto* bundle = dynamic_cast<AssetBundle*>(entry)) {
        if (!bundle->isLoaded()) return {};
        return bundle->LoadAsset(assetName);
    }
    if (auto* container = dynamic_cast<AssetContainer*>(entry)) return container->LoadAsset(assetName);
    if (dynamic_cast<Asset*>(entry) || entry->IsSceneBound()) return Ref<Object>(entry);
    return {};
}

Ref<Prefab> AssetsManager::LoadPrefab(const std::string& viewUrl, const std::string& viewName) {
    return LoadObject<Prefab>(viewUrl, viewName);
}

// Needs a bundle entry; containers and single assets give null here. The extension test ignores
// case, because LastExtension lower-cases.
Ref<Asset> AssetsManager::LoadAnimationClip(const std::string& bundleUrl, const std::string& assetName) {
    LoaderTools* loader = Loader();
    auto* bundle = loader ? loader->GetData_Obj<AssetBundle>(bundleUrl) : nullptr;
    if (!bundle || !bundle->isLoaded()) return {};
    Ref<Asset> asset = bundle->LoadAsset(assetName);
    // Clips are read by the animation layer's reader for ".clip" files.
    if (asset && BaseLoader::LastExtension(asset->path()) == ".clip") return asset;
    return {};
}

}  // namespace mavo
