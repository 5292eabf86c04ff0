/*
 * Presents one hit. `HandlerHit` takes the angle, screen distance and side from the two fighters;
 * the damage number goes out first, then one effect for each id of the skill's hit group, then the
 * hurt animation and the scene event. The spin flag is static: `HandlerHit` writes it before any
 * effect starts, and a direct call to `ShowHitEffect` uses whatever the last hit left there.
 */
#include "battle/hit_script.h"

#include <cmath>
#include <string>

#include "battle/battle_links.h"
#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "character/character_info.h"
#include "character/fight_character.h"
#include "config/config_manager.h"
#include "config/config_row_utils.h"
#include "core/game_vars.h"
#include "core/u_event_dispatcher.h"
#include "effects/bind_info.h"
#include "effects/effect_manager.h"
#include "effects/effect_thing.h"
#include "effects/hit_flash_effect_util.h"
#include "platform/engine/application.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/physics/character_controller.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "scene/base_scene_logic.h"

namespace mavo {

namespace {

// A fighter without fight info counts as the other side.
bool OwnSide(const FightCharacter& fighter) {
    const auto* info = fighter.GetInfo<CCharacterInfo_Fight>();
    return info && info->camp == 1;
}

// Where a number over a fighter shows: half its controller up, plus its head height, less 1.5.
Vector3 NumberPoint(FightCharacter& fighter) {
    CharacterController* controller = fighter.characterController();
    // A missing controller or info adds 0. With a height of 2 and a head height of 1.8 the point
    // lies 1 + 1.8 - 1.5 = 1.3 above the fighter's position.
    float half = controller ? controller->height() * 0.5f : 0;
    float head = fighter.info ? fighter.info->headY : 0;
    return fighter.transform().position() + Vector3::up() * (half + head - 1.5f);
}

// The fighter as the effects see it (its character side).
IBaseThing* AsThing(FightCharacter& fighter) { return static_cast<BaseCharacter*>(&fighter); }

float ScreenX(const Camera* camera, Vector3 world) { return camera ? camera->WorldToScreenPoint(world).x : 0; }

}  // namespace

std::string HitScript::HitNumberText(int32_t changeHp) { return std::to_string(changeHp); }

void HitScript::HandlerHit(HitPacketData& data, bool isEffectRotateWithTargets) {
    isEffectRotateWithTarget = isEffectRotateWithTargets;
    FightCharacter* target = FightControl::GetFightRole(data.targetId);
    FightCharacter* launcher = FightControl::GetFightRole(data.launchId);
    // One fighter is enough to go on. Without the launcher the angle and distance stay 0 and the
    // direction 1; without the target the number, effects, hurt and event are all skipped further
    // down.
    if (!target && !launcher) return;
    float hitAngleY = 0;
    float disX = 0;
    int direction = 1;
    if (target && launcher) {
        Vector3 to = target->transform().position();
        Vector3 from = launcher->transform().position();
        const Camera* camera = GameVars::mainCamera.Get();
        disX = ScreenX(camera, to) - ScreenX(camera, from);
        Vector3 dir = to - from;
        // Only the heading on the ground counts. Fighters on the same spot, or one right above the
        // other, give no direction to normalise, so the angle stays 0.
        dir.y = 0;
        if (dir.Magnitude() > 1e-5f) hitAngleY = Quaternion::LookRotation(dir.Normalized()).EulerAngles().y;
        direction = OwnSide(*target) ? -1 : 1;
    }
    // The handle reads null if the target goes away while the number and effects start, so the
    // pointer is taken from it again before use.
    Handle<FightCharacter> targetAlive(target);
    CreateHitEffect(data, hitAngleY, disX, direction);
    target = targetAlive.Get();
    if (!target) return;
    // Only a loss of health plays the hurt animation; a heal or a change of 0 still reaches the
    // event below.
    if (data.changeHp < 0 && !target->isDead && target->isFree()) target->PlayHurt();
    BaseSceneLogic::sceneEventDispatcher().DispatcherEvent(BaseSceneLogic::Event_SkillHit, Value(&data));
}

void HitScript::CreateHitEffect(HitPacketData& data, float hitAngleY, float disX, int direction) {
    FightCharacter* target = FightControl::GetFightRole(data.targetId);
    if (!target) return;
    helpVector3 = NumberPoint(*target);
    if (!data.isHideDamageTip && BattleLinks::showHurtNumber) {
        BattleLinks::showHurtNumber(OwnSide(*target), HitNumberText(data.changeHp), helpVector3, data.hurtType, disX,
                                    data.targetId, direction);
    }
    if (data.showHitEffect && FightControl::GetFightRole(data.launchId)) {
        // The flash id of 0 makes `CreateHitEffect` fall back to the skill's own flash.
        ShowHitEffect(data.skillId, target, hitAngleY, data.launchId, data.groupIdx, 0, 0);
    }
}

void HitScript::ShowHitEffect(int32_t skillId, FightCharacter* target, float offY, uint32_t atackeId, int32_t groupIdx,
                              int32_t hitFlashId, int32_t) {
    if (skillId < 1 || !target) return;
    SkillItemData* row = SkillUtil::GetSkillItemCfg(skillId);
    if (!row) return;
    auto group = row->table_hit_effect_cfg.find(groupIdx);
    if (group == row->table_hit_effect_cfg.end()) return;
    // Copied: a row the scripts refill while an effect starts must not move under the walk.
    const std::vector<int> effectIds = group->second;
    Handle<FightCharacter> alive(target);
    for (int effectId : effectIds) {
        // Checked before each effect: once the target is gone the remaining ids are dropped.
        if (!alive.Get()) return;
        CreateHitEffect(target, offY, effectId, row, hitFlashId, atackeId);
    }
}

void HitScript::CreateHitEffect(FightCharacter* target, float offY, int32_t effectId, SkillItemData* skInfo,
                                int32_t hitFlashId, uint32_t atackeId) {
    if (!target) return;
    Vector3 forward = Quaternion::Euler({0, offY, 0}) * Vector3::forward();
    Record* record = ConfigManager::GetConfigData_ItemById("ConfigData.EffectInfo", effectId);
    if (!record) {
        Log::Error("特效未找到_effectId:{}", effectId);
        return;
    }
    BindInfo bind = BindInfo::Create();
    bind.FillData(*record);
    // Only rows with `hasDir` 1 turn to the hit heading. This has to follow `FillData`, which
    // would otherwise fill the record over it.
    if (record->GetInt("hasDir") == 1 && forward != Vector3()) bind.eulerAngle = Quaternion::LookRotation(forward).EulerAngles();
    if (bind.boneName.empty()) bind.boneName = "__FootBone";
    uint32_t targetId = target->info ? target->info->id : 0;
    EffectThing* effect = EffectManager::ins().CreateEffectCommon(record->GetText("imgId"), bind, AsThing(*target),
                                                                  static_cast<int>(record->GetInt("seatType")), targetId);
    if (effect) {
        effect->SetAutoRecover();
        if (isEffectRotateWithTarget) {
            Transform& placed = effect->transform();
            // Multiplied from the left, the random turn goes around the target's up axis in world
            // space, on top of the rotation the effect already had.
            placed.SetRotation(Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), target->transform().up()) * placed.rotation());
        }
    }
    // A flash id given by the caller wins over the skill's. This part also runs when no effect was
    // created, and once per effect id with a config row: a group of three asks for three flashes.
    if (hitFlashId == 0 && skInfo) hitFlashId = skInfo->hitFlashEffId;
    if (atackeId != 0 && hitFlashId >= 1) {
        HitFlashEffectUtil::hitFlash(static_cast<int>(atackeId), target->transform().position(), effectId, hitFlashId,
                                     Vector3(), target);
    }
}

void HitScript::ShowHitHurtTips(HitPacketData& data) {
    FightCharacter* launcher = FightControl::GetFightRole(data.launchId);
    if (!launcher || !BattleLinks::showHurtNumber) return;
    BattleLinks::showHurtNumber(true, data.tipWords.value_or(""), NumberPoint(*launcher), data.hurtType, 0, data.launchId,
                                OwnSide(*launcher) ? -1 : 1);
}

}  // namespace mavo
