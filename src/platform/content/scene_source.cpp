#include "platform/content/scene_source.h"

#include "platform/content/asset_bundle.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/scene.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {

constexpr const char* kBootScene = "Boot";

class PackageContext final : public AssetContext {
public:
    const std::string& CurrentPath() const override { return path_; }
    Ref<Asset> Resolve(std::string_view path) override { return Resources::Load(path); }

private:
    std::string path_ = "Boot.scene";
};

struct Found {
    Ref<SceneAsset> asset;
    Ref<AssetBundle> bundle;
    std::string path;
};

Found FromBundles(const std::string& name) {
    for (auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        std::string wanted = text::ToLower(name);
        for (const std::string& path : bundle->GetAllAssetNames()) {
            if (!text::EndsWith(path, ".scene")) continue;
            std::string stem = path.substr(0, path.size() - 6);
            auto slash = stem.rfind('/');
            if (stem == wanted || (slash != std::string::npos && stem.substr(slash + 1) == wanted)) {
                return {bundle->LoadAsset<SceneAsset>(path), bundle, path};
            }
        }
    }
    return {};
}

Ref<SceneAsset> FromPackage(const std::string& name) {
    if (name != kBootScene || Resources::PackageFolder().empty()) return {};
    auto bytes = files::Read(Resources::PackageFolder() / "Boot.scene");
    if (!bytes) return {};
    PackageContext context;
    Ref<Asset> asset = SceneAsset::Read(*bytes, context);
    return Ref<SceneAsset>(static_cast<SceneAsset*>(asset.Get()));
}

}  // namespace

bool SceneSource::Fill(const std::string& name, Scene& scene) {
    if (Found found = FromBundles(name); found.asset) {
        found.asset->BuildInto(scene);
        if (onBuiltFromBundle) onBuiltFromBundle(*found.bundle, found.path);
        return true;
    }
    Ref<SceneAsset> asset = FromPackage(name);
    if (!asset) return false;
    asset->BuildInto(scene);
    return true;
}

void SceneSource::Install() {
    SceneManager::SetProvider(&SceneSource::Fill);
}

}  // namespace mavo
