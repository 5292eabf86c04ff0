/*
 * Walks the owner through a list of points, one straight move at a time, taking the next point
 * once the owner's isPhysicMoveDone is set. The current path is either the caller's list or the
 * follower's own.
 */
#include "character/simple_move_control.h"

#include "character/nav_path_utils.h"
#include "character/physic_character.h"
#include "platform/physics/nav_mesh.h"

namespace mavo {

Vector3 SimpleMoveControl::GetDestination() const {
    return path_->Count() > 0 ? path_->items.back() : Vector3::zero();
}

void SimpleMoveControl::CopyFromLeftPath() {
    path_ = ownPath_;
    ownPath_->items = leftPath_->items;
    leftPath_->Clear();
}

void SimpleMoveControl::StartMoveByPath(const NavMeshPath& path) {
    // A path needs a start and a goal. A shorter one is ignored and a walk under way goes on.
    if (path.corners().size() <= 1) return;
    path_ = ownPath_;
    NavPathUtils::CopyToPathBuffer(path, *ownPath_);
    StartWalking();
}

void SimpleMoveControl::StartMoveByPath(const Ref<PathList>& list) {
    if (!list || list->Count() <= 1) return;
    path_ = list;
    StartWalking();
}

void SimpleMoveControl::StartWalking() {
    displayPath_->items = path_->items;
    pathIndex_ = 0;
    // The index is raised before use, so point 0 counts as the start. Three points give moves to 1
    // and 2, and index 3 ends the walk.
    NextPostion();
}

void SimpleMoveControl::Stop() {
    if (PhysicCharacter* character = owner.Get()) character->isPhysicsMove = false;
    moving_ = false;
    ClearCall();
    // The follower returns to its own list and clears that one, so a caller's list keeps its
    // points.
    path_ = ownPath_;
    ownPath_->Clear();
}

void SimpleMoveControl::Update() {
    if (moving_ && !isArrived()) UpdateMove();
}

void SimpleMoveControl::UpdateMove() {
    PhysicCharacter& character = *owner;
    if (character.isPhysicMoveDone) {
        NextPostion();
    } else {
        character.LookAtPostion(moveTargetPosition);
    }
    // NextPostion may just have stopped the walk and emptied the path.
    if (moving_) ReportDistance(GetDestination());
}

void SimpleMoveControl::NextPostion() {
    ++pathIndex_;
    if (pathIndex_ < path_->Count()) {
        moving_ = true;
        WalkTo((*path_)[pathIndex_]);
        return;
    }
    if (!isArrived()) ArriveOnce();
    Stop();
}

}  // namespace mavo
