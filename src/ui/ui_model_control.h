/*
 * Keeps the click settings, the callbacks and the drag state side by side, to be filled by setters
 * and used later by the input events. `clickType` decides which of the click fields count, and the
 * two setters that take an end callback switch it themselves. `m_canDrag` gates `spin` both when a
 * drag arrives and when a frame is stepped.
 */
#pragma once
// `UIModelControl`: a widget over a live scene fighter that turns it when dragged and plays
// click actions or skill animations on it.

#include <string>

#include "platform/runtime/callback.h"
#include "platform/toolkit/ui_event_handler.h"
#include "platform/toolkit/ui_widget.h"
#include "ui/ui_model_data.h"

namespace mavo {

class FightCharacter;

// Normal returns to the default action afterwards, PlayEndCall works once and then falls to None,
// and ByActionID plays a skill animation by number.
enum class ClickType { None = 0, Normal = 1, PlayEndCall = 2, ByActionID = 3 };

class UIModelControl final : public UIWidget, public UIEventHandler {
public:
    Handle<FightCharacter> m_character;
    std::string m_defaultAction = "Stand";
    std::string m_clickAction;
    // Must be above 0 for a click to play it.
    int32_t m_clickActionID = 0;
    // 0 when no skill animation is running.
    int32_t m_curPlayActionID = 0;
    Callback<void()> m_fnPlayStart;
    // Shared by PlayEndCall and ByActionID, so arming one replaces the callback of the other.
    Callback<void()> m_fnPlayEnd;
    ClickType clickType = ClickType::Normal;
    bool m_canDrag = true;
    ModelSpin spin;
    // When false, PlayAction turns dragging off until the animation ends.
    bool m_canRotateInClickAction = true;
    bool m_canRotateBack = false;
    bool m_onPlayAction = false;
    // Press-to-rotate: `m_canPressRotate` is never set, so it does not run.
    bool m_canPressRotate = false;
    // Never read: what a press does is governed by `clickType`.
    bool m_canPress = false;
    float m_pressTime = 0;
    float m_pressRotateSpeed = 100;
    bool m_onPressAndDrag = false;
    bool m_onPressRotate = false;
    bool m_onRotateBack = false;

    void SetCharacter(FightCharacter* fightCharacter, const std::string& defaultAct);
    void SetDefaultAction(const std::string& defaultAct);
    void SetDragState(bool canDrag) { m_canDrag = canDrag; }
    // Leaves `clickType` alone, so the name has no effect while clicks go by action id.
    void SetClickAction(const std::string& clickAction) { m_clickAction = clickAction; }
    void SetClickActionEndCall(const std::string& clickAction, Callback<void()> fnPlayEnd);
    void SetClickActionByActionID(int32_t actionID, Callback<void()> fnPlayEnd);
    void SetClickActionStartCall(Callback<void()> fnPlayStart) { m_fnPlayStart = std::move(fnPlayStart); }
    // Expects 0 to 3; another number matches no case in PlayClickAction, and clicks then do
    // nothing.
    void SetClickType(int32_t type) { clickType = static_cast<ClickType>(type); }
    void PlayClickAction();
    void PlayAction(int32_t actionID, Callback<void()> fnPlayActionEnd);
    void DragModel(Vector3 delta);
    void SetPressRotateSpeed(float value) { m_pressRotateSpeed = value; }
    void SetCanRotateBack(bool value) { m_canRotateBack = value; }
    void SetCanRotateInClickAction(bool value) { m_canRotateInClickAction = value; }
    void Clear();
    Vector3 angle() const;
    void SetAngle(Vector3 angle);

    void LateUpdate() override;
    void OnDestroy() override;
    void OnClick() override { PlayClickAction(); }
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
};

}  // namespace mavo
