/*
 * Fills a minimal cast record for an action aimed at a point, reusing the caller's record when one
 * is given.
 */
#include "battle/battle_tools.h"
#include "battle/fight_data.h"
#include "character/fight_character.h"
#include "platform/engine/transform.h"

namespace mavo {

Ref<FightData> BattleTools::GetDefaultFightData(int actionId, Vector3 mPositon, FightCharacter* character,
                                                FightData* result) {
    Ref<FightData> data = result ? Ref<FightData>(result) : Make<FightData>();
    // Clearing first keeps a reused record's old values out; without a character, launchId and
    // sPosition stay as Clear left them.
    data->Clear();
    if (character) {
        data->launchId = character->info ? character->info->id : 0;
        data->sPosition = character->transform().localPosition();
    }
    data->tPosition = mPositon;
    data->mPosition = mPositon;
    data->playID = actionId;
    return data;
}

}  // namespace mavo
