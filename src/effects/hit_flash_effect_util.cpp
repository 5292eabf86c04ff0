/*
 * Draws a flash between successive hits that share an id. `hitFlash` first retires expired
 * records, then finds or makes the record for the id and appends the hit point; from the second
 * point on, `CreateFlashEffect` joins the last two. Retired records go to a pool and are reused.
 * All of this state is static, so it is shared by every caller.
 */
#include "effects/hit_flash_effect_util.h"

#include "character/base_character.h"
#include "config/config_manager.h"
#include "effects/bind_info.h"
#include "effects/effect_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"

namespace mavo {

FlashData::FlashData() : createTime(Time::realtimeSinceStartup()) {}

FlashData::FlashData(int id, int hit_effect_id, int hitFlashEffId)
    : id(id), hit_effect_id(hit_effect_id), hitFlashEffId(hitFlashEffId), createTime(Time::realtimeSinceStartup()) {}

void FlashData::Reset(int newId, int newHitEffectId, int newFlashEffId) {
    id = newId;
    hit_effect_id = newHitEffectId;
    hitFlashEffId = newFlashEffId;
    createTime = Time::realtimeSinceStartup();
    posList.clear();
}

void HitFlashEffectUtil::hitFlash(int id, Vector3 pos, int hit_effect_id, int hitFlashEffId, Vector3,
                                  BaseCharacter* target) {
    ClearOldFlash();
    Ref<FlashData>& data = flashEffectDic[id];
    // An existing record keeps its ids and its start time, so later hits do not extend its life.
    if (!data) {
        if (!flashDataPool.empty()) {
            data = std::move(flashDataPool.back());
            flashDataPool.pop_back();
            data->Reset(id, hit_effect_id, hitFlashEffId);
        } else {
            data = Make<FlashData>(id, hit_effect_id, hitFlashEffId);
        }
    }
    // Lifts the point to 80% of the head height: a `headY` of 2 raises it by 1.6.
    float raise = target && target->info ? 0.8f * target->info->headY : 0;
    // The first hit only stores a start point, taken from the target's own position when there is
    // one; `pos` counts from the second hit on.
    if (data->posList.empty()) {
        Vector3 at = target ? target->transform().position() : pos;
        data->posList.push_back(at + Vector3(0, raise, 0));
        return;
    }
    data->posList.push_back(pos + Vector3(0, raise, 0));
    CreateFlashEffect(*data, target);
}

void HitFlashEffectUtil::ClearOldFlash() {
    if (flashEffectDic.empty()) return;
    float now = Time::realtimeSinceStartup();
    // Ids are collected first because erasing inside the range loop would invalidate its iterator.
    // A record made at 10.0 survives at 12.0 and goes just after.
    helpRevmoveList.clear();
    for (auto& [id, data] : flashEffectDic) {
        if (data->createTime + FLASH_DATA_LIFE_TIME < now) helpRevmoveList.push_back(id);
    }
    for (int id : helpRevmoveList) {
        auto found = flashEffectDic.find(id);
        flashDataPool.push_back(std::move(found->second));
        flashEffectDic.erase(found);
    }
    helpRevmoveList.clear();
}

void HitFlashEffectUtil::CreateFlashEffect(FlashData& data, BaseCharacter* target) {
    if (data.posList.size() < 2) return;
    Vector3 from = data.posList[data.posList.size() - 2];
    Vector3 to = data.posList.back();
    Vector3 d = to - from;
    float len = d.Magnitude();
    // Points this close give no usable direction, so nothing is drawn, yet the new point stays in
    // the list as the next start.
    if (len <= 0.01f) return;
    Record* row = ConfigManager::GetConfigData_ItemById("ConfigData.EffectInfo", data.hitFlashEffId);
    if (!row) {
        Log::Error("特效未找到_effectId:" + std::to_string(data.hitFlashEffId));
        return;
    }
    BindInfo bindInfo = BindInfo::Create();
    bindInfo.FillData(*row);
    // Position and angle are set after `FillData`, so the hit points win over whatever the row
    // filled in.
    bindInfo.position = from;
    Vector3 direction = len > 1e-5f ? d / len : Vector3{};
    bindInfo.eulerAngle = Quaternion::LookRotation(direction).EulerAngles();
    if (bindInfo.boneName.empty()) bindInfo.boneName = "__FootBone";
    IBaseThing* owner = target ? static_cast<IBaseThing*>(target) : nullptr;
    EffectThing* effect =
        EffectManager::ins().CreateEffectCommon(row->GetText("imgId"), bindInfo, owner, SeatType::Scene, 0);
    if (!effect) return;
    // Stretches the effect along its local x axis: hits 3 units apart give a scale of (3, 1, 1).
    effect->transform().SetLocalScale(Vector3(len, 1, 1));
    effect->SetAutoRecover();
}

}  // namespace mavo
