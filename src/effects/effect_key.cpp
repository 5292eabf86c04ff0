/*
 * Splits effect keys and finds their templates in data the loader already holds.
 */
#include "effects/effect_key.h"

#include "assets/game_loader.h"
#include "assets/url_manager.h"
#include "core/game_vars.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/prefab.h"

namespace mavo {

EffectKey EffectKey::Parse(const std::string& key) {
    EffectKey parsed;
    // The first '@' splits: "fire@boom" gives the path for "fire" and the template "boom", while
    // "a@b@c" gives the template "b@c".
    size_t at = key.find('@');
    if (at == std::string::npos) {
        parsed.bundleName = UrlManager::GetEffectPath(key);
    } else {
        parsed.bundleName = UrlManager::GetEffectPath(key.substr(0, at));
        parsed.prefabName = key.substr(at + 1);
    }
    return parsed;
}

// Both arguments are taken by value, since the coroutine may resume after the caller's own are
// gone.
Routine ResolveEffectTemplate(EffectKey key, std::function<void(Prefab*)> done) {
    GameLoader* loader = GameVars::loader.Get();
    if (!loader || !loader->IsLoadedData(key.bundleName)) co_return;
    Object* data = loader->GetData_Obj(key.bundleName);
    if (auto* prefab = dynamic_cast<Prefab*>(data)) {
        done(prefab);
        co_return;
    }
    // The Ref holds the bundle across the wait below; data of another kind casts to null.
    Ref<AssetBundle> bundle(dynamic_cast<AssetBundle*>(data));
    if (!bundle || key.prefabName.empty()) {
        done(nullptr);
        co_return;
    }
    Ref<AssetBundleRequest> request = bundle->LoadAssetAsync(key.prefabName);
    co_await Ref<AsyncOperation>(request);
    done(dynamic_cast<Prefab*>(request->asset.Get()));
}

}  // namespace mavo
