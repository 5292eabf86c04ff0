#pragma once
// `AssetsManager`: when entries of the loader's cache are let go (by hand, by path prefix,
// or by a collection pass that lets the engine unload what nothing uses), the reference
// counts the scripts keep, and typed look-ups of assets inside cached entries.
// Static members only; main thread only.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/content/asset.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/routine.h"

namespace mavo {

class Prefab;
class LoaderTools;

class AssetsManager {
public:
    static constexpr int keepLiveCount = 0x40000000;

    static inline std::unordered_map<std::string, int> refDic;
    static inline std::unordered_set<std::string> keepLiveDic;
    static inline std::unordered_map<std::string, int> refDicFolder;
    static inline Callback<void()> fnCollectComplete;
    static inline bool isWaitingGC = false;
    static inline std::unordered_set<std::string> dicManuallyDestroyUrl;
    static inline std::vector<std::string> clearAssetsByPathTmpList;
    static inline std::vector<std::string> internalCollectList;

    // Manual names: automatic release skips them for the rest of the run.
    static void AddManuallyDestroyUrl(const std::string& url);
    static void AddManuallyDestroyUrls(const std::vector<std::string>& urls);

    // Release.
    static void ClearAsset(const std::string& path);
    /// The owner's release of a name it loaded as manually destroyed (the module manager's,
    /// once no module holds the item): the mark goes, then the entry as by `ClearAsset`.
    static void ClearManuallyDestroyedAsset(const std::string& path);
    /// Lower-cases the caller's prefixes in place.
    static void ClearAssetsByPath(Ref<List<std::string>> list);
    static void ClearAssetsByPath(std::vector<std::string>& list);
    static void Collect();

    // Reference counts kept by the scripts.
    static void AddRef(const std::string& key, bool isFolder, int refCount);
    static void DelRef(const std::string& key, bool isFolder, bool isClear);
    static void AddKeepLive(const std::string& key, bool isFolder);
    static void Reset();
    static void DebugShow();

    // Look-ups in cached entries.
    static Ref<Object> LoadPrefabFromBundle(const std::string& bundleUrl, const std::string& assetName);
    template <class T>
    static Ref<T> LoadObject(const std::string& viewUrl, const std::string& viewName) {
        Ref<Object> found = LoadPrefabFromBundle(viewUrl, viewName);
        return Ref<T>(dynamic_cast<T*>(found.Get()));
    }
    static Ref<Prefab> LoadPrefab(const std::string& viewUrl, const std::string& viewName);
    template <class T>
    static Ref<T> LoadtFromBundle(const std::string& bundleUrl, const std::string& assetName) {
        Ref<Object> found = LoadPrefabFromBundle(bundleUrl, assetName);
        return Ref<T>(dynamic_cast<T*>(found.Get()));
    }
    static Ref<Asset> LoadAnimationClip(const std::string& bundleUrl, const std::string& assetName);

private:
    static Routine InternalCollect(LoaderTools& loader);
    static LoaderTools* Loader();
};

}  // namespace mavo
