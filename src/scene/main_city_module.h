#pragma once
// `MainCityModule`: the scene host. One module, kept across engine scene loads for the whole
// run, that loads, enters and clears the maps and is the access point to what lives in the
// current map: the thing registry, the scene logic, the camera controller, the full-screen
// click catcher and a shared pool of small objects.

#include <cstdint>
#include <optional>
#include <vector>
#include <string>

#include "scene/map_scene_base.h"
#include "scene/scene_links.h"

namespace mavo {

class BaseSceneLogic;
class CameraController;

class UIPanelMainCity;
class SceneObject;

class MainCityModule : public MapSceneBase {
public:
    /// The one host; set at its creation and never cleared.
    static inline Handle<MainCityModule> instance;
    static inline bool isEditorMode = false;

    Ref<SceneThings> thingsContainer;
    Ref<BaseSceneLogic> sceneLogic;
    Handle<CameraController> cameraController;
    Handle<SceneObject> damageContainer;
    Handle<UIPanelMainCity> uiMainCity;

    static int GetCurrentMapId();

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void Show(const Value& data) override {}
    void Close() override;
    void Dispose() override;
    std::optional<std::vector<std::string>> GetListNotificationInterests() override;
    void HandleNotification(const mvc::Notification& notification) override;

    void ClearMap() override;
    void ClearMap_NoCleanScene();
    void EnterScene() override;
    void CreateLogic();
    void SetThingContainerActive(bool active);
    void OnClickCharacter(uint32_t characterId);
    void OnUISceneBoxClick(const std::string& text);
    void PlayerSceneBGM(int id);

protected:
    bool IsEditorMode() const override { return isEditorMode; }
};

}  // namespace mavo
