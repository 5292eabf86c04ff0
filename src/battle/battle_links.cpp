/*
 * Fills the slots through which fighter code reaches the battle's skill player and cast data,
 * which it handles only as a plain Object, and installs the skill action table's set-up step.
 */
#include "battle/battle_links.h"

#include "battle/fight_data.h"
#include "battle/skill_act_table.h"
#include "battle/skill_control.h"
#include "character/fighter_links.h"

namespace mavo {

void InstallBattleLinks() {
    FighterLinks::createSkillControl = [](FightCharacter& owner) -> Ref<FighterSkillPlayer> {
        return Make<SkillControl>(owner);
    };
    FighterLinks::castPlacement = [](Object& data) {
        // An object that is not a FightData gives a default placement instead of failing.
        auto* cast = dynamic_cast<FightData*>(&data);
        return cast ? FighterCastPlacement{cast->sPosition, cast->tPosition} : FighterCastPlacement{};
    };
    FighterLinks::setLookEuler = [](Object& data, Vector3 lookEuler) {
        if (auto* cast = dynamic_cast<FightData*>(&data)) cast->lookEuler = lookEuler;
    };
    SkillActTable::InstallReadyStep();
}

}  // namespace mavo
