#pragma once
// `PrefabPoolUtil`: pools of instantiated scene objects keyed by bundle and template name,
// with a hidden persistent parent for the idle ones. Made and used by the scripts.

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/engine/scene_object.h"
#include "platform/runtime/object.h"

namespace mavo {

class PrefabPoolUtil final : public Object {
public:
    static constexpr int maxIdlePerKey = 100;

    explicit PrefabPoolUtil(const std::string& name);
    ~PrefabPoolUtil() override;

    /// A pooled copy of the template, or a new one; active either way.
    SceneObject* LoadGameObject(const std::string& bundleUrl, const std::string* prefabName);
    SceneObject* LoadGameObject(const std::string& bundleUrl, const std::string& prefabName) {
        return LoadGameObject(bundleUrl, &prefabName);
    }
    void RecoverObj(SceneObject* obj);
    void Clear();
    void Reset();

    /// What the pool handed out, by object, with its key. An entry holds a handle, so an object
    /// destroyed elsewhere whose address comes back for another object is not taken as ours.
    struct Handed {
        Handle<SceneObject> object;
        std::string key;
    };
    std::unordered_map<const SceneObject*, Handed> dicObj;
    std::unordered_map<std::string, std::deque<Handle<SceneObject>>> dicCache;
    int maxCount = 10;
    Handle<SceneObject> cacheRoot;

private:
    Ref<SceneObject> root_;  // the pool made it; it lives as long as the pool
};

}  // namespace mavo
