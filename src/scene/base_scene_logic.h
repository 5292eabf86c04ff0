#pragma once
// The scene logic: the per-map behaviour object that the scene host makes at every map
// entry and destroys before the next. `BaseSceneLogic` owns the scene-wide event dispatcher,
// which a destroyed logic replaces by a fresh, empty one, so listeners register again after
// every entry. `GameSceneLogic` serves the game, `EditorSceneLogic` the map-editing program.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/u_event_dispatcher.h"
#include "platform/mvc/notification.h"
#include "platform/runtime/link.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class MainCityModule;
class SceneLogicPart;
class StoryPlotObjectsLogic;

class BaseSceneLogic : public Object {
public:
    static constexpr const char* Event_AddCharacter = "SceneLogic_Event_AddCharacter";
    static constexpr const char* Event_RemoveCharacter = "SceneLogic_Event_RemoveCharacter";
    static constexpr const char* Event_SkillHit = "SceneLogic_Event_SkillHit";
    static constexpr const char* Event_ShowSkillUI = "SceneLogic_Event_ShowSkillUI";
    static constexpr const char* Event_HideSkillUI = "SceneLogic_Event_HideSkillUI";
    static constexpr const char* Event_MyHeroStartUseSkill = "SceneLogic_Event_MyHeroStartUseSkill";
    static constexpr const char* Event_MyHeroDoneUseSkill = "SceneLogic_Event_MyHeroDoneUseSkill";
    static constexpr const char* Event_MyHeroStartGotoPosition = "SceneLogic_Event_MyHeroStartGotoPosition";
    static constexpr const char* Event_AddMonster = "SceneLogic_Event_AddMonster";
    static constexpr const char* Event_RemoveMonster = "SceneLogic_Event_RemoveMonster";

    /// The dispatcher of scene-wide events; a fresh one after every logic's destruction.
    static UEventDispatcher& sceneEventDispatcher();
    static Ref<UEventDispatcher> sceneEventDispatcherRef();

    Handle<MainCityModule> mainCity;

    virtual void EnterScene() {}
    virtual void Update() {}
    virtual void HandleNotification(const mvc::Notification& notification) {}
    virtual void Clear() {}
    /// Replaces the dispatcher, dropping every listener.
    virtual void OnDestroy();

private:
    static inline Ref<UEventDispatcher> dispatcher_;
};

class GameSceneLogic : public BaseSceneLogic {
public:
    GameSceneLogic();

    Ref<StoryPlotObjectsLogic> m_storyPlotObjectsLogic;

    void EnterScene() override;
    void Update() override;
    void HandleNotification(const mvc::Notification& notification) override;
    void Clear() override;
    void OnDestroy() override;

private:
    void OnEnterMapStart(const UEventData& data);
    void OnShowSkillUI(const UEventData& data);
    void OnHideSkillUI(const UEventData& data);
};

/// The skill preview panel's description of the fighters to show.
struct RoleInfo {
    int roleId = 0;
    int cardId = 0;
    Vector3 position;
    bool operator==(const RoleInfo&) const = default;
};
struct RolesInfo {
    RoleInfo selfInfo;
    std::vector<RoleInfo> targetInfoList;
    bool operator==(const RolesInfo&) const = default;
};

class EditorSceneLogic : public BaseSceneLogic {
public:
    void EnterScene() override;
    void Update() override {}
    /// Clears the map's things and places the preview fighters.
    void ShowSceneRole(const RolesInfo& rolesInfo);
    /// A fighter description from a hero template row (a `CCharacterInfo_Fight` once the
    /// character folder provides it; see `SceneLogicLinks`).
    static Value CreateFightInfo(int tempId, int id, Vector3 pos, float angle, int camp);
};

/// How the editor preview builds a fighter description; the character folder installs it.
struct SceneLogicLinks {
    static inline Link<Value(int tempId, int id, Vector3 pos, float angle, int camp)> createFightInfo{
        "SceneLogicLinks::createFightInfo"};
};

}  // namespace mavo
