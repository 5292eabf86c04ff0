#pragma once
// `AssetContainer`: what a container bundle becomes in the loader's cache: its scene-object
// templates by name. The bundle itself is unloaded once the templates are read.

#include <string>
#include <vector>

#include "assets/pool_release.h"
#include "platform/content/prefab.h"
#include "platform/runtime/collections.h"

namespace mavo {

class AssetContainer final : public Object, public IDisposable {
public:
    AssetContainer();

    /// Stores every template under its name; a repeated name is logged and the later wins.
    /// `key` is the item name, for the message.
    void CreateAllAssets(const std::vector<Ref<Prefab>>& objects, const std::string& key);
    /// The template of that name, or null.
    Ref<Prefab> LoadAsset(const std::string& name) const;
    /// Empties the name table (the loader calls it when it releases the entry).
    void Dispose() override;

    Ref<Map<std::string, Ref<Prefab>>> dicPrefab;
};

}  // namespace mavo
