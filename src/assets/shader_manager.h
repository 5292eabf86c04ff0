#pragma once
// `ShaderManager`: the shared shader bundle "Shader/S_Common.mavo3d", from which shaders are
// taken by file name, and `ShaderKeys`, the program's one global shader keyword.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/content/asset.h"
#include "platform/content/asset_bundle.h"
#include "platform/graphics/shader.h"

namespace mavo {

class ShaderKeys {
public:
    static constexpr const char* ON_HDR_KEY = "ON_HDR_KEY";
};

class ShaderManager {
public:
    static inline const char* commonBundle = "Shader/S_Common.mavo3d";

    static ShaderManager& instance();

    int property_Color = 0;
    int property_TintColor = 0;
    int property_BaseColor = 0;
    std::unordered_map<std::string, Ref<Shader>> dicCache;
    Ref<AssetBundle> bundle;

    /// Keeps the loader's cached shader bundle (null when it is not cached as a bundle) and
    /// reads its shaders, so that materials find them by name.
    void ReadyShaders();
    void Clear();
    /// A shader of the bundle by file name, else the drawing layer's shader of that name;
    /// none for an empty file name.
    Ref<Shader> LoadShader(const std::string& name, const std::string& fileName);

    ShaderManager();

    /// Drops the shared instance (tests).
    static void ResetInstance();

private:
    static std::unique_ptr<ShaderManager>& Slot();
};

}  // namespace mavo
