#pragma once
// Assets: shared, read-only data loaded from bundles (textures, meshes, shaders, materials,
// clips, sounds, templates...). Whatever uses one holds a `Ref`; an instance holds its template.
//
// A folder adds an asset kind by registering a reader for a file extension. A reader gets
// the file's bytes and a context that resolves references to other assets of the same bundle
// (a material's shader and textures, a template's meshes).

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/object.h"
#include "platform/runtime/type_info.h"

namespace mavo {

class Asset : public Object {
public:
    /// The asset's name: its file name without folder or extension ("Hero" for "Models/Hero.glb").
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Called by whatever read the asset from a file (a bundle, the built-in resources) with
    /// that file's name. An asset whose own data declares its name (a shader) keeps it.
    virtual void NameAfterFile(std::string fileName) { name_ = std::move(fileName); }
    /// The path inside its bundle ("models/hero.glb"), lower case; empty for assets made at run time.
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    std::string Describe() const override { return GetType().Name() + " \"" + name_ + "\""; }
    /// Marks the asset destroyed: handles to it read as null, while holders of a `Ref` keep
    /// its memory. Bundles do this when they unload with their objects.
    void MarkUnloaded() noexcept { MarkDestroyed(); }

private:
    std::string name_;
    std::string path_;
};

/// Resolves what an asset being read refers to.
class AssetContext {
public:
    virtual ~AssetContext() = default;
    /// The path of the asset being read (for error messages).
    virtual const std::string& CurrentPath() const = 0;
    /// Another asset of the same bundle by path (relative to the bundle root, or to the
    /// current asset's folder), or by built-in name; null when missing.
    virtual Ref<Asset> Resolve(std::string_view path) = 0;
};

/// Reads one asset from its bytes; throws an error that names the file (and node and field
/// where there are such) when the data is bad.
using AssetReader = std::function<Ref<Asset>(std::span<const uint8_t> bytes, AssetContext& context)>;

class AssetReaders {
public:
    /// Registers a reader for files ending in `extension` (".png"); a later one replaces it.
    static void Register(std::string extension, AssetReader reader);
    /// The reader for a path, or null.
    static const AssetReader* Find(std::string_view path);
};

/// A cache of assets by path, as bundles and the built-in resources keep them.
using AssetCache = std::unordered_map<std::string, Ref<Asset>>;
/// Drops the entries that nothing but the cache holds; returns how many went.
int ReleaseUnheldAssets(AssetCache& cache);

/// Errors in content name what was being read.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace mavo
