/*
 * Lets the player click fighters and drag them over the ground. A press picks the fighter under
 * the pointer, `Update` moves it to the ground point below the pointer for as long as the press
 * lasts, and the release drops it and notifies Lua. `m_selectCharacter` holds the dragged fighter
 * between these calls, and `m_isPress` gates the dragging. Both picking and ground lookup cast
 * rays from `bindCamera`, which falls back to the main camera at start.
 */
#include "battle/em_battle_model_control.h"

#include "battle/battle_tools.h"
#include "battle/fight_control.h"
#include "character/fight_character.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace mavo {

namespace {

constexpr float kRayLength = 1000;
/// The downward search for the ground's edge: steps of 10 pixels, at most 10 of them.
constexpr float kSearchStep = 10;
constexpr int kSearchSteps = 10;

}  // namespace

void EmBattleModelControl::OnStart() {
    if (!bindCamera) bindCamera = GameVars::mainCamera;
}

bool EmBattleModelControl::PointerOnScreen() const {
    const Vector3 p = Input::mousePosition();
    return p.x >= 0 && p.x <= static_cast<float>(Screen::width()) && p.y >= 0 &&
           p.y <= static_cast<float>(Screen::height());
}

// Returns a fighter only if it has `info` and its id lies outside the locked range, both ends
// included. The component must sit on the same object as the collider that was hit, since parents
// are not searched.
FightCharacter* EmBattleModelControl::GetTouchCharacter() {
    Camera* camera = bindCamera.Get();
    if (!PointerOnScreen() || !camera) return nullptr;
    const int character = LayerMask::NameToLayer(BattleTools::layer_Character);
    const int animation = LayerMask::NameToLayer(BattleTools::layer_AnimationCharacter);
    const int mask = BattleTools::GetLayerMask(BattleTools::layer_Character) |
                     BattleTools::GetLayerMask(BattleTools::layer_AnimationCharacter);
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kRayLength, mask))
        return nullptr;
    SceneObject* object = hit.collider ? hit.collider->SceneObjectOrNull() : nullptr;
    if (!object || (object->layer() != character && object->layer() != animation)) return nullptr;
    FightCharacter* fighter = object->GetComponent<FightCharacter>();
    if (!fighter || !fighter->info) return nullptr;
    const uint32_t id = fighter->info->id;
    if (id >= kLockedIdMin && id <= kLockedIdMax) return nullptr;
    return fighter;
}

// The caller must make sure that `bindCamera` is set. On a miss `point` keeps its old value.
bool EmBattleModelControl::CastGround(Vector3 screenPoint, Vector3& point) const {
    RaycastHit hit;
    const int mask = BattleTools::GetLayerMask(BattleTools::layer_Ground);
    if (!Physics::Raycast(bindCamera->ScreenPointToRay(screenPoint), hit, kRayLength, mask)) return false;
    point = hit.point;
    return true;
}

// Returning the picked fighter's own position makes a drag without a ground point leave it where
// it stands.
Vector3 EmBattleModelControl::FallbackPosition() const {
    FightCharacter* picked = m_selectCharacter.Get();
    return picked ? picked->transform().position() : Vector3::zero();
}

Vector3 EmBattleModelControl::GetTouchGroundPostion() {
    if (!PointerOnScreen()) return FallbackPosition();
    if (!bindCamera) return Vector3::zero();
    Vector3 point;
    m_helpMovePos = Input::mousePosition();
    if (CastGround(m_helpMovePos, point)) return point;
    // Above the ground's far edge: look for the edge below the pointer, and hold the highest
    // edge height seen so far.
    for (int i = 0; i < kSearchSteps; ++i) {
        // Walks down the screen until the ground is hit. With the pointer at y 500 and ground
        // first found at 470, the third step stops and stores 470, unless a higher value is
        // already held.
        m_helpMovePos.y -= kSearchStep;
        if (CastGround(m_helpMovePos, point)) {
            m_finalMousePos.y = std::max(m_finalMousePos.y, m_helpMovePos.y);
            break;
        }
    }
    // The height is kept between calls, so it still serves when all ten steps miss, more than 100
    // pixels above the edge. Taking x from the pointer lets the fighter slide along the edge.
    if (m_finalMousePos.y > 0) {
        m_finalMousePos.x = Input::mousePosition().x;
        if (CastGround(Vector3{m_finalMousePos.x, m_finalMousePos.y, 0}, point)) return point;
    }
    return FallbackPosition();
}

void EmBattleModelControl::Pick(FightCharacter& fighter) {
    m_selectCharacter = &fighter;
    m_initPos = fighter.transform().position();
    // Starts the drag delay that `Update` waits for.
    m_pressTime = Time::realtimeSinceStartup();
}

void EmBattleModelControl::OnPress(bool isDown) {
    if (isDown) {
        m_isPress = true;
        if (FightCharacter* fighter = GetTouchCharacter()) {
            Pick(*fighter);
            fighter->Play("Run");
        } else if (m_onTestPressAction) {
            m_onTestPressAction(GetTouchGroundPostion());
        }
        return;
    }
    m_isPress = false;
    if (FightCharacter* fighter = m_selectCharacter.Get()) {
        const uint32_t id = fighter->info ? fighter->info->id : 0;
        fighter->Play("Standby");
        // Cleared before the notification, so a handler that calls back in finds no fighter
        // selected.
        m_selectCharacter = nullptr;
        LuaFacade::SendNotification("EM_BATTLE_DRAG_CHARACTER_END", Value(id));
    }
    // Also reached when the picked fighter was destroyed during the drag, which skips the block
    // above.
    m_selectCharacter = nullptr;
    if (m_onPressAction) m_onPressAction(false, Vector3::zero());
}

void EmBattleModelControl::OnClick() {
    if (FightCharacter* fighter = GetTouchCharacter()) {
        const Value id(fighter->info ? fighter->info->id : 0u);
        if (AppFacade* facade = AppFacade::instance()) facade->SendNotification("CHARACTER_CLICKED", id);
        LuaFacade::SendNotification("CHARACTER_CLICKED", id);
    }
    // Runs whether or not a fighter was hit, so a click on a fighter also reports a ground point.
    if (m_onClickAction) m_onClickAction(GetTouchGroundPostion());
}

void EmBattleModelControl::OnClickCharacterByPos(uint32_t id) {
    // Lets a press that picked nobody take up a fighter by id afterwards, without replacing one
    // already held. The "Run" animation is not started on this path.
    if (!m_isPress || m_selectCharacter) return;
    if (FightCharacter* fighter = FightControl::GetFightRole(id)) Pick(*fighter);
}

void EmBattleModelControl::Update() {
    if (!m_isPress) return;
    const Vector3 p = GetTouchGroundPostion();
    FightCharacter* picked = m_selectCharacter.Get();
    // Until the delay has passed the fighter stays put, so a short press does not shift it; the
    // press action below gets the point from the first frame on.
    if (picked && Time::realtimeSinceStartup() - m_pressTime > kDragDelay) picked->transform().SetPosition(p);
    if (m_onPressAction) m_onPressAction(true, p);
}

}  // namespace mavo
