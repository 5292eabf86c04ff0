#pragma once
// Scene objects: a name, a layer, a tag, a transform and components, in one scene's tree.
//
// Destroy takes effect at the end of the frame; `DestroyImmediate` runs the callbacks before
// it returns. Either way memory is freed only after the frame, so code may outlive its own
// object. A destroyed object reads as null through handles and scripts.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/runtime/type_info.h"

namespace mavo {

class Scene;

enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

class SceneObject final : public Object {
public:
    /// A new active object at the root of the active scene.
    explicit SceneObject(std::string name = "New Object");
    ~SceneObject() override;

    static Ref<SceneObject> Create(std::string name = "New Object");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    /// Throws for a layer outside 0..31.
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    HideFlags hideFlags = HideFlags::None;

    Transform& transform() const { return *transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// Activation runs `OnCreate`/`OnEnable` (or `OnDisable`) across the subtree.
    void SetActive(bool active);

    bool IsSceneBound() const override { return true; }
    std::string Describe() const override;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = Make<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), FrameFlagsOf<T>(), true);
        return added;
    }
    /// By registered type; throws when the type is unknown or not a component.
    Component& AddComponent(const TypeInfo& type);
    Component& AddComponent(std::string_view typeName);
    /// Adds without lifecycle calls: templates fill fields first, then `Awaken` the tree.
    Component& AddComponentSuspended(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.Get()); t && !c->Lifecycle().destroyed) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.Get()); t && !c->Lifecycle().destroyed) found.push_back(t);
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitTree(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->ParentObject()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    /// By registered type (a base type finds subclasses).
    Component* GetComponent(const TypeInfo& type) const;
    std::vector<Component*> GetComponentsInChildren(const TypeInfo& type, bool includeInactive) const;
    const std::vector<Ref<Component>>& Components() const { return components_; }
    SceneObject* ParentObject() const;

    /// Calls the method `name` on every component of this object that has one.
    void SendMessage(std::string_view name, std::span<const Value> args = {});
    /// The same on this object and each ancestor.
    void SendMessageUpwards(std::string_view name, std::span<const Value> args = {});
    /// The same on this object and every descendant.
    void BroadcastMessage(std::string_view name, std::span<const Value> args = {});

    /// The first active object with this name (or slash path from a root) in any loaded scene.
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);

    /// Visits this object and its descendants, depth first; stop by returning false.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (const auto& child : transform_->Children()) {
            if (!child->VisitTree(includeInactive, visit)) return false;
        }
        return true;
    }

    /// After a move in the tree: runs enable or disable callbacks if activity changed.
    void RefreshActivation(bool wasActiveInHierarchy);

    /// Runs the deferred `OnCreate`/`OnEnable` of every suspended component in the tree.
    void Awaken();

    /// Destroy machinery; see `Destroy` in engine.h.
    void DestroyNow();
    bool IsDestroyPending() const { return destroyPending_; }
    void MarkDestroyPending() { destroyPending_ = true; }
    void RemoveComponentNow(Component& component);

    // Scene membership, kept by Scene and Transform.
    void SetSceneInternal(Scene* scene);

    /// Which frame callbacks `T` overrides: an inherited one still has `Component` as its class.
    template <class T>
    static constexpr uint8_t FrameFlagsOf() {
        uint8_t flags = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= kHasUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= kHasLateUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= kHasFixedUpdate;
        return flags;
    }

private:
    void Attach(Ref<Component> component, uint8_t callbacks, bool runLifecycle);
    void ActivateTree(bool parentActive);
    void DeactivateTree();
    void RunCreateAndEnable(Component& component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    Ref<Transform> transform_;
    std::vector<Ref<Component>> components_;
    Handle<Scene> scene_;
};

template <class T>
T* Component::GetComponent() const {
    return sceneObject().GetComponent<T>();
}

}  // namespace mavo
