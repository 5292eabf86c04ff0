/*
 * Builds scene objects and carries their components through creation, enabling, messages and
 * destruction. Adding a component or activating a tree leads to RunCreateAndEnable, which reads
 * the flags in Lifecycle() to decide which callbacks are still due and registers the component
 * with the frame loop. Activity is worked out by walking up the parents, so a caller reads it
 * before a change and hands the old value to RefreshActivation. Callbacks may alter the lists
 * being walked, so those walks run over copies. Destruction ends by handing the object to the
 * frame loop, which keeps it until the frame ends.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
// A callback that throws is logged with the component it belongs to; the caller goes on.
template <class F>
void Guarded(Component& component, const char* what, F&& call) {
    // Only exceptions derived from std::exception stop here; anything else thrown passes on to the
    // caller.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(component.Describe() + " " + what + ": " + e.what());
    }
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    transform_ = Make<Transform>();
    transform_->owner_ = Handle<SceneObject>(this);
    // Marked by hand, so RunCreateAndEnable never calls OnCreate on the transform.
    transform_->Lifecycle().created = true;
    components_.push_back(Ref<Component>(transform_));
    SceneManager::GetActiveScene().AddRoot(Ref<SceneObject>(this));
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name) { return Make<SceneObject>(std::move(name)); }

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentError("layer " + std::to_string(layer) + " is outside 0..31");
    layer_ = layer;
}

Scene* SceneObject::scene() const { return scene_.Get(); }

void SceneObject::SetSceneInternal(Scene* scene) {
    scene_ = Handle<Scene>(scene);
    // The whole subtree follows, so a child never keeps the handle of the scene its parent has
    // left.
    for (const auto& child : transform_->Children()) child->SetSceneInternal(scene);
}

SceneObject* SceneObject::ParentObject() const {
    Transform* parent = transform_->parent();
    return parent ? parent->SceneObjectOrNull() : nullptr;
}

bool SceneObject::activeInHierarchy() const {
    // Nothing is cached: one inactive or destroyed ancestor turns the whole branch off, at the
    // cost of a walk to the root on each call.
    for (const SceneObject* o = this; o; o = o->ParentObject()) {
        if (!o->activeSelf_ || o->IsDestroyed()) return false;
    }
    return true;
}

std::string SceneObject::Describe() const { return "SceneObject \"" + name_ + "\""; }

void SceneObject::RunCreateAndEnable(Component& component) {
    auto& state = component.Lifecycle();
    if (state.destroyed) return;
    if (!state.created) {
        // Set before the call, so an OnCreate that leads back here does not run a second time.
        state.created = true;
        Guarded(component, "OnCreate", [&] { component.OnCreate(); });
    }
    // OnCreate may have destroyed the component or switched the object off. In that case OnEnable
    // waits for a later activation, or never comes.
    if (state.destroyed || IsDestroyed() || !activeInHierarchy()) return;
    if (component.IsEnabled() && !state.enabledCalled) {
        state.enabledCalled = true;
        auto& loop = FrameLoop::Instance();
        // Registration comes before OnEnable, so a callback that disables the object finds the
        // component registered and can take it out again.
        loop.Register(component);
        if (!state.started) loop.QueueStart(component);
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void SceneObject::Attach(Ref<Component> component, uint8_t callbacks, bool runLifecycle) {
    if (IsDestroyed()) throw NullReferenceError("cannot add a component to destroyed " + Describe());
    Component& added = *component;
    // The owner must be set before any lifecycle call, because the callbacks reach their object
    // through it. The reference `added` stays valid after the move below, since components_ then
    // holds the component.
    added.owner_ = Handle<SceneObject>(this);
    added.Lifecycle().callbacks = callbacks;
    components_.push_back(std::move(component));
    if (runLifecycle && activeInHierarchy()) RunCreateAndEnable(added);
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    Component& added = AddComponentSuspended(type);
    // On an inactive object nothing runs yet; ActivateTree makes up for OnCreate and OnEnable
    // later.
    if (activeInHierarchy()) RunCreateAndEnable(added);
    return added;
}

Component& SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Instance().FindByName(typeName);
    if (!type) throw ArgumentError("unknown component type \"" + std::string(typeName) + "\"");
    return AddComponent(*type);
}

Component& SceneObject::AddComponentSuspended(const TypeInfo& type) {
    static const TypeInfo* transformType = TypeOf<Transform>();
    // An object has exactly one transform, so asking for another returns the existing one.
    if (transformType && type.IsA(*transformType)) return *transform_;
    Ref<Object> created = type.Create();
    auto* component = dynamic_cast<Component*>(created.Get());
    if (!component) throw ArgumentError("\"" + type.FullName() + "\" is not a component type");
    Ref<Component> ref(component);
    Attach(ref, type.frameCallbacks, false);
    return *component;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        // A component being removed is still in the list while its OnDestroy runs, hence the check
        // of the flag.
        if (!c->Lifecycle().destroyed && c->GetType().IsA(type)) return c.Get();
    }
    return nullptr;
}

std::vector<Component*> SceneObject::GetComponentsInChildren(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> found;
    VisitTree(includeInactive, [&](const SceneObject& o) {
        for (const auto& c : o.components_) {
            if (!c->Lifecycle().destroyed && c->GetType().IsA(type)) found.push_back(c.Get());
        }
        return true;
    });
    return found;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so only
    // activeSelf_ changes and no callback runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActivation(was);
}

void SceneObject::RefreshActivation(bool wasActiveInHierarchy) {
    bool now = activeInHierarchy();
    if (now == wasActiveInHierarchy) return;
    // A callback may drop the last other reference to this object; this one keeps it alive until
    // the walk is over.
    Ref<SceneObject> keep(this);
    if (now) {
        ActivateTree(true);
    } else {
        DeactivateTree();
    }
}

void SceneObject::ActivateTree(bool) {
    // Components added by a callback during the walk are handled by their own add.
    auto components = components_;
    for (auto& c : components) {
        // Checked again for each component, because the callback before it may have destroyed the
        // object or switched it off.
        if (IsDestroyed() || !activeInHierarchy()) return;
        RunCreateAndEnable(*c);
    }
    auto children = transform_->Children();
    for (auto& child : children) {
        // A child that was switched off itself stays off when its parent comes on.
        if (child->activeSelf_ && !child->IsDestroyed()) child->ActivateTree(true);
    }
}

void SceneObject::DeactivateTree() {
    auto components = components_;
    auto& loop = FrameLoop::Instance();
    for (auto& c : components) {
        auto& state = c->Lifecycle();
        if (!state.enabledCalled) continue;
        // Cleared before the call, so a nested deactivation from OnDisable does not run it twice.
        state.enabledCalled = false;
        Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
        loop.Unregister(*c);
    }
    auto children = transform_->Children();
    for (auto& child : children) {
        if (child->activeSelf_) child->DeactivateTree();
    }
}

void SceneObject::Awaken() {
    if (!activeInHierarchy()) return;
    // Components that already had their callbacks are passed over by their flags, so a second call
    // repeats nothing.
    ActivateTree(true);
}

void SceneObject::SendMessage(std::string_view name, std::span<const Value> args) {
    auto components = components_;
    for (auto& c : components) {
        if (c->Lifecycle().destroyed) continue;
        // Only a Behaviour can be disabled; other components receive the message regardless. The
        // activity of the object itself is not checked here.
        if (auto* b = dynamic_cast<Behaviour*>(c.Get()); b && !b->enabled()) continue;
        try {
            SendMessageTo(*c, name, args);
        } catch (const std::exception& e) {
            Log::Exception(c->Describe() + " " + std::string(name) + ": " + e.what());
        }
    }
}

void SceneObject::SendMessageUpwards(std::string_view name, std::span<const Value> args) {
    Ref<SceneObject> at(this);
    while (at) {
        at->SendMessage(name, args);
        // The parent is read after the handlers ran, so a handler that moves the object also
        // changes the route upwards.
        at = Ref<SceneObject>(at->ParentObject());
    }
}

void SceneObject::BroadcastMessage(std::string_view name, std::span<const Value> args) {
    // The receivers are fixed before the first message goes out. Objects that a handler adds are
    // not reached, and objects it destroys are skipped below.
    std::vector<Ref<SceneObject>> tree;
    VisitTree(false, [&](const SceneObject& o) {
        tree.emplace_back(const_cast<SceneObject*>(&o));
        return true;
    });
    for (auto& o : tree) {
        if (!o->IsDestroyed()) o->SendMessage(name, args);
    }
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    std::string_view path = nameOrPath;
    bool rooted = !path.empty() && path[0] == '/';
    if (rooted) path.remove_prefix(1);
    auto first = path.find('/');
    std::string_view head = path.substr(0, first);
    // "/A/B/C" gives head "A" and rest "B/C". "B" gives head "B" and an empty rest and is searched
    // at any depth, while "/B" matches roots only.
    std::string_view rest = first == std::string_view::npos ? std::string_view() : path.substr(first + 1);
    // The one index past the scene count stands for the persistent scene, which is therefore
    // searched last.
    for (int i = 0; i < SceneManager::sceneCount() + 1; ++i) {
        Scene* scene = i < SceneManager::sceneCount() ? SceneManager::GetSceneAt(i) : &SceneManager::PersistentScene();
        if (!scene) continue;
        for (const auto& root : scene->Roots()) {
            if (root->IsDestroyed() || !root->activeInHierarchy()) continue;
            if (first != std::string_view::npos) {
                if (root->name() != head) continue;
                if (Transform* t = root->transform().Find(rest); t && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
                // A root of the right name without an active match below does not end the search;
                // another root may share its name.
                continue;
            }
            if (root->name() == head) return root.Get();
            if (rooted) continue;
            SceneObject* found = nullptr;
            root->VisitTree(false, [&](const SceneObject& o) {
                if (o.name() == head) found = const_cast<SceneObject*>(&o);
                return !found;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    for (int i = 0; i < SceneManager::sceneCount() + 1; ++i) {
        Scene* scene = i < SceneManager::sceneCount() ? SceneManager::GetSceneAt(i) : &SceneManager::PersistentScene();
        if (!scene) continue;
        for (const auto& root : scene->Roots()) {
            SceneObject* found = nullptr;
            // Inactive branches, and destroyed objects with them, are skipped by VisitTree itself.
            root->VisitTree(false, [&](const SceneObject& o) {
                if (o.CompareTag(tag)) found = const_cast<SceneObject*>(&o);
                return !found;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

void SceneObject::RemoveComponentNow(Component& component) {
    auto& state = component.Lifecycle();
    if (state.destroyed) return;
    // The other methods use transform_ without a null check, so it has to stay for as long as the
    // object does.
    if (&component == transform_.Get()) throw ArgumentError("a transform cannot be removed from " + Describe());
    // The erase below drops the list's reference; this one carries the component on to the end of
    // the frame.
    Ref<Component> keep(&component);
    auto& loop = FrameLoop::Instance();
    if (state.enabledCalled) {
        state.enabledCalled = false;
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
        loop.Unregister(component);
    }
    // Set before OnDestroy, so a removal requested from inside it returns at once.
    state.destroyed = true;
    // A component that never had OnCreate, such as one on an object that was never active, gets no
    // OnDestroy either.
    if (state.created) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    loop.Unregister(component);
    component.FinishDestroy();
    std::erase_if(components_, [&](const Ref<Component>& c) { return c.Get() == &component; });
    loop.KeepUntilEndOfFrame(keep);
}

void SceneObject::DestroyNow() {
    if (IsDestroyed()) return;
    Ref<SceneObject> keep(this);
    destroyPending_ = true;
    // Children go first, so a parent's OnDestroy still sees a consistent (empty) tree.
    auto children = transform_->Children();
    for (auto& child : children) child->DestroyNow();
    auto& loop = FrameLoop::Instance();
    auto components = components_;
    // Two passes: every component is disabled before the first OnDestroy runs, so none of them
    // meets a sibling that is still enabled.
    for (auto& c : components) {
        auto& state = c->Lifecycle();
        if (state.enabledCalled) {
            state.enabledCalled = false;
            Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
            loop.Unregister(*c);
        }
    }
    for (auto& c : components) {
        auto& state = c->Lifecycle();
        if (state.destroyed) continue;
        state.destroyed = true;
        if (state.created) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        loop.Unregister(*c);
        c->FinishDestroy();
    }
    MarkDestroyed();
    // Leaving the tree comes last, so the callbacks above still find the object in its place. An
    // object sits either in its parent's list or among its scene's roots.
    if (Transform* parent = transform_->parent()) {
        parent->DetachChild(*this);
    } else if (Scene* s = scene()) {
        s->RemoveRoot(*this);
    }
    loop.KeepUntilEndOfFrame(keep);
}

}  // namespace mavo
