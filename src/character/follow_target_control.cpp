/*
 * Looks the target up by id on each Update, measures the 2D gap and starts, keeps or stops the
 * fighter's walk accordingly. StartFollowTarget enables the component and StopFollow disables it.
 */
#include "character/follow_target_control.h"

#include "battle/battle_tools.h"
#include "character/fight_character.h"
#include "character/move_control.h"
#include "character/things_container.h"

namespace mavo {

namespace {
// The follower stops this much inside the distance, so it does not start and stop on its edge.
constexpr float kStopInside = 0.7f;
constexpr float kSameEnd = 1;
}  // namespace

void FollowTargetControl::StartFollowTarget(uint32_t target, float reach) {
    SetEnabled(true);
    targetId = target;
    distance = reach;
}

void FollowTargetControl::Update() {
    ThingsContainer* things = ThingsContainer::Current();
    BaseCharacter* target = things ? things->GetCharacter(targetId) : nullptr;
    auto* fighter = dynamic_cast<FightCharacter*>(owner.Get());
    if (!target || !fighter) return;
    const Vector3 targetPosition = target->cacheTransform().position();
    const float d = BattleTools::GetDistanceFor2D(fighter->cacheTransform().position(), targetPosition);
    const bool walking = fighter->moveControl && fighter->moveControl->isMoving();
    // With a distance of 3, a walk starts beyond 3 and stops at 2.3 or less; in between, the
    // fighter goes on with what it was doing.
    if (d > distance) {
        if (!fighter->isCanMove()) return;
        // The walk already ends within 1 of the target, so no new path is needed.
        if (walking && BattleTools::GetDistanceFor2D(fighter->moveControl->GetDestination(), targetPosition) <= kSameEnd) {
            return;
        }
        fighter->GotoPosition(targetPosition);
    } else if (d <= distance - kStopInside && walking) {
        fighter->StopMove();
    }
}

}  // namespace mavo
