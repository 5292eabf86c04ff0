#pragma once
// Templates: a `.prefab` file is one tree of objects and components; a `.scene` file is the
// root trees of a scene. Both keep their parsed tree, with every field converted and checked
// when the file is read, and build fresh objects from it on each use. Building from the
// tree rather than cloning a hidden master object keeps templates out of every scene (no
// object to hide from look-ups, none for a scene unload to destroy) and reports a bad
// field once, when the file is read, instead of on some later instantiation.

#include <memory>
#include <span>

#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class SceneObject;
class Scene;
class TemplateTree;

class Prefab final : public Asset {
public:
    explicit Prefab(std::shared_ptr<const TemplateTree> tree);
    ~Prefab() override;

    /// Builds a new instance under `parent` (null: at the root of the active scene). Its
    /// components get `OnCreate` and `OnEnable` after every field is filled; the instance
    /// holds this template while it lives.
    Ref<SceneObject> Instantiate(Transform* parent = nullptr) const;
    Ref<SceneObject> Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

    /// The root node's name, which instances take.
    const std::string& RootName() const;
    const TemplateTree& Tree() const { return *tree_; }

    /// Reads a ".prefab" file.
    static Ref<Asset> Read(std::span<const uint8_t> bytes, AssetContext& context);

private:
    std::shared_ptr<const TemplateTree> tree_;
};

/// The contents of a scene; `SceneSource` installs these as the source of scenes by name.
class SceneAsset final : public Asset {
public:
    explicit SceneAsset(std::shared_ptr<const TemplateTree> tree);
    ~SceneAsset() override;

    /// Builds every root object into `scene`.
    void BuildInto(Scene& scene) const;

    /// Reads a ".scene" file.
    static Ref<Asset> Read(std::span<const uint8_t> bytes, AssetContext& context);

private:
    std::shared_ptr<const TemplateTree> tree_;
};

/// Put on the root of every instance: it holds the template (and so the assets the template
/// refers to) for as long as the instance lives, so that releasing unused assets keeps them.
class TemplateLink final : public Component {
public:
    Ref<Asset> source;

    /// Registers the type table that lets instances be cloned with their link.
    static void EnsureRegistered();
};

}  // namespace mavo
