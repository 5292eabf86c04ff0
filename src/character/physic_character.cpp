/*
 * Moves a character by straight physics moves and gravity. StartPhysicMove stores a target and
 * speed, and UpdatePhysics takes one step per call until a step reaches the target, then sets
 * isPhysicMoveDone and clears isPhysicsMove. With no move running it only applies gravity. Update
 * is a separate entry that drives the path follower, so both must be called for a path to advance.
 */
#include "character/physic_character.h"

#include "battle/battle_tools.h"
#include "character/move_control.h"
#include "platform/engine/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace mavo {

namespace {
constexpr float kStillSquared = 1e-10f;
constexpr float kNoDistance = 1e-5f;
}  // namespace

PhysicCharacter::~PhysicCharacter() = default;

void PhysicCharacter::Init() {
    moveControl = Make<MoveControl>();
    moveControl->owner = this;
    if (auto* fight = GetInfo<CCharacterInfo_Fight>()) moveControl->moveSpeed = fight->moveSpeed;
    // Owner and speed are set before Ready runs. Without fight info the follower keeps its default
    // speed.
    moveControl->Ready();
}

void PhysicCharacter::Update() {
    if (moveControl) moveControl->Update();
}

void PhysicCharacter::PathOver() { StopMove(); }

void PhysicCharacter::StopMove() {
    if (moveControl && moveControl->isMoving()) moveControl->Stop();
}

void PhysicCharacter::UpdateMoveSpeed(float f) {
    if (moveControl) moveControl->moveSpeed = f;
    // A running move holds its own copy of the speed, so a change must reach both.
    if (isPhysicsMove) physicMoveSpeed = f;
}

bool PhysicCharacter::isMoving() const { return moveControl && moveControl->isMoving(); }

bool PhysicCharacter::inAir() const {
    const Vector3 from = Component::transform().position() + Vector3(0, 0.5f, 0);
    // The ray starts 0.5 up and is 1 long, so it ends 0.5 below the character: a gap of 0.4 is
    // still ground, 0.6 is air.
    return !Physics::Raycast(from, Vector3::down(), 1, BattleTools::GetLayerMask(BattleTools::layer_Ground));
}

void PhysicCharacter::StartPhysicMove(Vector3 position, float speed) {
    physicMoveEndPos = position;
    physicMoveSpeed = speed;
    isPhysicMoveDone = false;
    isPhysicsMove = true;
}

void PhysicCharacter::UpdatePhysics() {
    if (!isPhysicsMove) {
        applyGravity();
        return;
    }
    isPhysicMoveDone = UpdatePosMove();
    if (isPhysicMoveDone) isPhysicsMove = false;
}

bool PhysicCharacter::UpdatePosMove() {
    Vector3 offset = physicMoveEndPos - cacheTransform().position();
    offset.y = 0;
    const float distance = offset.Magnitude();
    const float reach = physicMoveSpeed * Time::deltaTime();
    // The clamp prevents overshooting. At speed 5 and a frame of 0.02 the reach is 0.1; with 0.06
    // left, the step is 0.06 and the move is done.
    const float step = std::min(distance, reach);
    // On top of the target the direction is zero, which avoids a division by zero.
    const Vector3 direction = distance > kNoDistance ? offset / distance : Vector3::zero();
    MoveAndApplyGravity(direction * step);
    // The target's height is not used: the controller and gravity decide it.
    return distance <= reach;
}

void PhysicCharacter::applyGravity() {
    if (enableAutoGravity && stateCanApplyGravity()) MoveAndApplyGravity(Vector3::zero());
}

void PhysicCharacter::MoveAndApplyGravity(Vector3 move) {
    CharacterController* controller = characterController();
    // Without a controller the position is set directly, with neither collision nor gravity.
    if (!controller) {
        cacheTransform().SetPosition(cacheTransform().position() + move);
        return;
    }
    // The limit is compared with a squared length, so it stands for a move of 1e-5.
    if (move.SqrMagnitude() < kStillSquared && controller->isGrounded()) return;
    curGravity += BattleTools::gravity * Time::deltaTime();
    // The fall velocity is added to this frame's displacement as it is, not times the frame
    // time again: the falls the content was tuned for depend on it.
    controller->Move(move + curGravity);
    if (controller->isGrounded()) curGravity = Vector3::zero();
}

}  // namespace mavo
