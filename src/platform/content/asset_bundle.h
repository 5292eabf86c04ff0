#pragma once
// Asset bundles: a file of assets (a fixed header, then a zip) opened from disk or memory,
// at once or on a worker thread. Opening reads the archive's directory only; a bundle
// inflates an asset's file on first request, reads it through the reader registered for its
// extension, keeps the asset and lets the file's bytes go. It stays loaded until `Unload`.
//
// Asset names inside a bundle are lower-case paths ("models/hero.glb"); `LoadAsset` also
// accepts the path without its extension or the file's bare name ("hero").

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/content/asset.h"
#include "platform/runtime/async_operation.h"
#include "platform/content/zip_reader.h"
#include "platform/runtime/files.h"

namespace mavo {

class AssetBundle;

/// Opening a bundle on a worker thread; `assetBundle` is set when it completes without error.
class AssetBundleCreateRequest final : public AsyncOperation {
public:
    Ref<AssetBundle> assetBundle;
};

/// Reading an asset on a later frame; `asset` is null when it was missing or bad (see `Error`).
class AssetBundleRequest final : public AsyncOperation {
public:
    Ref<Asset> asset;
};

class AssetBundle final : public Object {
public:
    /// Opens a bundle file; throws `ContentError` naming the file when it is missing,
    /// truncated or not a bundle.
    static Ref<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    /// Opens a bundle held in memory (scrambled or not); `name` is used in messages.
    static Ref<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes, std::string name = "memory");
    /// The same, with reading and decompression on a worker thread; the request completes on
    /// the main thread.
    static Ref<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path);
    static Ref<AssetBundleCreateRequest> LoadFromMemoryAsync(Bytes bytes, std::string name = "memory");
    /// Every bundle loaded and not yet unloaded, in the order they were loaded.
    static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();

    ~AssetBundle() override;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::string Describe() const override { return "AssetBundle \"" + name_ + "\""; }

    /// The lower-case paths of every asset, in the order the bundle stores them.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;

    /// The asset, read on first request; null when the bundle has none of that name.
    /// Throws `ContentError` naming the file (and node and field) when it is bad.
    Ref<Asset> LoadAsset(std::string_view name);
    /// The first asset of that name that is of `type`.
    Ref<Asset> LoadAsset(std::string_view name, const TypeInfo& type);
    template <class T>
    Ref<T> LoadAsset(std::string_view name) {
        for (const std::string* path : Candidates(name)) {
            if (auto* typed = dynamic_cast<T*>(Read(*path).Get())) return Ref<T>(typed);
        }
        return {};
    }
    /// Reads the asset on a later frame: its file is inflated on a worker thread, the asset
    /// is built on the main thread.
    Ref<AssetBundleRequest> LoadAssetAsync(std::string name);
    /// Every asset of the bundle; throws at the first bad one.
    std::vector<Ref<Asset>> LoadAllAssets();
    /// A loaded asset, if it was read already (no reading).
    Ref<Asset> FindLoaded(std::string_view path) const;

    /// Unloads the bundle: its stored files and cache are dropped. With
    /// `unloadAllLoadedObjects` the assets read from it are destroyed too (handles to them
    /// read as null); without it they live on for whoever holds them.
    void Unload(bool unloadAllLoadedObjects);

    /// Drops cached assets that nothing but this cache holds; returns how many went.
    int ReleaseUnusedAssets();

    /// What the bundle holds in memory besides its assets: its file as stored.
    size_t StoredSize() const { return archive_ ? archive_->StoredSize() : 0; }

    AssetBundle(std::string name, std::unique_ptr<ZipReader> archive);

private:
    friend class BundleContext;
    std::vector<const std::string*> Candidates(std::string_view name) const;
    Ref<Asset> Read(const std::string& path);
    /// Builds and caches the asset at `path` from its file's inflated bytes.
    Ref<Asset> Build(const std::string& path, std::span<const uint8_t> bytes);
    void CheckLoaded() const;

    std::string name_;
    bool loaded_ = true;
    std::shared_ptr<const ZipReader> archive_;  // shared with inflations in flight
    std::vector<std::string> paths_;
    std::unordered_map<std::string, const ZipReader::Entry*> files_;  // lower-case path -> entry
    AssetCache cache_;
    std::unordered_set<std::string> reading_;
};

}  // namespace mavo
