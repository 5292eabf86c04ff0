/*
 * Manages which scenes are loaded and which of them is active, and carries objects across scene
 * changes. Immediate loads go straight to DoLoad, while asynchronous loads and unloads wait in a
 * queue that Tick works through from the front. A scene holds references to its root objects and
 * destroys them when it is cleared. The persistent scene is kept apart from the list of loaded
 * scenes, so a Single load, which unloads everything in that list, does not reach it.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/frame_loop.h"
#include "platform/runtime/link.h"
#include "platform/runtime/log.h"

namespace mavo {

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& r : roots_) {
        // Roots that are destroyed but still listed are left out.
        if (!r->IsDestroyed()) roots.push_back(r.Get());
    }
    return roots;
}

void Scene::AddRoot(Ref<SceneObject> object) {
    object->SetSceneInternal(this);
    roots_.push_back(std::move(object));
}

// Hands the reference to the caller so the object stays alive between two scenes. The result is
// empty if the object is not a root here, and the object's own scene pointer is left for AddRoot
// to update.
Ref<SceneObject> Scene::RemoveRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const Ref<SceneObject>& r) { return r.Get() == &object; });
    if (it == roots_.end()) return {};
    Ref<SceneObject> kept = *it;
    roots_.erase(it);
    return kept;
}

void Scene::Clear() {
    // Walks a copy, which keeps each root alive during its destruction and is unaffected if that
    // changes roots_.
    auto roots = roots_;
    for (auto& root : roots) root->DestroyNow();
    roots_.clear();
}

namespace {
struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    Ref<AsyncOperation> operation;
    bool unload = false;
    int framesWaited = 0;
};

// Where a scene's contents come from: the content layer fills it.
Link<bool(const std::string&, Scene&)> sceneProvider{"SceneManager::SetProvider"};

struct SceneState {
    std::vector<Ref<Scene>> scenes;
    Ref<Scene> active;
    Ref<Scene> persistent;
    std::vector<PendingLoad> pending;
    Callback<void(Scene*, LoadSceneMode)> loaded;
    Callback<void(Scene*)> unloaded;
    int nextBuildIndex = 0;
};

SceneState& State() {
    static SceneState state;
    return state;
}

void Unload(Scene& scene) {
    auto& state = State();
    // Erasing the scene from the list may drop its last other reference, and the unloaded callback
    // still needs it.
    Ref<Scene> keep(&scene);
    scene.Clear();
    std::erase_if(state.scenes, [&](const Ref<Scene>& s) { return s.Get() == &scene; });
    state.unloaded(&scene);
}

// Fills the new scene first and unloads the old ones only after that succeeded, so a name that
// does not exist leaves the loaded scenes as they were. The name "Empty" needs no provider and
// gives a scene without contents.
Scene& DoLoad(const std::string& name, LoadSceneMode mode) {
    auto& state = State();
    auto scene = Make<Scene>(name);
    if (name != "Empty") {
        if (!sceneProvider) throw ArgumentError("scene \"" + name + "\" cannot be loaded: no scene source");
        // Objects the scene creates must land in it, so it is active while it fills.
        Ref<Scene> previous = state.active;
        state.active = scene;
        state.scenes.push_back(scene);
        bool found = false;
        try {
            found = sceneProvider(name, *scene);
        } catch (...) {
            std::erase_if(state.scenes, [&](const Ref<Scene>& s) { return s == scene; });
            scene->Clear();
            state.active = previous;
            throw;
        }
        state.active = previous;
        // Taken out of the list again so that the Single branch below unloads the old scenes and
        // not this one.
        std::erase_if(state.scenes, [&](const Ref<Scene>& s) { return s == scene; });
        if (!found) {
            scene->Clear();
            throw ArgumentError("scene \"" + name + "\" does not exist");
        }
    }
    if (mode == LoadSceneMode::Single) {
        // Unload erases from state.scenes, so the loop needs its own copy.
        auto old = state.scenes;
        for (auto& s : old) Unload(*s);
    }
    // Counts successful loads rather than identifying the scene: failed ones have thrown before
    // this point and use up no number.
    scene->buildIndex = state.nextBuildIndex++;
    scene->SetLoaded(true);
    state.scenes.push_back(scene);
    // An Additive load leaves the active scene alone unless there is none yet.
    if (mode == LoadSceneMode::Single || !state.active) state.active = scene;
    state.loaded(scene.Get(), mode);
    return *scene;
}
}  // namespace

void SceneManager::SetProvider(Provider provider) { sceneProvider = std::move(provider); }

Scene& SceneManager::GetActiveScene() {
    auto& state = State();
    if (!state.active) {
        // Created on demand, so callers get a scene even before the first load. The loaded
        // callback is not raised for it.
        state.active = Make<Scene>("Untitled");
        state.active->SetLoaded(true);
        state.scenes.push_back(state.active);
    }
    return *state.active;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    auto& state = State();
    if (!scene.isLoaded()) return false;
    state.active = Ref<Scene>(&scene);
    return true;
}

int SceneManager::sceneCount() { return static_cast<int>(State().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = State().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<size_t>(index)].Get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : State().scenes) {
        // If a scene was added twice under one name, the one listed first is found, which is also
        // the one UnloadSceneAsync removes.
        if (s->name() == name) return s.Get();
    }
    return nullptr;
}

Scene& SceneManager::PersistentScene() {
    auto& state = State();
    if (!state.persistent) {
        state.persistent = Make<Scene>("DontDestroyOnLoad");
        state.persistent->SetLoaded(true);
    }
    return *state.persistent;
}

// Loads within the call and throws to the caller on failure, unlike LoadSceneAsync, which reports
// through its operation.
Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return DoLoad(name, mode); }

Ref<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto operation = Make<AsyncOperation>();
    State().pending.push_back({name, mode, operation});
    return operation;
}

Ref<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto operation = Make<AsyncOperation>();
    State().pending.push_back({name, LoadSceneMode::Additive, operation, true});
    return operation;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    // The whole tree moves: passing a child takes its topmost ancestor, and everything below that,
    // along.
    SceneObject* root = &object.transform().root().sceneObject();
    Scene* from = root->scene();
    Scene& persistent = PersistentScene();
    if (from == &persistent) return;
    Ref<SceneObject> keep = from ? from->RemoveRoot(*root) : Ref<SceneObject>(root);
    // Covers a root that names a scene but is missing from that scene's list.
    if (!keep) keep = Ref<SceneObject>(root);
    persistent.AddRoot(keep);
}

Callback<void(Scene*, LoadSceneMode)>& SceneManager::sceneLoaded() { return State().loaded; }
Callback<void(Scene*)>& SceneManager::sceneUnloaded() { return State().unloaded; }

void SceneManager::Tick() {
    auto& state = State();
    if (state.pending.empty()) return;
    // One operation a frame, in the order asked; each completes on the frame after it was asked.
    PendingLoad& next = state.pending.front();
    // Only the front entry counts its frames, so two loads queued together finish on the second
    // and fourth Tick.
    if (next.framesWaited++ == 0) {
        next.operation->SetProgress(0.9f);
        return;
    }
    // Taken off the queue before it runs. Callbacks raised by the load may queue more work, which
    // could leave the reference to the front entry dangling, and a load that fails must not block
    // those behind it.
    PendingLoad load = std::move(next);
    state.pending.erase(state.pending.begin());
    try {
        if (load.unload) {
            if (Scene* scene = GetSceneByName(load.name)) Unload(*scene);
            else throw ArgumentError("scene \"" + load.name + "\" is not loaded");
        } else {
            DoLoad(load.name, load.mode);
        }
        load.operation->Complete();
    } catch (const std::exception& e) {
        Log::Error(e.what());
        load.operation->Fail(e.what());
    }
}

void SceneManager::Reset() {
    auto& state = State();
    // Clears the scenes directly instead of through Unload, so no unloaded callback is raised.
    // Subscribers to both callbacks stay, and build indices go on counting.
    auto scenes = state.scenes;
    for (auto& s : scenes) s->Clear();
    if (state.persistent) state.persistent->Clear();
    state.scenes.clear();
    state.active.Reset();
    state.persistent.Reset();
    state.pending.clear();
}

}  // namespace mavo
