/*
 * Turns clicks into actions on a fighter and drags into rotation. A click goes through
 * PlayClickAction, where `clickType` picks a named action or, through PlayAction, a skill
 * animation. Drags only set a speed in `spin`; LateUpdate takes one step of it per frame and hands
 * the turn to DragModel. The fighter is held by handle and looked up at each use, so it may vanish
 * between calls.
 */
#include "ui/ui_model_control.h"

#include "character/fight_character.h"
#include "character/fighter_links.h"
#include "platform/tween/tween_manager.h"

namespace mavo {

// Only stores the action name; nothing is played here, unlike in SetDefaultAction.
void UIModelControl::SetCharacter(FightCharacter* fightCharacter, const std::string& defaultAct) {
    m_character = Handle<FightCharacter>(fightCharacter);
    m_defaultAction = defaultAct;
    m_onPlayAction = false;
    m_curPlayActionID = 0;
    m_canDrag = true;
}

void UIModelControl::SetDefaultAction(const std::string& defaultAct) {
    if (FightCharacter* c = m_character.Get()) c->Play(defaultAct);
    m_defaultAction = defaultAct;
    m_onPlayAction = true;
}

void UIModelControl::SetClickActionEndCall(const std::string& clickAction, Callback<void()> fnPlayEnd) {
    m_clickAction = clickAction;
    m_fnPlayEnd = std::move(fnPlayEnd);
    clickType = ClickType::PlayEndCall;
}

void UIModelControl::SetClickActionByActionID(int32_t actionID, Callback<void()> fnPlayEnd) {
    m_clickActionID = actionID;
    m_fnPlayEnd = std::move(fnPlayEnd);
    clickType = ClickType::ByActionID;
}

void UIModelControl::PlayClickAction() {
    FightCharacter* c = m_character.Get();
    if (!c) return;
    switch (clickType) {
        case ClickType::Normal:
            if (!m_clickAction.empty() && c->curAnimationName() != m_clickAction) {
                // The action may outlast this widget or its fighter, so the callback looks both up
                // again through a handle.
                Handle<UIModelControl> self(this);
                c->Play(m_clickAction, [self] {
                    UIModelControl* control = self.Get();
                    FightCharacter* character = control ? control->m_character.Get() : nullptr;
                    if (!character) return;
                    if (control->m_fnPlayStart) control->m_fnPlayStart();
                    character->Play(control->m_defaultAction);
                    control->m_onPlayAction = true;
                });
            }
            break;
        case ClickType::PlayEndCall:
            // A click while the action is already playing fails this test and so does not spend
            // the single use.
            if (!m_clickAction.empty() && m_fnPlayEnd && c->curAnimationName() != m_clickAction) {
                // Set before the callbacks run, so one that arms a new click action is not
                // overwritten afterwards.
                clickType = ClickType::None;  // one use
                if (m_fnPlayStart) m_fnPlayStart();
                c->Play(m_clickAction, m_fnPlayEnd);
                m_onPlayAction = true;
            }
            break;
        case ClickType::ByActionID:
            // While action 7 runs, `m_curPlayActionID` is 7 and another click for 7 is dropped;
            // the end callback puts it back to 0.
            if (m_clickActionID > 0 && m_clickActionID != m_curPlayActionID) PlayAction(m_clickActionID, {});
            break;
        case ClickType::None:
            break;
    }
}

void UIModelControl::PlayAction(int32_t actionID, Callback<void()> fnPlayActionEnd) {
    FightCharacter* c = m_character.Get();
    m_curPlayActionID = actionID;
    if (m_fnPlayStart) m_fnPlayStart();
    // Captured by value below, so the end of the action matches its start even if
    // SetCanRotateInClickAction is called in between.
    const bool forbidDrag = !m_canRotateInClickAction;
    if (forbidDrag) m_canDrag = false;
    if (!c || !c->skillControl) return;
    Handle<UIModelControl> self(this);
    c->skillControl->UseSkillAni(actionID, Vector3(), [self, fnPlayActionEnd, forbidDrag] {
        UIModelControl* control = self.Get();
        if (!control) return;
        // Cleared before the callbacks, which therefore already see no action running.
        control->m_curPlayActionID = 0;
        if (control->m_fnPlayEnd) control->m_fnPlayEnd();
        if (fnPlayActionEnd) fnPlayActionEnd();
        if (forbidDrag) control->m_canDrag = true;
        control->m_onPlayAction = false;
    });
}

void UIModelControl::DragModel(Vector3 delta) {
    if (FightCharacter* c = m_character.Get()) c->transform().SetLocalEulerAngles(c->transform().localEulerAngles() + delta);
}

// Dragging ends up off and the default action empty, where a new widget has dragging on and
// "Stand"; SetCharacter sets both again.
void UIModelControl::Clear() {
    m_character = {};
    m_fnPlayStart.Clear();
    m_fnPlayEnd.Clear();
    m_defaultAction.clear();
    m_clickAction.clear();
    spin = ModelSpin();
    m_clickActionID = 0;
    m_curPlayActionID = 0;
    m_pressTime = 0;
    clickType = ClickType::Normal;
    m_pressRotateSpeed = 100;
    m_canRotateInClickAction = true;
    m_canDrag = false;
    m_canRotateBack = false;
    m_onPlayAction = false;
    m_canPressRotate = false;
    m_onPressAndDrag = false;
    m_onPressRotate = false;
    m_onRotateBack = false;
}

Vector3 UIModelControl::angle() const {
    const FightCharacter* c = m_character.Get();
    return c ? c->transform().localEulerAngles() : Vector3();
}

void UIModelControl::SetAngle(Vector3 angle) {
    if (FightCharacter* c = m_character.Get()) c->transform().SetLocalEulerAngles(angle);
}

void UIModelControl::OnPress(bool pressed) {
    spin.m_onPress = pressed;
    FightCharacter* c = m_character.Get();
    // Letting go eases the model back to zero angles in 0.3 seconds; LateUpdate passes the same
    // flag to `spin`, which then drops its speed instead of running out against the tween.
    if (!pressed && m_canRotateBack && c) {
        TweenManager::Rotate(c->transform(), Vector3(), 0.3f, RotateMode::Fast)->SetEase(Ease::OutQuad);
    }
}

// The sign turns the model against the drag: 50 pixels to the right give -20 degrees a frame.
void UIModelControl::OnDrag(Vector2 delta) { spin.Drag(delta.x, -0.4f, m_canDrag); }

void UIModelControl::LateUpdate() {
    if (!m_character) return;
    // A still model is skipped, so its angles are not rewritten each frame.
    if (Vector3 turn = spin.Step(m_canDrag, m_canRotateBack); turn.y != 0) DragModel(turn);
}

void UIModelControl::OnDestroy() {
    m_character = {};
    UIWidget::OnDestroy();
}

}  // namespace mavo
