#pragma once
// Scenes: sets of root objects, loaded singly or additively, also asynchronously.
//
// A scene's contents come from a provider that the content layer installs (a scene asset
// by name). "Empty" always exists as a scene with nothing in it; objects kept across loads
// live in a persistent scene of their own.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/runtime/async_operation.h"

namespace mavo {

class Scene final : public Object {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    int buildIndex = -1;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<Ref<SceneObject>>& Roots() const { return roots_; }
    std::vector<SceneObject*> GetRootObjects() const;

    void AddRoot(Ref<SceneObject> object);
    Ref<SceneObject> RemoveRoot(SceneObject& object);
    /// Destroys every root object now (unloading).
    void Clear();
    void SetLoaded(bool loaded) { loaded_ = loaded; }

private:
    friend class SceneManager;
    std::string name_;
    bool loaded_ = false;
    std::vector<Ref<SceneObject>> roots_;
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
public:
    /// Fills `scene` from the scene named `name`; returns false when there is no such scene.
    using Provider = std::function<bool(const std::string& name, Scene& scene)>;
    static void SetProvider(Provider provider);

    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    /// The scene that holds objects kept across loads.
    static Scene& PersistentScene();

    /// Loads at once; throws naming the scene when it does not exist.
    static Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads on a later frame; the operation completes once the scene is in place.
    static Ref<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Ref<AsyncOperation> UnloadSceneAsync(const std::string& name);

    /// Keeps a root object (and its tree) across scene loads.
    static void DontDestroyOnLoad(SceneObject& object);

    /// Raised after a scene was loaded, and after one was unloaded.
    static Callback<void(Scene*, LoadSceneMode)>& sceneLoaded();
    static Callback<void(Scene*)>& sceneUnloaded();

    /// Advances pending asynchronous loads; the frame loop calls it once a frame.
    static void Tick();
    /// Drops every scene (teardown and tests).
    static void Reset();
};

}  // namespace mavo
