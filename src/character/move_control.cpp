/*
 * Walks a character through a list of points, one leg at a time. Each start method sets `path_`,
 * resets `pathIndex_` and calls NextPostion, which sets off for the next point. Update turns the
 * character towards that point and, once the physics move is done, calls NextPostion again. After
 * the last point the arrive callback, PathOver and Stop run in that order.
 */
#include "character/move_control.h"

#include "battle/battle_tools.h"
#include "character/fight_character.h"
#include "character/nav_path_utils.h"
#include "character/physic_character.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/physics.h"
#include "scene/main_city_module.h"
#include "scene/scene_links.h"

namespace mavo {

namespace {
constexpr float kJoystickReachFactor = 1.2f;
constexpr float kBlockedMeshReach = 20;
constexpr float kPathSearchReach = 10;

// A dying or dead fighter lies where it fell: a walk would play "Run" over its death and,
// since a fighter stands up only once revived, leave it running on the spot.
bool LiesDead(const PhysicCharacter* owner) {
    const auto* fighter = dynamic_cast<const FightCharacter*>(owner);
    return fighter && fighter->isDead;
}
}  // namespace

MoveControl::MoveControl() = default;

void MoveControl::Ready() {
    areaBit_ = NavPathUtils::GetArea(owner->cacheTransform().position());
    currArea = NavPathUtils::GetMaskAreaFrom2P(areaBit_);
}

Vector3 MoveControl::GetDestination() const {
    // An empty path gives zero, which looks like a real point, so ask isMoving() before trusting
    // the result.
    return path_->Count() > 0 ? path_->items.back() : Vector3::zero();
}

SceneObject* MoveControl::obj() {
    if (!debugObject_) {
        auto made = SceneObject::Create("Test Path Line");
        MainCityModule* host = MainCityModule::instance.Get();
        SceneThings* things = host ? host->thingsContainer.Get() : nullptr;
        if (SceneObject* root = things ? things->thingContainer() : nullptr) {
            made->transform().SetParent(&root->transform(), false);
        }
        debugObject_ = made.Get();
    }
    return debugObject_.Get();
}

MoveControl::PathList& MoveControl::OwnPath() {
    // Switching back to the own list before clearing keeps a caller's list untouched.
    path_ = ownPath_;
    ownPath_->Clear();
    return *ownPath_;
}

void MoveControl::StartMoveByPath(const NavMeshPath& path) {
    // A single corner is just the start and leaves no leg to walk. Returning here keeps a walk
    // already under way.
    if (path.corners().size() <= 1 || LiesDead(owner.Get())) return;
    NavPathUtils::CopyToPathBuffer(path, OwnPath());
    pathIndex_ = 0;
    NextPostion();
}

void MoveControl::StartMoveByPath(const Ref<PathList>& list) {
    if (!list || list->Count() <= 1 || LiesDead(owner.Get())) return;
    // The list is shared, not copied, so later changes to it by the caller affect the walk.
    path_ = list;
    pathIndex_ = 0;
    NextPostion();
}

void MoveControl::StartMoveByDirection(Vector3 moveDir) {
    if (LiesDead(owner.Get())) return;
    PhysicCharacter& character = *owner;
    const Vector3 position = character.cacheTransform().position();
    PathList& path = OwnPath();
    path.Add(position);

    const auto* fight = character.GetInfo<CCharacterInfo_Fight>();
    const float reach = (fight ? fight->moveSpeed : 0) * kJoystickReachFactor;
    // With speed 5 and a direction of length 1 the target lies 6 ahead, a little more than one
    // second of walking.
    Vector3 target = position + moveDir * reach;

    RaycastHit wall;
    if (Physics::Raycast(position, moveDir.Normalized(), wall, reach,
                         BattleTools::GetLayerMask(BattleTools::layer_ColliderWithWall))) {
        target = wall.point;
    }
    float groundHeight = 0;
    // Where no ground is found, the target keeps the character's own height.
    target.y = BattleTools::GetGroundHeightCheck(target.x, target.z, groundHeight) ? groundHeight : position.y;

    NavMeshHit meshHit;
    if (NavMesh::Raycast(path[0], target, meshHit, NavPathUtils::areaMask)) {
        Vector3 nearBlock;
        if (!NavPathUtils::SampleNavPosition(meshHit.position, nearBlock, NavMesh::AllAreas, kBlockedMeshReach)) return;
    } else if (NavPathUtils::areaMask > 0) {
        if (NavPathUtils::FindPath(position, target, nullptr, NavMesh::AllAreas, kPathSearchReach)) {
            // Given no path object, the search leaves its result in the shared helper path. Only
            // the last corner is taken, so the walk remains one straight leg.
            const auto& corners = NavPathUtils::helpsNavMeshPath()->corners();
            if (!corners.empty()) target = corners.back();
        }
    }
    path.Add(target);
    pathIndex_ = 0;
    NextPostion();
}

void MoveControl::Stop() {
    PhysicCharacter* character = owner.Get();
    if (character) character->isPhysicsMove = false;
    if (!moving_) return;
    moving_ = false;
    ClearCall();
    // A list handed in stays as its caller left it; only the follower's own list is emptied.
    OwnPath();
    if (character) RefreshArea();
}

void MoveControl::Update() {
    if (!moving_ || isArrived()) return;
    UpdateMove();
    RefreshArea();
}

void MoveControl::UpdateMove() {
    PhysicCharacter& character = *owner;
    if (character.isPhysicMoveDone) {
        NextPostion();
    } else if (!character.isLockLookBySkill) {
        character.LookAtPostion(moveTargetPosition);
    }
    // NextPostion may just have ended the walk; the path would then be empty and the destination
    // reported as zero.
    if (moving_) ReportDistance(GetDestination());
}

void MoveControl::NextPostion() {
    PhysicCharacter& character = *owner;
    // Counting up first skips point 0, the start: three points give legs to 1 and 2, and the third
    // call ends the walk.
    ++pathIndex_;
    if (pathIndex_ < path_->Count()) {
        moving_ = true;
        WalkTo((*path_)[pathIndex_]);
        character.PlayRun();
        return;
    }
    // The end of the path. An arrive test that already answered has run its callback.
    if (!isArrived()) {
        ArriveOnce();
        character.PathOver();
    }
    Stop();
}

void MoveControl::RefreshArea() {
    const int area = NavPathUtils::GetArea(owner->cacheTransform().position());
    // The mask is worked out again only when the character has crossed into another area.
    if (area != areaBit_) {
        areaBit_ = area;
        currArea = NavPathUtils::GetMaskAreaFrom2P(area);
    }
}

}  // namespace mavo
