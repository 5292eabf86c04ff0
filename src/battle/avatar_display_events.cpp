/*
 * Both events read their settings from the action's payload at Start, change fighters' visibility
 * through GameSceneMgr, and then add up frame time in Update until the duration has passed. Update
 * returns true while the event goes on, and false once it has ended or finds no payload or cast.
 * The ids gathered at Start stay in the event, so the end acts on the list the start used and does
 * not gather targets again.
 */
#include "battle/avatar_display_events.h"

#include "battle/share_act_data.h"

#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/game_scene_mgr.h"
#include "character/fight_character.h"
#include "platform/records/record.h"

namespace mavo {

void AEvent_DisplayAvatarFilter::SetShow(bool show, const List<uint32_t>* idList) {
    GameSceneMgr::SetFightRolesDispaly(show, idList);
}

void AEvent_DisplayAvatarFilter::Start() {
    timeCount = 0;
    // Cleared before the early return below, so a Start without payload or cast cannot leave the
    // list of an earlier use behind.
    filterIdList = nullptr;
    Record* data = Payload("data_DisplayAvatarFilter");
    FightData* cast = fightData();
    isShow = data && data->GetInt("isShow") == 1;
    duration = data ? static_cast<float>(data->GetNumber("duration")) : 0;
    if (!data || !cast) return;
    Ref<List<uint32_t>> keep = Make<List<uint32_t>>();
    for (uint32_t id : cast->targetList->items) keep->Add(id);
    for (uint32_t id : cast->ownTargetList->items) keep->Add(id);
    // A launchId of 0 means there is no launcher to keep.
    if (cast->launchId != 0) keep->Add(cast->launchId);
    filterIdList = FightControl::GetFightRoleIdList(keep.Get());
    if (filterIdList && filterIdList->Count() > 0) SetShow(isShow, filterIdList.Get());
}

bool AEvent_DisplayAvatarFilter::Update(float, float deltaTime) {
    if (!Payload("data_DisplayAvatarFilter") || !fightData()) return false;
    timeCount += deltaTime;
    // With a duration of 0.5 and steps of 0.2 the event goes on at 0.2 and 0.4 and ends at 0.6; a
    // duration of 0 ends at the first Update.
    if (duration > timeCount) return true;
    // The end sets the opposite of the start, not what the fighters had before.
    if (filterIdList && filterIdList->Count() > 0) SetShow(!isShow, filterIdList.Get());
    return false;
}

void AEvent_DisplayAvatarLaunch::Start() {
    timeCount = 0;
    Record* data = Payload("data_DisplayAvatarLaunch");
    FightData* cast = fightData();
    isShow = data && data->GetInt("isShow") == 1;
    duration = data ? static_cast<float>(data->GetNumber("duration")) : 0;
    launchIdList = Make<List<uint32_t>>();
    if (!data || !cast) return;
    if (cast->launchId != 0) launchIdList->Add(cast->launchId);
    FightCharacter* launcher = FightControl::GetFightRole(cast->launchId);
    // Read before the call below changes it. With no launcher found it equals isShow, so the end
    // repeats the start's setting.
    isOriginShow = launcher ? launcher->isAvatarShow() : isShow;
    GameSceneMgr::SetFightRolesDispaly(isShow, launchIdList.Get());
}

bool AEvent_DisplayAvatarLaunch::Update(float, float deltaTime) {
    if (!Payload("data_DisplayAvatarLaunch") || !fightData()) return false;
    timeCount += deltaTime;
    if (duration > timeCount) return true;
    GameSceneMgr::SetFightRolesDispaly(isOriginShow, launchIdList.Get());
    return false;
}

}  // namespace mavo
