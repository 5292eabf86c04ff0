/*
 * Finds shaders in one shared bundle, through an instance made on first use. ReadyShaders picks
 * the bundle up from the loader's cache, so it has to run after the bundle has been loaded;
 * without a loaded bundle LoadShader can only look the shader up by name.
 */
#include "assets/shader_manager.h"

#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "platform/graphics/shader_property.h"
#include "platform/runtime/log.h"

namespace mavo {

std::unique_ptr<ShaderManager>& ShaderManager::Slot() {
    static std::unique_ptr<ShaderManager> slot;
    return slot;
}

ShaderManager& ShaderManager::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ShaderManager>();
    return *slot;
}

// Destroys the instance, so references taken from `instance()` earlier must not be used
// afterwards; the next call makes a new one.
void ShaderManager::ResetInstance() { Slot().reset(); }

ShaderManager::ShaderManager()
    : property_Color(PropertyToID("_Color")),
      property_TintColor(PropertyToID("_TintColor")),
      property_BaseColor(PropertyToID("_BaseColor")) {}

void ShaderManager::ReadyShaders() {
    GameLoader* loader = GameVars::loader.Get();
    bundle = Ref<AssetBundle>(loader ? loader->GetData_Obj<AssetBundle>(commonBundle) : nullptr);
    if (!bundle || !bundle->isLoaded()) return;
    // Read every shader now, so materials of later bundles find them by name.
    for (const std::string& name : bundle->GetAllAssetNames()) {
        if (!name.ends_with(".shader")) continue;
        // Caught per shader: one that fails to load is logged and the rest are still read.
        try {
            bundle->LoadAsset<Shader>(name);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

void ShaderManager::Clear() {
    dicCache.clear();
    bundle.Reset();
}

Ref<Shader> ShaderManager::LoadShader(const std::string& name, const std::string& fileName) {
    // A material without a shader file asks for nothing, not for the shader of that name.
    if (fileName.empty()) return {};
    if (bundle && bundle->isLoaded()) {
        if (Ref<Shader> shader = bundle->LoadAsset<Shader>(fileName)) return shader;
    }
    return Ref<Shader>(Shader::Find(name));
}

}  // namespace mavo
