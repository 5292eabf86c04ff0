/*
 * Polls the input at each Update and turns it into notices. A movement direction is stored in the
 * main city's shared moveDir first and announced to the host and the scripts after that, so
 * receivers can read the new value.
 */
#include "debug/game_input.h"

#include "core/app_facade.h"
#include "core/host_hooks.h"
#include "core/notice_const.h"
#include "platform/engine/input.h"
#include "scene/ui_panel_main_city.h"

namespace mavo {
namespace {
constexpr float kNormaliseAbove = 0.00001f;
constexpr float kZeroBelowSquared = 9.9999994e-11f;
}  // namespace

Vector3 GameInput::MoveDirection(float vertical, float horizontal) {
    Vector3 direction = Vector3(0, 0, 1) * vertical + Vector3(1, 0, 0) * horizontal;
    float length = direction.Magnitude();
    // Any tilt above the threshold gives full length: 0.3 on vertical alone becomes (0, 0, 1). The
    // threshold also avoids dividing by zero.
    return length > kNormaliseAbove ? direction / length : Vector3();
}

void GameInput::HandlerKeyMove2() {
    Vector3 direction = MoveDirection(Input::GetAxis("Vertical"), Input::GetAxis("Horizontal"));
    bool moving = direction.SqrMagnitude() >= kZeroBelowSquared;
    // oldUseKeyboard tells whether the last call moved, so the first idle one still sends the zero
    // direction and later ones send nothing.
    if (moving || oldUseKeyboard) {
        UIPanelMainCity::moveDir = direction;
        oldUseKeyboard = false;
        AppFacade::instance()->SendNotification(NoticeConst::PLAYER_EXECUTE_HAND_CONTROL);
        HostHooks::SendToScripts(NoticeConst::PLAYER_EXECUTE_HAND_CONTROL);
    }
    if (moving) oldUseKeyboard = true;
}

void GameInput::Update() {
    HandlerKeyMove2();
    if (Input::GetKeyDown(KeyCode::J)) HostHooks::SendToScripts(NoticeConst::BATTLE_FIELD_GM_CMD_OPEN_UI);
    if (Input::GetKeyDown(KeyCode::Space)) HostHooks::SendToScripts(NoticeConst::GM_CMD_OPEN_GM_UI);
}

}  // namespace mavo
