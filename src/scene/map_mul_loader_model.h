#pragma once
// `MapMulLoaderModel`: keeps several map scenes loaded beside the scene host's map and
// shows one of them: the chosen map's scene becomes the active scene and its "SceneRoot" is
// shown while the other maps' roots are hidden. It serves one load at a time.

#include <optional>
#include <string>
#include <vector>

#include "core/module.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/routine.h"

namespace mavo {

class SceneObject;

class MapMulLoaderModel : public Module {
public:
    static inline Handle<MapMulLoaderModel> ins;

    std::string mapName;
    Callback<void()> loadSceneDone;
    Ref<Map<std::string, bool>> loadingSecenDic = Make<Map<std::string, bool>>();
    Ref<Map<std::string, Handle<SceneObject>>> loadedSceneDic = Make<Map<std::string, Handle<SceneObject>>>();

    void ModuleAwake() override;
    void Show(const Value& data) override {}
    void Close() override;
    std::optional<std::vector<std::string>> GetListNotificationInterests() override;
    void HandleNotification(const mvc::Notification& notification) override;

    void Handle_SCENE_ENTERMAP_END();
    void ChangeToShowMap();
    void ChangeToShowMap(const std::string& name);
    void LoadMap(const std::string& name, Callback<void()> done);
    bool CheckIsInScene(const std::string& sceneName) const;
    SceneObject* GetSceneRoot(const std::string& sceneName) const;

private:
    void LoadBundles(const std::string& name);
    Routine LoadSceneRoutine(std::string name);
    /// Ends a load of `name` that cannot go on: logs why and forgets that it was under way.
    void AbandonLoad(const std::string& name, const std::string& why);
};

}  // namespace mavo
