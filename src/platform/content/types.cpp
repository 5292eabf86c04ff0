// The content layer's classes as scripts, templates and cloning see them.

#include "platform/content/content_types.h"

#include "platform/content/asset_bundle.h"
#include "platform/content/image_data.h"
#include "platform/content/model_data.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/content/text_asset.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/collections.h"
#include "platform/script/types.h"

namespace mavo {

namespace {
// Scripts pass paths and byte strings, and receive lists they can index.
Ref<AssetBundle> FromFile(const std::string& path) { return AssetBundle::LoadFromFile(path); }
Ref<AssetBundle> FromMemory(const Bytes& bytes) { return AssetBundle::LoadFromMemory(bytes); }
Ref<AssetBundleCreateRequest> FromMemoryAsyncCopy(const Bytes& bytes) { return AssetBundle::LoadFromMemoryAsync(bytes); }
Ref<AssetBundleCreateRequest> FromFileAsync(const std::string& path) { return AssetBundle::LoadFromFileAsync(path); }
// Each call makes a new list, so a script that changes it does not alter a list handed out
// earlier.
Ref<List<Ref<AssetBundle>>> LoadedBundles() { return Make<List<Ref<AssetBundle>>>(AssetBundle::GetAllLoadedAssetBundles()); }
Ref<List<std::string>> AssetNames(AssetBundle& bundle) { return Make<List<std::string>>(bundle.GetAllAssetNames()); }
Ref<List<Ref<Asset>>> AllAssets(AssetBundle& bundle) { return Make<List<Ref<Asset>>>(bundle.LoadAllAssets()); }
// Passes the name alone, so the script's call has one argument besides the bundle.
Ref<Asset> LoadByName(AssetBundle& bundle, const std::string& name) { return bundle.LoadAsset(name); }
Ref<Asset> LoadResource(const std::string& path) { return Resources::Load(path); }
// The prefab comes first because a free function registered as a method receives the object it is
// called on as its first parameter.
Ref<SceneObject> InstantiateUnder(Prefab& prefab, Transform* parent) { return prefab.Instantiate(parent); }
}  // namespace

// The second template argument names the base class, so Asset is registered before the types that
// build on it and they share its "name" and "path".
void RegisterContentTypes(Types& types) {
    // "name" has a getter and a setter, while "path" has only a getter, so scripts can read it but
    // not assign it.
    types.Class<Asset>("Engine.Asset").Property("name", &Asset::name, &Asset::SetName).Property("path", &Asset::path);
    // "text" builds a new string from the bytes at each read, so a script reading it in a loop
    // pays for the copy each time.
    types.Class<TextAsset, Asset>("Engine.TextAsset").Property("text", &TextAsset::text).Property("bytes", &TextAsset::bytes);
    types.Class<JsonAsset, Asset>("Engine.JsonAsset").Property("root", &JsonAsset::root);
    types.Class<ImageData, Asset>("Engine.ImageData").Property("width", &ImageData::width).Property("height", &ImageData::height);
    // No members of its own: scripts can hold and pass on a model, but see only what Asset offers.
    types.Class<ModelData, Asset>("Engine.ModelData");
    // The empty value is the default for "parent", so a script may call Instantiate without
    // arguments.
    types.Class<Prefab, Asset>("Engine.Prefab")
        .Method("Instantiate", &InstantiateUnder, {Value()})
        .Names({"parent"});
    types.Class<SceneAsset, Asset>("Engine.SceneAsset");
    // `TemplateLink` is not here: instances may be built before the scripts' types are,
    // so it registers its own table on first use, and scripts never see it.

    types.Class<AssetBundleCreateRequest, AsyncOperation>("Engine.AssetBundleCreateRequest")
        .Field("assetBundle", &AssetBundleCreateRequest::assetBundle);
    types.Class<AssetBundleRequest, AsyncOperation>("Engine.AssetBundleRequest").Field("asset", &AssetBundleRequest::asset);
    // Registered without Asset as its base, so it declares its own "name", here without a setter.
    types.Class<AssetBundle>("Engine.AssetBundle")
        .Property("name", &AssetBundle::name)
        .Method("GetAllAssetNames", &AssetNames)
        .Method("Contains", &AssetBundle::Contains)
        .Method("LoadAsset", &LoadByName)
        .Method("LoadAssetAsync", &AssetBundle::LoadAssetAsync)
        .Method("LoadAllAssets", &AllAssets)
        .Method("Unload", &AssetBundle::Unload)
        .Static("LoadFromFile", &FromFile)
        .Static("LoadFromMemory", &FromMemory)
        .Static("LoadFromFileAsync", &FromFileAsync)
        .Static("LoadFromMemoryAsync", &FromMemoryAsyncCopy)
        .Static("GetAllLoadedAssetBundles", &LoadedBundles);
    // A group of static functions with no class behind it, so scripts call them by name and cannot
    // create an instance.
    types.Statics("Engine.Resources")
        .Static("Load", &LoadResource)
        .Names({"path"})
        .Static("UnloadUnusedAssets", &Resources::UnloadUnusedAssets);
}

}  // namespace mavo
