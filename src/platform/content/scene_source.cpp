#include "platform/content/scene_source.h"

#include "platform/content/asset_bundle.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/scene.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {

class PackageContext final : public AssetContext {
public:
    explicit PackageContext(std::string path) : path_(std::move(path)) {}
    const std::string& CurrentPath() const override { return path_; }
    Ref<Asset> Resolve(std::string_view path) override { return Resources::Load(path); }

private:
    std::string path_;
};

// A scene beside the package's settings is named by a bare file name: a setting may choose
// it, so a name that reaches into another folder is not one.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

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
    if (!IsPlainName(name) || Resources::PackageFolder().empty()) return {};
    const std::string file = name + ".scene";
    auto bytes = files::Read(Resources::PackageFolder() / file);
    if (!bytes) return {};
    PackageContext context(file);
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
