#pragma once
// The scene click catchers: invisible widgets of 2000 by 1200 UI units under the UI root
// that turn the clicks the toolkit delivers to them into rays into the 3D scene. The main
// city catcher reports characters and scene boxes to the scene host; the animation catcher
// reports characters to the animation stage. `UISceneBoxClick` marks a clickable box.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/link.h"
#include "platform/runtime/maths.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class Camera;
class MainCityModule;
class SceneObject;

class UIPanelMainCity : public Behaviour, public UIEventHandler {
public:
    /// The wanted movement direction of the main-city player, written by the keyboard input.
    static inline Vector3 moveDir;

    Handle<MainCityModule> cityModule;
    bool m_isOnPress = false;
    float m_hadPressTime = 0;
    Vector2 m_touch1Pos, m_touch2Pos;
    std::string m_touch1Name, m_touch2Name;
    float m_lastTouchDistX = 0, m_lastTouchDistY = 0;
    float m_nextHandleTime = std::numeric_limits<float>::max();
    float intervalTime = 0.04f;

    static UIPanelMainCity& Create();

    void OnClick() override;
    void OnPress(bool isDown) override;
    void OnDrag(Vector2 delta) override {}
    void ResetNextHandleT();
    void OnDestroy() override;
};

/// The stage that hears the animation catcher's clicks (the animation plot module).
class AnimationClickTarget {
public:
    virtual ~AnimationClickTarget() = default;
    virtual Camera* StageCamera() const = 0;
    virtual void OnClickCharacter(uint32_t characterId) = 0;
};

class UIPanelAnimation : public Behaviour, public UIEventHandler {
public:
    AnimationClickTarget* animationModule = nullptr;
    Handle<Object> animationModuleObject;  // keeps the target's lifetime honest

    static UIPanelAnimation& Create();

    void OnClick() override;
    void OnDestroy() override;
};

class UISceneBoxClick : public Behaviour {
public:
    void OnStart() override;
    /// Whether `name` is digits, "_" and ideographs only: the error case.
    static bool IsBadName(const std::string& name);
};

/// Helpers shared by the click catchers.
class SceneClick {
public:
    /// Within the screen, ends included.
    static bool OnScreen(Vector2 pointer);
    /// The character id carried by a hit object, through the character folder's lookup.
    static inline Link<bool(SceneObject& hit, uint32_t& id)> characterIdOf{"SceneClick::characterIdOf"};
};

}  // namespace mavo
