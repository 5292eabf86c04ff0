/*
 * Counts `nextTriggerTime` down while the owner moves and makes an effect each time it runs out.
 * Standing still, or an owner that is not a PhysicCharacter, refills the countdown, so moves
 * shorter than the interval leave no effect. Each effect plays once and recovers itself.
 */
#include "effects/action_effect_control.h"

#include "character/physic_character.h"
#include "config/config_manager.h"
#include "effects/effect_manager.h"
#include "platform/engine/time.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"

namespace mavo {

void ActionEffectControl::Go() {
    nextTriggerTime = triggerTime;
    SetEnabled(true);
}

void ActionEffectControl::Update() {
    auto* walker = dynamic_cast<PhysicCharacter*>(owner.Get());
    if (!walker || !walker->isMoving()) {
        nextTriggerTime = triggerTime;
        return;
    }
    // With an interval of 0.5 and frames of 0.2 the effect comes on the third moving frame (0.3,
    // 0.1, -0.1); the overrun is dropped, not carried over.
    nextTriggerTime -= Time::deltaTime();
    if (nextTriggerTime > 0) return;
    MakeEffect();
    nextTriggerTime = triggerTime;
}

void ActionEffectControl::MakeEffect() {
    Record* row = ConfigManager::GetConfigData_ItemById("ConfigData.EffectInfo", moveEffectId);
    if (!row) {
        Log::Error("特效未找到_effectId:" + std::to_string(moveEffectId));
        return;
    }
    BaseCharacter* character = owner.Get();
    if (!character) return;
    BindInfo bindInfo = BindInfo::Create();
    bindInfo.FillData(*row);
    EffectThing* effect = EffectManager::ins().CreateEffectCommon(row->GetText("imgId"), bindInfo, character,
                                                                  static_cast<int>(row->GetInt("seatType")), 0);
    if (!effect) return;
    Transform& body = character->transform();
    Transform& placed = effect->transform();
    // An offset of 2 on a body scaled by 1.5 moves the effect 3 units back from where it was
    // placed.
    placed.SetPosition(placed.position() - body.forward() * (effectOffset * body.lossyScale().x));
    effect->isLoop = false;
    effect->SetAutoRecover();
    effect->Play();
}

}  // namespace mavo
