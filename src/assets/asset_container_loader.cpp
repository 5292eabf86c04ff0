/*
 * Turns a downloaded bundle into an AssetContainer holding its prefabs. The base class opens the
 * bundle and calls OnCompleteHandler, which starts LoadTemplates on the owner; completion is
 * raised once every reading is done.
 */
#include "assets/asset_container.h"
#include "assets/base_loader.h"
#include "platform/content/prefab.h"
#include "platform/runtime/log.h"

namespace mavo {

void AssetContainerLoader::Load(const std::string& url) {
    BaseLoader::Load(url);
    CreateBundleRequest();
    ExecuteLoad();
}

Routine AssetContainerLoader::ListenerLoad() { return ListenForBundle(); }

void AssetContainerLoader::OnCompleteHandler() { StartOnOwner(LoadTemplates()); }

Routine AssetContainerLoader::LoadTemplates() {
    Ref<BaseLoader> self(this);
    co_await NextFrame{};
    Ref<AssetBundle> bundle = assetBundle;
    // All readings are started before the first is awaited, then gathered in listing order, which
    // decides the winner when two templates share a name.
    std::vector<Ref<AssetBundleRequest>> readings;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        if (LastExtension(name) == ".prefab") readings.push_back(bundle->LoadAssetAsync(name));
    }
    std::vector<Ref<Prefab>> templates;
    for (const Ref<AssetBundleRequest>& reading : readings) {
        co_await Ref<AsyncOperation>(reading);
        if (auto* prefab = dynamic_cast<Prefab*>(reading->asset.Get())) {
            templates.emplace_back(prefab);
        } else if (!reading->Error().empty()) {
            Log::Error(reading->Error());
        }
    }
    Ref<AssetContainer> container = Make<AssetContainer>();
    container->CreateAllAssets(templates, loadKey);
    bundle->Unload(false);
    // The result must be in place before the base handler raises the completion event.
    data = container;
    assetBundle.Reset();
    bundleCreateRequest.Reset();
    BaseLoader::OnCompleteHandler();
}

}  // namespace mavo
