#pragma once
// Built-in resources: the package's `Builtin/` folder, never updated, read by path. Also
// the release of assets nothing uses any more, across built-in resources and every loaded
// bundle.

#include <filesystem>
#include <string_view>

#include "platform/content/asset.h"
#include "platform/runtime/async_operation.h"

namespace mavo {

class Resources {
public:
    /// The package folder: built-in resources are read from its `Builtin/` folder and the
    /// boot scene from its `Boot.scene`.
    static void SetPackageFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& PackageFolder();

    /// A built-in resource by its path under `Builtin/` ("Fonts/Default.ttf"), with or
    /// without its extension; read once and kept. Null when there is none; throws
    /// `ContentError` naming the file when it is bad.
    static Ref<Asset> Load(std::string_view path);
    template <class T>
    static Ref<T> Load(std::string_view path) {
        Ref<Asset> asset = Load(path);
        return Ref<T>(dynamic_cast<T*>(asset.Get()));
    }

    /// Lets go of every cached asset that nothing else holds (built-in resources and the
    /// assets of loaded bundles), until no more go, and hands the freed memory back to the
    /// system. The operation is complete on return: releasing is bookkeeping, not disk work.
    static Ref<AsyncOperation> UnloadUnusedAssets();
    /// The same, returning how many assets went.
    static int ReleaseUnusedAssets();
};

}  // namespace mavo
