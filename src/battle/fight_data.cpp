/*
 * Fills, resets and copies the record of a cast and the record of a presented hit. After CopyTo,
 * two casts share one hit list but keep separate target lists. A hit packet takes its cast-wide
 * fields in FillData; LockTarget then narrows it to one target, so it must follow the fill, which
 * would overwrite it.
 */
#include "battle/fight_data.h"

#include "battle/fight_control.h"
#include "battle/game_scene_mgr.h"
#include "character/fight_character.h"
#include "platform/engine/transform.h"

namespace mavo {

FightData::FightData() : actOutSpeed(GameSceneMgr::FightSpeed()) {}

void FightData::Clear() {
    skillId = 0;
    launchId = 0;
    skillUId = 0;
    targetId = 0;
    playID = 0;
    bulletId = 0;
    sPosition = tPosition = mPosition = lookEuler = Vector3();
    showHitEffect = false;
    isHideDamageTip = false;
    // Read again here, so a reused record plays at the current fight speed and not at that of its
    // former cast.
    actOutSpeed = GameSceneMgr::FightSpeed();
    targetList->Clear();
    ownTargetList->Clear();
    // Empties the list in place: a record that shares it through CopyTo loses its hits as well.
    hitInfoList->Clear();
}

// Duplicates are kept: adding 5 twice without needClear gives two entries. The single targetId
// field is not touched.
void FightData::AddTarget(uint32_t id, bool needClear) {
    if (needClear) targetList->Clear();
    targetList->Add(id);
}

void FightData::AddOwnTarget(uint32_t id, bool needClear) {
    if (needClear) ownTargetList->Clear();
    ownTargetList->Add(id);
}

void FightData::AddHitInfoList(uint32_t id, int32_t changeHp, int32_t hurtType, int32_t groupIdx, bool needClear) {
    if (needClear) hitInfoList->Clear();
    hitInfoList->Add(HitInfo{id, changeHp, hurtType, groupIdx});
}

void FightData::CopyTo(FightData& data) const {
    if (&data == this) return;
    data.skillUId = skillUId;
    data.skillId = skillId;
    data.sPosition = sPosition;
    data.lookEuler = lookEuler;
    data.launchId = launchId;
    data.tPosition = tPosition;
    data.targetId = targetId;
    data.bulletId = bulletId;
    data.mPosition = mPosition;
    data.playID = playID;
    data.showHitEffect = showHitEffect;
    data.isHideDamageTip = isHideDamageTip;
    CopyList(*targetList, *data.targetList);
    CopyList(*ownTargetList, *data.ownTargetList);
    // Content is tuned to this: the copy and the scripts' record share one hit list.
    data.hitInfoList = hitInfoList;
    data.actOutSpeed = actOutSpeed;
}

void FightData::CopyList(const IdList& from, IdList& to) {
    // Without this check, copying a list onto itself would clear the source before it is read.
    if (&from == &to) return;
    to.Clear();
    for (uint32_t id : from.items) to.Add(id);
}

void HitPacketData::FillData(const FightData& fightData) {
    launchId = fightData.launchId;
    targetId = fightData.targetId;
    skillId = fightData.skillId;
    skillUId = fightData.skillUId;
    sPosition = fightData.sPosition;
    lookEuler = fightData.lookEuler;
    tPosition = fightData.tPosition;
    mPosition = fightData.mPosition;
    showHitEffect = fightData.showHitEffect;
    isHideDamageTip = fightData.isHideDamageTip;
    tipWords = fightData.tipWords;
    actOutSpeed = fightData.actOutSpeed;
    isLastHit = false;
}

void HitPacketData::LockTarget(uint32_t id) {
    targetId = id;
    // For an id not in the scene, tPosition keeps the aim point it had, while targetId still
    // changes.
    if (FightCharacter* target = FightControl::GetFightRole(id)) tPosition = target->transform().position();
}

}  // namespace mavo
