/*
 * Keeps opened bundles in one process-wide list and turns names into assets: a name is matched
 * against the bundle's paths, the chosen file is inflated, a reader builds the asset, and the
 * result is cached by path. A reader may ask for further assets through `BundleContext`, which
 * leads back into `Read`, so loading is recursive. The asynchronous calls do their file reading
 * and inflation on a worker, then post the result to the main thread, where the request is looked
 * up by number and all bundle state is changed. After `Unload` the loading calls throw.
 */
#include "platform/content/asset_bundle.h"

#include <memory>

#include "platform/content/bundle_format.h"
#include "platform/content/resources.h"
#include "platform/content/text_asset.h"
#include "platform/content/zip_archive.h"
#include "platform/runtime/tasks.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {

// Each `Ref` here keeps its bundle alive even when the caller drops its own, until `Unload` takes
// it out.
std::vector<Ref<AssetBundle>>& Loaded() {
    static std::vector<Ref<AssetBundle>> loaded;
    return loaded;
}

std::string Normalised(std::string_view name) { return text::ToLower(ZipArchive::NormaliseName(name)); }

// A dot counts only after the last slash: "models/hero.glb" gives "models/hero", while
// "models.v2/hero" comes back whole because its dot belongs to the folder.
std::string_view WithoutExtension(std::string_view path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string_view BareName(std::string_view path) {
    auto slash = path.rfind('/');
    return WithoutExtension(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string_view Folder(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// "a/b/../c" as "a/c"; empty when ".." climbs above the bundle's root.
std::string Collapsed(std::string_view path) {
    std::vector<std::string> parts;
    for (const std::string& part : text::Split(path, '/')) {
        // Dropping empty parts also removes the leading slash that `Resolve` produces for an asset
        // at the bundle's root, whose folder is empty.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return {};
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : "/") + part;
    return joined;
}

// Worker results come back to the main thread by number: no reference object is ever
// touched off the main thread.
struct Opened {
    // Null when opening failed; `error` then holds the reason.
    std::unique_ptr<ZipReader> archive;
    std::string error;
};

std::unordered_map<uint64_t, Ref<AssetBundleCreateRequest>>& PendingCreates() {
    static std::unordered_map<uint64_t, Ref<AssetBundleCreateRequest>> pending;
    return pending;
}

// An asset whose file a worker inflates, waiting for the bytes on the main thread.
struct PendingRead {
    Ref<AssetBundle> bundle;
    Ref<AssetBundleRequest> request;
    std::string path;
};

struct Inflated {
    Bytes bytes;
    std::string error;
};

std::unordered_map<uint64_t, PendingRead>& PendingReads() {
    static std::unordered_map<uint64_t, PendingRead> pending;
    return pending;
}

// The request waits in `PendingCreates` under its number, and the worker carries only that number,
// the name and the `read` function. The counter and the map have no lock, so this must be called
// on the main thread.
Ref<AssetBundleCreateRequest> OpenInBackground(std::function<Bytes()> read, std::string name) {
    static uint64_t nextId = 0;
    uint64_t id = ++nextId;
    auto request = Make<AssetBundleCreateRequest>();
    PendingCreates()[id] = request;
    tasks::RunInBackground([id, read = std::move(read), name]() mutable {
        auto opened = std::make_shared<Opened>();
        // `read` runs inside the try as well, so a file that cannot be read reaches the request as
        // a failure just as a malformed bundle does.
        try {
            opened->archive = bundle_format::OpenBundle(read(), name);
        } catch (const std::exception& e) {
            opened->error = e.what();
        }
        tasks::PostToMainThread([id, opened, name] {
            auto it = PendingCreates().find(id);
            if (it == PendingCreates().end()) return;
            // The entry is taken out of the map before the request is finished, so the map no
            // longer holds it whichever way it ends.
            Ref<AssetBundleCreateRequest> finished = std::move(it->second);
            PendingCreates().erase(it);
            if (!opened->archive) {
                finished->Fail(opened->error);
                return;
            }
            // The bundle is set and listed before `Complete`, so whoever sees the request
            // completed finds both in place.
            finished->assetBundle = Make<AssetBundle>(name, std::move(opened->archive));
            Loaded().push_back(finished->assetBundle);
            finished->Complete();
        });
    });
    return request;
}

Bytes ReadBundleFile(const std::filesystem::path& path) {
    auto bytes = files::Read(path);
    if (!bytes) throw ContentError(path.string() + ": cannot be read");
    return std::move(*bytes);
}

}  // namespace

/// What a reader inside a bundle resolves against: the bundle's other assets, then the
/// built-in resources.
class BundleContext final : public AssetContext {
public:
    BundleContext(AssetBundle& bundle, const std::string& path) : bundle_(bundle), path_(bundle.name_ + ": " + path), own_(path) {}
    const std::string& CurrentPath() const override { return path_; }
    // Tries three places in turn: the path relative to the asset's own folder, which must match a
    // file exactly; then the bundle root, where `Candidates` also accepts a missing extension or a
    // bare name; then the built-in resources, asked with the name as it was given.
    Ref<Asset> Resolve(std::string_view path) override {
        std::string name = Normalised(path);
        // For an asset at "models/hero.glb", the name "../tex/skin.png" is joined as
        // "models/../tex/skin.png" and collapses to "tex/skin.png".
        std::string relative = Collapsed(std::string(Folder(own_)) + "/" + name);
        if (!relative.empty() && bundle_.files_.count(relative)) return bundle_.Read(relative);
        if (std::string inside = Collapsed(name); !inside.empty()) {
            auto candidates = bundle_.Candidates(inside);
            if (!candidates.empty()) return bundle_.Read(*candidates.front());
        }
        return Resources::Load(path);
    }

private:
    AssetBundle& bundle_;
    std::string path_;
    std::string own_;
};

// `files_` holds addresses of the archive's entries, not copies, so it must not be used once
// `archive_` is let go. Entries "A.png", "b.png", "a.png" give the paths "a.png", "b.png", with
// "a.png" pointing at the third entry: a repeated name keeps its first place in the order.
AssetBundle::AssetBundle(std::string name, std::unique_ptr<ZipReader> archive)
    : name_(std::move(name)), archive_(std::move(archive)) {
    for (const ZipReader::Entry& entry : archive_->Entries()) {
        if (entry.isDirectory) continue;
        std::string path = text::ToLower(entry.name);
        // Names that differ only in case are one asset: the later entry wins.
        if (!files_.count(path)) paths_.push_back(path);
        files_[path] = &entry;
    }
}

AssetBundle::~AssetBundle() = default;

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    return LoadFromMemory(ReadBundleFile(path), path.filename().string());
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes, std::string name) {
    // The bytes are copied because `OpenBundle` may unscramble them in place and the archive then
    // keeps them, while the caller's span is read-only and only borrowed.
    auto bundle = Make<AssetBundle>(name, bundle_format::OpenBundle(Bytes(bytes.begin(), bytes.end()), name));
    Loaded().push_back(bundle);
    return bundle;
}

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path) {
    return OpenInBackground([path] { return ReadBundleFile(path); }, path.filename().string());
}

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(Bytes bytes, std::string name) {
    // The shared pointer lets the `std::function` be copied without copying the bundle's bytes.
    // The lambda moves them out, so it can deliver them only once.
    auto shared = std::make_shared<Bytes>(std::move(bytes));
    return OpenInBackground([shared] { return std::move(*shared); }, std::move(name));
}

// Returns a copy of the list, so a caller can unload bundles while walking it.
std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const { return paths_; }

bool AssetBundle::Contains(std::string_view name) const { return !Candidates(name).empty(); }

// Ranks the matches: the exact path, then paths equal without their extension, then files whose
// bare name fits. For "hero" the order is "hero", "hero.png", "models/hero.glb". A bare name has
// no extension, so "hero.glb" does not find "models/hero.glb". Within a rank the bundle's order
// holds. The pointers lead into `paths_` and end with `Unload`.
std::vector<const std::string*> AssetBundle::Candidates(std::string_view name) const {
    std::string wanted = Normalised(name);
    std::vector<const std::string*> exact, stem, bare;
    for (const std::string& path : paths_) {
        if (path == wanted) {
            exact.push_back(&path);
        } else if (WithoutExtension(path) == wanted) {
            stem.push_back(&path);
        } else if (BareName(path) == wanted) {
            bare.push_back(&path);
        }
    }
    exact.insert(exact.end(), stem.begin(), stem.end());
    exact.insert(exact.end(), bare.begin(), bare.end());
    return exact;
}

void AssetBundle::CheckLoaded() const {
    if (!loaded_) throw ArgumentError(Describe() + " was unloaded");
}

// Expects a full lower-case path as stored in `paths_`, and does no name matching. Null means only
// that there is no such file; a file that cannot be built throws.
Ref<Asset> AssetBundle::Read(const std::string& path) {
    CheckLoaded();
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    auto file = files_.find(path);
    if (file == files_.end()) return {};
    // The file's bytes live only while its reader runs: the asset keeps what it needs.
    Bytes bytes = archive_->Read(*file->second);
    return Build(path, bytes);
}

Ref<Asset> AssetBundle::Build(const std::string& path, std::span<const uint8_t> bytes) {
    // Names keep the case they were written in ("Hero"); paths are lower case.
    std::string name(BareName(files_.at(path)->name));
    // `reading_` holds the paths being built at this moment. If a refers to b and b back to a, the
    // second build of a finds its path here and throws instead of recursing without end. The throw
    // comes before the try, so the mark of the outer build stays until that build unwinds.
    if (!reading_.insert(path).second) throw ContentError(name_ + ": " + path + " refers to itself");
    Ref<Asset> asset;
    try {
        BundleContext context(*this, path);
        const AssetReader* reader = AssetReaders::Find(path);
        // A file that no reader claims is still reachable as its bytes.
        asset = reader ? (*reader)(bytes, context) : TextAsset::Read(bytes, context);
    } catch (...) {
        reading_.erase(path);
        throw;
    }
    reading_.erase(path);
    if (!asset) throw ContentError(name_ + ": " + path + ": its reader gave nothing");
    asset->NameAfterFile(std::move(name));
    asset->SetPath(path);
    // Cached only once the asset is complete, so a failed build leaves nothing behind and a later
    // request tries again.
    cache_[path] = asset;
    return asset;
}

Ref<Asset> AssetBundle::LoadAsset(std::string_view name) {
    CheckLoaded();
    // Most requests name an asset already read by its full path.
    if (auto it = cache_.find(Normalised(name)); it != cache_.end()) return it->second;
    auto candidates = Candidates(name);
    return candidates.empty() ? Ref<Asset>() : Read(*candidates.front());
}

Ref<Asset> AssetBundle::LoadAsset(std::string_view name, const TypeInfo& type) {
    CheckLoaded();
    for (const std::string* path : Candidates(name)) {
        // Never null here: each candidate is a key of `files_`, and `Build` throws rather than
        // return null. Candidates of another type are still read and cached on the way, and a bad
        // one throws before a later match is reached.
        Ref<Asset> asset = Read(*path);
        if (asset->GetType().IsA(type)) return asset;
    }
    return {};
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string name) {
    CheckLoaded();
    auto request = Make<AssetBundleRequest>();
    // Only the best match is considered, as in the untyped `LoadAsset`.
    auto candidates = Candidates(name);
    if (candidates.empty() || cache_.count(*candidates.front())) {
        // Nothing to inflate: the answer comes on the next drain of the main thread.
        tasks::PostToMainThread([self = Ref<AssetBundle>(this), request, name] {
            try {
                request->asset = self->LoadAsset(name);
                if (!request->asset) {
                    request->Fail(self->Describe() + " has no asset \"" + name + "\"");
                    return;
                }
            } catch (const std::exception& e) {
                request->Fail(e.what());
                return;
            }
            request->Complete();
        });
        return request;
    }
    static uint64_t nextId = 0;
    uint64_t id = ++nextId;
    const std::string& path = *candidates.front();
    // The path is copied into the pending entry, since `path` refers to a string that `Unload`
    // would destroy. The entry's `Ref` keeps the bundle itself alive until the bytes arrive.
    PendingReads()[id] = PendingRead{Ref<AssetBundle>(this), request, path};
    // The worker holds the archive, not the bundle: an unload meanwhile frees nothing it reads.
    tasks::RunInBackground([id, archive = archive_, entry = *files_.at(path)] {
        auto inflated = std::make_shared<Inflated>();
        try {
            inflated->bytes = archive->Read(entry);
        } catch (const std::exception& e) {
            inflated->error = e.what();
        }
        tasks::PostToMainThread([id, inflated] {
            auto it = PendingReads().find(id);
            if (it == PendingReads().end()) return;
            PendingRead pending = std::move(it->second);
            PendingReads().erase(it);
            try {
                // Thrown again here so that a failed inflation, an unloaded bundle and a bad asset
                // all end in the one `Fail` below.
                if (!inflated->error.empty()) throw ContentError(inflated->error);
                pending.bundle->CheckLoaded();
                // Another call may have read the same asset while the worker was busy. Taking the
                // cached one keeps both callers on a single object. Otherwise `Build` runs here,
                // and assets it refers to that are not yet cached are inflated on the main thread.
                Ref<Asset> cached = pending.bundle->FindLoaded(pending.path);
                pending.request->asset = cached ? cached : pending.bundle->Build(pending.path, inflated->bytes);
            } catch (const std::exception& e) {
                pending.request->Fail(e.what());
                return;
            }
            pending.request->Complete();
        });
    });
    return request;
}

std::vector<Ref<Asset>> AssetBundle::LoadAllAssets() {
    CheckLoaded();
    std::vector<Ref<Asset>> assets;
    for (const std::string& path : paths_) assets.push_back(Read(path));
    return assets;
}

Ref<Asset> AssetBundle::FindLoaded(std::string_view path) const {
    auto it = cache_.find(Normalised(path));
    return it == cache_.end() ? Ref<Asset>() : it->second;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!loaded_) return;
    loaded_ = false;
    // Removing the bundle from the list may drop its last other holder; this reference keeps the
    // members below valid until the method returns.
    Ref<AssetBundle> keep(this);
    std::erase_if(Loaded(), [this](const Ref<AssetBundle>& b) { return b.Get() == this; });
    if (unloadAllLoadedObjects) {
        // Must come before the cache is cleared, which is where the assets are found. Built-in
        // resources reached through `Resolve` are not in this cache and stay as they are.
        for (auto& [path, asset] : cache_) asset->MarkUnloaded();
    }
    cache_.clear();
    files_.clear();
    paths_.clear();
    // Frees the archive unless a worker is still inflating from it; that worker's own share keeps
    // it until it is done.
    archive_.reset();
}

int AssetBundle::ReleaseUnusedAssets() { return ReleaseUnheldAssets(cache_); }

}  // namespace mavo
