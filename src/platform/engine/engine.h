#pragma once
// Object-level operations scripts and host code share: destroy, instantiate, layers.

#include <string>
#include <string_view>

#include "platform/engine/scene_object.h"

namespace mavo {

/// Destroys a scene object or component at the end of the frame (after `delay` seconds).
void Destroy(Object* object, float delay = 0);
/// Destroys now: callbacks run before it returns; memory lives until the end of the frame.
void DestroyImmediate(Object* object);

/// Maps references between an original tree and its clone.
class CloneMap {
public:
    void Add(const Object* original, Object* clone) { map_[original] = clone; }
    /// The clone of an object inside the copied tree, or the object itself when outside.
    Object* Remap(Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }
    bool Contains(const Object* original) const { return map_.count(original) != 0; }

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// Copies an object tree with its components; references inside the tree point into the copy.
Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
Ref<SceneObject> Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

/// Layer names: 0 "Default", 5 "UI", 8 "Layer8", 30 "MiniGame"; the rest from the package.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
};

}  // namespace mavo
