/*
 * Downloads and opens a bundle, then completes with either one asset read from it or the bundle
 * itself. The base class does the transfer and calls OnCompleteHandler, which asks
 * DecodeAssetBundle for an asset name; an empty name means the bundle is the result. Two folder
 * sets, shared by all loaders of this class, steer that choice and should be filled before the
 * loads they concern.
 */
#include <unordered_set>

#include "assets/base_loader.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {
std::unordered_set<std::string>& KeepFolders() {
    static std::unordered_set<std::string> folders;
    return folders;
}
std::unordered_set<std::string>& AutoDecodeFolders() {
    static std::unordered_set<std::string> folders;
    return folders;
}

// "Map/Texture/a.ab" gives "map/texture"; a key without a slash gives an empty folder.
std::string FolderOf(const std::string& key) {
    std::string path = text::ReplaceAll(key, "\\", "/");
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : text::ToLower(std::string_view(path).substr(0, slash));
}
}  // namespace

// Only the case is normalised here, so register folders with forward slashes and no trailing
// slash, or FolderOf's result will not match.
void AssetBundleLoader::AddKeepBundle(const std::string& url) { KeepFolders().insert(text::ToLower(url)); }
void AssetBundleLoader::AddAutoDecodeUrl(const std::string& url) { AutoDecodeFolders().insert(text::ToLower(url)); }
// Matches the whole folder, not a prefix: "map" does not cover "map/texture". The argument must
// already be lower case.
bool AssetBundleLoader::IsKeepBundleFolder(const std::string& folder) { return KeepFolders().contains(folder); }
bool AssetBundleLoader::IsAutoDecodeFolder(const std::string& folder) { return AutoDecodeFolders().contains(folder); }
void AssetBundleLoader::ResetFolders() {
    KeepFolders().clear();
    AutoDecodeFolders().clear();
}

// Cuts at the first dot after the last slash: "ui/icon.big.png" gives "icon".
std::string AssetBundleLoader::GetFileName(const std::string& url) {
    size_t slash = url.find_last_of("/\\");
    std::string file = slash == std::string::npos ? url : url.substr(slash + 1);
    return file.substr(0, file.find('.'));
}

std::string UniversalLoader::GetFileName(const std::string& url) { return AssetBundleLoader::GetFileName(url); }

void AssetBundleLoader::Load(const std::string& url) {
    BaseLoader::Load(url);
    CreateBundleRequest();
    ExecuteLoad();
}

Routine AssetBundleLoader::ListenerLoad() { return ListenForBundle(); }

// The order is the precedence: a keep folder wins over everything, then the fixed main name, then
// an asset named like the file, then the sole candidate of an auto-decode folder.
std::string AssetBundleLoader::DecodeAssetBundle() {
    std::string folder = FolderOf(loadKey);
    std::string fileName = GetFileName(loadKey);
    if (IsKeepBundleFolder(folder)) return {};
    if (assetBundle->Contains("__MainAsset")) return "__MainAsset";
    if (!fileName.empty() && assetBundle->Contains(fileName)) return fileName;
    if (IsAutoDecodeFolder(folder)) {
        std::string only;
        int candidates = 0;
        for (const std::string& name : assetBundle->GetAllAssetNames()) {
            std::string extension = BaseLoader::LastExtension(name);
            if (extension == ".prefab" || extension == ".png" || extension == ".jpg") {
                ++candidates;
                only = name;
            }
        }
        // One prefab beside two materials counts 1 and is chosen; a prefab beside a png counts 2,
        // so the bundle stays whole.
        if (candidates == 1) return GetFileName(only);
    }
    return {};
}

void AssetBundleLoader::OnCompleteHandler() {
    std::string assetName = assetBundle ? DecodeAssetBundle() : std::string();
    if (!assetName.empty()) {
        StartOnOwner(LoadAssetAsync(std::move(assetName)));
        return;
    }
    // data is set before the base handler runs, because that raises the completion event; it also
    // keeps the bundle referenced after the members are reset.
    data = assetBundle;
    bundleCreateRequest.Reset();
    assetBundle.Reset();
    BaseLoader::OnCompleteHandler();
}

Routine AssetBundleLoader::LoadAssetAsync(std::string assetName) {
    // Keeps this loader alive while the routine is suspended.
    Ref<BaseLoader> self(this);
    Ref<AssetBundle> bundle = assetBundle;
    Ref<AssetBundleRequest> reading = bundle->LoadAssetAsync(assetName);
    co_await Ref<AsyncOperation>(reading);
    // A chosen asset that does not load leaves the entry empty rather than failing the item.
    if (!reading->Error().empty()) Log::Error(reading->Error());
    data = reading->asset;
    co_await NextFrame{};
    AllComplete();
    // AllComplete has reset the member by now, so the local reference is what still reaches the
    // bundle.
    bundle->Unload(false);
}

void AssetBundleLoader::AllComplete() {
    bundleCreateRequest.Reset();
    assetBundle.Reset();
    BaseLoader::OnCompleteHandler();
}

}  // namespace mavo
