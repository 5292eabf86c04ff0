#include "assets/shader_manager.h"

#include "assets/game_loader.h"
#include "core/game_vars.h"

namespace mavo {

namespace {
// Stand-in property ids until the drawing layer installs its own: one number per name.
int LocalPropertyId(const std::string& name) {
    static std::unordered_map<std::string, int> ids;
    auto [it, made] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
    return it->second;
}
int PropertyId(const std::string& name) {
    return ShaderManager::hooks.propertyToId ? ShaderManager::hooks.propertyToId(name) : LocalPropertyId(name);
}
}  // namespace

std::unique_ptr<ShaderManager>& ShaderManager::Slot() {
    static std::unique_ptr<ShaderManager> slot;
    return slot;
}

ShaderManager& ShaderManager::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ShaderManager>();
    return *slot;
}

void ShaderManager::ResetInstance() { Slot().reset(); }

ShaderManager::ShaderManager()
    : property_Color(PropertyId("_Color")),
      property_TintColor(PropertyId("_TintColor")),
      property_BaseColor(PropertyId("_BaseColor")) {}

void ShaderManager::ReadyShaders() {
    GameLoader* loader = GameVars::loader.Get();
    bundle = Ref<AssetBundle>(loader ? loader->GetData_Obj<AssetBundle>(commonBundle) : nullptr);
}

void ShaderManager::Clear() {
    dicCache.clear();
    bundle.Reset();
}

Ref<Asset> ShaderManager::LoadShader(const std::string& name, const std::string& fileName) {
    if (bundle && bundle->isLoaded() && !fileName.empty()) {
        if (Ref<Asset> shader = bundle->LoadAsset(fileName)) return shader;
    }
    return hooks.find ? hooks.find(name) : Ref<Asset>();
}

}  // namespace mavo
