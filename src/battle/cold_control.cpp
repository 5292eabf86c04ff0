/*
 * Remembers when each player last used each skill and works out the remaining cool-down only when
 * asked, so nothing has to tick.
 */
#include "battle/cold_control.h"

#include "config/config_row_utils.h"
#include "config/game_data_manager.h"
#include "lua_host/lua_config_help.h"
#include "platform/engine/time.h"
#include "scene/main_city_module.h"

namespace mavo {

void ColdControl::ActiveCDForUid(int64_t uid, int skillId) { dicAll[uid][skillId] = Time::time(); }

float ColdControl::GetCDTime(int64_t uid, int skillId) {
    auto user = dicAll.find(uid);
    if (user == dicAll.end()) return 0;
    auto record = user->second.find(skillId);
    if (record == user->second.end()) return 0;
    float length = 0;
    // The local player's length comes from the skill item configuration, other players' from the
    // scripts' skill table. A missing local row gives 0, which ends the cool-down at once.
    if (uid == static_cast<int64_t>(GameDataManager::Inst().playerBaseData->userId)) {
        SkillItemData* row = SkillUtil::GetSkillItemCfg(skillId);
        length = row ? row->cdTime : 0;
    } else {
        length = LuaConfigHelp::GetDBTableSingleConfigValue("skill", skillId, "cd").ToFloat();
    }
    // With a length of 10, a use at 100 and the clock at 104, 6 remain.
    float remaining = length - (Time::time() - record->second) * COLD_CALC_TIME_FACTOR;
    if (remaining <= 0) {
        user->second.erase(record);
        return 0;
    }
    return remaining;
}

bool ColdControl::isCdForSkill(int64_t uid, int skillId) {
    if (MainCityModule::isEditorMode) return false;
    return GetCDTime(uid, skillId) > 0;
}

void ColdControl::ClearAllCDForUid(int64_t uid) { dicAll.erase(uid); }

}  // namespace mavo
