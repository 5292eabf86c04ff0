#pragma once
// `AnimationModule`: the stage of the animation plots, opened by the scripts as the module
// "AnimationModule". It owns the camera "AniCamera" (drawing only the layer "Animation",
// enabled only while a plot plays), the registry of plot characters, the camera shake and
// the full-screen click overlay, and it carries the scripts' notifications to the player.
// `AnimationCharaterInfo` is an appearance record the scripts hand in for a player id.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/module.h"
#include "scene/ui_panel_main_city.h"
#include "story/animation_things_container.h"

namespace mavo {

class AnimationShakeCamera;
class BaseCharacter;
class Camera;
class OperateObjectProto;

class AnimationCharaterInfo final : public Object {
public:
    uint32_t playerId = 0;
    int32_t job = 0, sex = 0, body = 0, weapon = 0, hat = 0, wing = 0, hair = 0;

    /// The shared instance that `Create` refills.
    static inline Ref<AnimationCharaterInfo> ins;
    /// Refills the shared instance (made when absent) from positions 1 to 8 of a Lua table.
    static AnimationCharaterInfo& Create(const Value& luaTable);
    /// Detaches the shared instance and hands it over.
    static Ref<AnimationCharaterInfo> InsToUse();
};

class AnimationModule final : public Module, public AnimationClickTarget {
public:
    static constexpr const char* kModuleName = "AnimationModule";
    static constexpr const char* kCameraName = "AniCamera";
    static constexpr const char* kLayer = "Animation";

    /// The live instance.
    static inline Handle<AnimationModule> ins;

    Handle<Camera> m_camera;
    Ref<AnimationThingsContainer> m_things;
    Handle<AnimationShakeCamera> shakeCamera;
    Handle<UIPanelAnimation> uiAnimation;
    /// Plot id to the depth of "AniCamera"; plots not listed draw at 1.
    std::map<int32_t, float> m_CameraDepthAdjust;
    /// Appearance records by player id, kept until a character of that id is made.
    std::map<uint32_t, Ref<AnimationCharaterInfo>> cacheCharacter;
    std::map<std::string, std::function<void(const Value&)>, std::less<>> m_dicRegHandle;

    void ModuleAwake() override;
    std::optional<std::vector<std::string>> GetListNotificationInterests() override;
    void HandleNotification(const mvc::Notification& notification) override;
    void OnDestroy() override;

    /// The plot character with that id, or null.
    BaseCharacter* GetObject(int32_t id) const;
    AnimationThingsContainer& ThingsContainer() const { return *m_things; }
    Camera* camera() const;
    /// Removes every plot bullet, character and plot effect.
    void ClearAll();
    void AdjustCameraDepth(int32_t plotId);

    Camera* StageCamera() const override { return camera(); }
    void OnClickCharacter(uint32_t characterId) override;

private:
    void CreateCamera();
    void OnStartWithId(const Value& body);
    void OnStartWithIdIndex(const Value& body);
    void OnNodeJump(const Value& body);
    void OnEquipUpdate(const Value& body);
    void OnStop(const Value& body);
    void OnQuit(const Value& body);
    void OnOperateObject(const Value& body);
    /// Makes a plot character from a record (object types 11 to 13).
    void CreateMonsterObject(const OperateObjectProto& record);
    void SetShown(int32_t objectId, bool shown);
};

}  // namespace mavo
