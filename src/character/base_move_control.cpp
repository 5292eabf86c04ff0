/*
 * Holds the steps path followers share: starting the owner's physics move, testing for arrival and
 * calling the scripts back.
 */
#include "character/base_move_control.h"

#include "character/physic_character.h"
#include "platform/physics/character_controller.h"

namespace mavo {

CharacterController* BaseMoveControl::characterController() {
    if (!controller_) {
        // Looked up again on each call until a controller is found.
        if (PhysicCharacter* character = owner.Get()) controller_ = character->characterController();
    }
    return controller_.Get();
}

void BaseMoveControl::ClearCall() {
    callFun_Arrive.Clear();
    callFun_TestArrived.Clear();
    callFun_TargetDisChanged.Clear();
}

bool BaseMoveControl::isArrived() {
    // The arrive callback stays set here, so it runs again whenever the test passes, unlike in
    // ArriveOnce.
    if (callFun_TestArrived && callFun_Arrive && callFun_TestArrived()) {
        callFun_Arrive();
        return true;
    }
    return false;
}

void BaseMoveControl::WalkTo(Vector3 point) {
    PhysicCharacter& character = *owner;
    moveTargetPosition = point;
    character.physicMoveEndPos = point;
    character.physicMoveSpeed = moveSpeed;
    character.isPhysicMoveDone = false;
    character.isPhysicsMove = true;
}

void BaseMoveControl::ArriveOnce() {
    if (!callFun_Arrive) return;
    // Taken out and cleared before the call, so a new callback set from inside it is kept.
    Callback<void()> arrive = std::move(callFun_Arrive);
    callFun_Arrive.Clear();
    arrive();
}

void BaseMoveControl::ReportDistance(Vector3 destination) {
    if (callFun_TargetDisChanged) {
        callFun_TargetDisChanged((owner->cacheTransform().position() - destination).SqrMagnitude());
    }
}

}  // namespace mavo
