/*
 * Counts down from a fighter's death to the removal of its body. Go sets the time and moves the
 * owner to a dead-body id, then Update runs the time down and deletes the character under the id
 * its record holds by then.
 */
#include "character/dead_clear_control.h"

#include "character/character_constants.h"
#include "character/fight_character.h"
#include "character/things_container.h"
#include "platform/engine/time.h"

namespace mavo {

namespace {
// A moment past the death animation before the body goes.
constexpr float kAfterDeathAnimation = 0.2f;
}  // namespace

void DeadClearControl::Go() {
    BaseComControl::Go();
    auto* fighter = dynamic_cast<FightCharacter*>(owner.Get());
    // A 1.5 s death clip gives 1.7 s; with no avatar the clip time is 0 and the body goes after
    // 0.2 s.
    deadTime = (fighter ? fighter->GetAnimationTime(std::string(ActionType::Dead)) : 0) + kAfterDeathAnimation;
    ThingsContainer* things = ThingsContainer::Current();
    if (things && owner) deadId_ = things->ResetCharacterID(owner->info->id);
}

void DeadClearControl::Update() {
    auto* fighter = dynamic_cast<FightCharacter*>(owner.Get());
    // ToAlive clears isDead, which ends the countdown here without removing anything.
    if (!fighter || !fighter->isDead) {
        SetEnabled(false);
        return;
    }
    deadTime -= Time::deltaTime();
    if (deadTime > 0) return;
    SetEnabled(false);
    if (ThingsContainer* things = ThingsContainer::Current()) things->DelCharacter(fighter->info->id);
}

}  // namespace mavo
