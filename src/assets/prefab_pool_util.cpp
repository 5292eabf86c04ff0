/*
 * Reuses instances of bundle templates. LoadGameObject takes an object from the idle queue of its
 * key in `dicCache`, or instantiates the prefab, and notes it in `dicObj`. RecoverObj looks the
 * object up there to learn its key, then queues it again under the persistent root or destroys it.
 */
#include "assets/prefab_pool_util.h"

#include "assets/assets_manager.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

namespace mavo {

PrefabPoolUtil::PrefabPoolUtil(const std::string& name) {
    root_ = SceneObject::Create(name);
    SceneManager::DontDestroyOnLoad(*root_);
    cacheRoot = Handle<SceneObject>(root_.Get());
}

PrefabPoolUtil::~PrefabPoolUtil() = default;

SceneObject* PrefabPoolUtil::LoadGameObject(const std::string& bundleUrl, const std::string* prefabName) {
    // "a.mavo3d" with "Hero" gives "a.mavo3d@Hero", and a null name gives "a.mavo3d" alone. An
    // empty name still adds the "@", so it has its own queue.
    std::string key = prefabName ? bundleUrl + "@" + *prefabName : bundleUrl;
    auto idle = dicCache.find(key);
    while (idle != dicCache.end() && !idle->second.empty()) {
        Handle<SceneObject> pooled = std::move(idle->second.front());
        idle->second.pop_front();
        // An idle object destroyed by other code (a scene unload, a script) is skipped.
        SceneObject* obj = pooled.Get();
        if (!obj) continue;
        dicObj[obj] = {pooled, key};
        obj->SetActive(true);
        return obj;
    }
    Ref<Prefab> prefab = AssetsManager::LoadPrefab(bundleUrl, prefabName ? *prefabName : std::string());
    if (!prefab) throw ArgumentError("The Object you want to instantiate is null.");
    Ref<SceneObject> made = prefab->Instantiate();
    dicObj[made.Get()] = {Handle<SceneObject>(made.Get()), key};
    made->SetActive(true);
    return made.Get();
}

void PrefabPoolUtil::RecoverObj(SceneObject* obj) {
    if (!obj || !obj->activeSelf()) return;
    SceneObject* root = cacheRoot.Get();
    auto handed = dicObj.find(obj);
    if (handed != dicObj.end() && handed->second.object.Get() != obj) {
        dicObj.erase(handed);
        handed = dicObj.end();
    }
    if (handed != dicObj.end() && root && root->activeSelf()) {
        std::string key = std::move(handed->second.key);
        dicObj.erase(handed);
        auto& idle = dicCache[key];
        // With 100 objects idle under the key, the next one falls through to `Destroy`.
        if (static_cast<int>(idle.size()) < maxIdlePerKey) {
            // An inactive object is turned away at the top, so recovering it twice cannot queue it
            // twice.
            obj->SetActive(false);
            obj->transform().SetParent(&root->transform(), false);
            idle.emplace_back(obj);
            return;
        }
    }
    Destroy(obj);
}

// Objects still in use survive but are forgotten, so a later RecoverObj destroys them.
void PrefabPoolUtil::Clear() {
    for (auto& [key, idle] : dicCache) {
        for (Handle<SceneObject>& obj : idle) {
            if (SceneObject* live = obj.Get()) Destroy(live);
        }
    }
    dicObj.clear();
    dicCache.clear();
}

// Unlike Clear, this destroys nothing.
void PrefabPoolUtil::Reset() {
    dicObj.clear();
    dicCache.clear();
}

}  // namespace mavo
