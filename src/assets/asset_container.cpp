/*
 * Keeps the templates of one bundle in a table by name, filled once by the loader and read until
 * it is disposed.
 */
#include "assets/asset_container.h"

#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

AssetContainer::AssetContainer() : dicPrefab(Make<Map<std::string, Ref<Prefab>>>()) {}

void AssetContainer::CreateAllAssets(const std::vector<Ref<Prefab>>& objects, const std::string& key) {
    for (const Ref<Prefab>& prefab : objects) {
        if (!prefab) continue;
        if (dicPrefab->Contains(prefab->name())) Log::Warning(text::Format("{0}已经存在资源: {1}", key, prefab->name()));
        dicPrefab->Set(prefab->name(), prefab);
    }
}

Ref<Prefab> AssetContainer::LoadAsset(const std::string& name) const {
    const Ref<Prefab>* found = dicPrefab->Find(name);
    // Hands out a reference of its own, so a template already fetched outlives Dispose.
    return found ? *found : Ref<Prefab>();
}

void AssetContainer::Dispose() { dicPrefab->Clear(); }

}  // namespace mavo
