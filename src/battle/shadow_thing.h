#pragma once
// Afterimages of fighters. `ShadowThing` is one afterimage: a root object holding frozen
// copies of a fighter's model (`ShadowItem`), faded linearly from opaque to transparent over
// its life in frame time and then destroyed. Copies are drawn with an unlit alpha shader.

#include <string>
#include <vector>

#include "assets/object_pool_by_key.h"
#include "platform/engine/component.h"

namespace mavo {

class Material;
class Renderer;
class SceneObject;

/// One copied model inside an afterimage.
class ShadowItem final : public Object, public ICacheObject<std::string> {
public:
    std::vector<Handle<Renderer>> renders;
    std::vector<Ref<Material>> materialList;
    Handle<SceneObject> gameObject;
    /// The model's item name.
    std::string key;
    bool isInit = false;

    /// A new item with that key and no model.
    static Ref<ShadowItem> Create(const std::string& key);

    /// Switches the copy to the afterimage shader; later calls do nothing.
    void Init();
    /// Every material's "_Color" becomes (1, 1, 1, t).
    void UpdatePer(float t);
    void Dispose();
    void Recover() {}

    std::string GetCacheKey() const override { return key; }
    void SetCacheKey(std::string value) override { key = std::move(value); }
};

class ShadowThing final : public Behaviour {
public:
    /// Seconds of the fade.
    float lifeTime = 0;
    /// Seconds faded so far.
    float time = 0;
    std::vector<Ref<ShadowItem>> list;
    /// Empty and deactivate at the end instead of destroying; nothing sets it.
    bool isRecover = false;

    /// A new, unnamed object carrying a `ShadowThing`.
    static ShadowThing& Create();
    void Reset();
    void AddItem(Ref<ShadowItem> item);
    void Dispose();
    void Recover();

    void Update() override;
};

}  // namespace mavo
