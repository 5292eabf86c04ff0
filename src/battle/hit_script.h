#pragma once
// `HitScript`: the presentation of one hit: the damage number, the skill's hit effects and
// flash, the hurt animation and the scene event "SceneLogic_Event_SkillHit".

#include <cstdint>
#include <string>

#include "platform/runtime/maths.h"

namespace mavo {

class FightCharacter;
class HitPacketData;
class SkillItemData;

class HitScript final {
public:
    /// Scratch position of the current damage number.
    static inline Vector3 helpVector3;
    /// The flag of the hit being presented: hit effects get a random spin.
    static inline bool isEffectRotateWithTarget = false;

    static void HandlerHit(HitPacketData& data, bool isEffectRotateWithTargets);
    /// The damage number and the hit effects of one hit.
    static void CreateHitEffect(HitPacketData& data, float hitAngleY, float disX, int direction);
    /// The hit effects of a skill's hit group on a target.
    static void ShowHitEffect(int32_t skillId, FightCharacter* target, float offY, uint32_t atackeId, int32_t groupIdx,
                              int32_t hitFlashId, int32_t hitEffectSide);
    /// One hit effect from its "EffectInfo" row.
    static void CreateHitEffect(FightCharacter* target, float offY, int32_t effectId, SkillItemData* skInfo,
                                int32_t hitFlashId, uint32_t atackeId);
    /// The record's `tipWords` floating over the launcher.
    static void ShowHitHurtTips(HitPacketData& data);
    /// The text of a hit number: the integer as it is, in decimal.
    static std::string HitNumberText(int32_t changeHp);
};

}  // namespace mavo
