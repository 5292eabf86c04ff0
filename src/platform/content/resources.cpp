#include "platform/content/resources.h"

#include <unordered_map>
#include <unordered_set>

#include "platform/content/asset_bundle.h"
#include "platform/content/text_asset.h"
#include "platform/runtime/files.h"
#include "platform/runtime/heap.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {

struct BuiltinState {
    std::filesystem::path package;
    AssetCache cache;  // by lower-case path as found
    std::unordered_map<std::string, std::string> requests;  // lower-case request -> cache key
    std::unordered_set<std::string> reading;
};

BuiltinState& State() {
    static BuiltinState state;
    return state;
}

std::filesystem::path BuiltinFolder() { return State().package / "Builtin"; }

// The file a request names: the exact relative path, or one whose name without extension
// matches. Case is ignored, as item names ignore it everywhere else.
std::optional<std::filesystem::path> FindFile(std::string_view request) {
    auto name = ContainedName::Check(request);
    if (!name || State().package.empty()) return std::nullopt;
    std::filesystem::path folder = BuiltinFolder();
    std::filesystem::path exact = name->Under(folder);
    std::error_code error;
    if (std::filesystem::is_regular_file(exact, error)) return exact;
    std::filesystem::path wanted = std::filesystem::path(text::ToLower(name->Text()));
    std::optional<std::filesystem::path> found;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::string relative = text::ToLower(std::filesystem::relative(it->path(), folder, error).generic_string());
        std::string stem = relative.substr(0, relative.size() - it->path().extension().string().size());
        if (relative == wanted.generic_string() || stem == wanted.generic_string()) {
            // The first in name order, so the choice does not depend on the directory's order.
            if (!found || it->path() < *found) found = it->path();
        }
    }
    return found;
}

class BuiltinContext final : public AssetContext {
public:
    explicit BuiltinContext(std::string path) : path_("Builtin/" + path), own_(std::move(path)) {}
    const std::string& CurrentPath() const override { return path_; }
    Ref<Asset> Resolve(std::string_view path) override {
        auto slash = own_.rfind('/');
        if (slash != std::string::npos) {
            if (Ref<Asset> relative = Resources::Load(own_.substr(0, slash + 1) + std::string(path))) return relative;
        }
        return Resources::Load(path);
    }

private:
    std::string path_;
    std::string own_;
};

}  // namespace

void Resources::SetPackageFolder(const std::filesystem::path& folder) {
    State().package = folder;
    State().cache.clear();
    State().requests.clear();
}

const std::filesystem::path& Resources::PackageFolder() { return State().package; }

Ref<Asset> Resources::Load(std::string_view path) {
    auto& state = State();
    // A repeated request is answered from the cache without looking at the disk again.
    std::string request = text::ToLower(path);
    if (auto known = state.requests.find(request); known != state.requests.end()) {
        if (auto it = state.cache.find(known->second); it != state.cache.end()) return it->second;
    }
    auto file = FindFile(path);
    if (!file) return {};
    std::error_code error;
    std::string key = std::filesystem::relative(*file, BuiltinFolder(), error).generic_string();
    std::string lowered = text::ToLower(key);
    if (auto it = state.cache.find(lowered); it != state.cache.end()) return it->second;
    if (!state.reading.insert(lowered).second) throw ContentError("Builtin/" + key + " refers to itself");
    Ref<Asset> asset;
    try {
        auto bytes = files::Read(*file);
        if (!bytes) throw ContentError("Builtin/" + key + ": cannot be read");
        BuiltinContext context(key);
        const AssetReader* reader = AssetReaders::Find(key);
        asset = reader ? (*reader)(*bytes, context) : TextAsset::Read(*bytes, context);
    } catch (...) {
        state.reading.erase(lowered);
        throw;
    }
    state.reading.erase(lowered);
    if (!asset) throw ContentError("Builtin/" + key + ": its reader gave nothing");
    asset->NameAfterFile(file->stem().string());
    asset->SetPath(lowered);
    state.cache[lowered] = asset;
    state.requests[request] = lowered;
    return asset;
}

int ReleaseUnheldAssets(AssetCache& cache) {
    int released = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second->RefCount() == 1) {
            it = cache.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

int Resources::ReleaseUnusedAssets() {
    int total = 0;
    // An asset often holds others (a template its pictures), so repeat until nothing goes.
    for (;;) {
        int released = ReleaseUnheldAssets(State().cache);
        for (auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) released += bundle->ReleaseUnusedAssets();
        if (released == 0) return total;
        total += released;
    }
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets() {
    ReleaseUnusedAssets();
    heap::ReturnFreeMemory();
    auto operation = Make<AsyncOperation>();
    operation->Complete();
    return operation;
}

}  // namespace mavo
