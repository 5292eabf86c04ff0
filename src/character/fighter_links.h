#pragma once
// What a fighter needs of the battle presentation, which is built on top of the characters:
// the per-fighter skill player, the buff presentation and the after-image maker. The battle
// folder fills these slots at start-up; with a slot empty a fighter plays no skills, shows
// no buff effects and leaves no after-images, and everything else works.

#include <cstdint>
#include <functional>

#include "platform/runtime/callback.h"
#include "platform/runtime/link.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class BaseComControl;
class FightCharacter;

/// The fighter's skill player, as the fighter drives it.
class FighterSkillPlayer : public Object {
public:
    /// One frame of the skill timeline; it holds while the fighter is paused.
    virtual void Update() = 0;
    virtual void UpdatePause(bool isPause) = 0;
    virtual bool isRuning() const = 0;
    virtual void TryInterruptSkill() = 0;
    /// Starts a cast handed over by the scripts (a fight data record).
    virtual void NetUseSkill(Object& fightData) = 0;
    /// Plays a skill action record as an animation; `fnEnd` replaces the player's own end.
    virtual void UseSkillAni(int actionID, Vector3 target, Callback<void()> fnEnd) = 0;
};

/// Where a cast starts, where it aims and the facing the fighter writes back.
struct FighterCastPlacement {
    Vector3 sPosition;
    Vector3 tPosition;
};

struct FighterLinks {
    static inline Link<Ref<FighterSkillPlayer>(FightCharacter& owner)> createSkillControl{
        "FighterLinks::createSkillControl"};
    /// Adds the buff presentation control to the fighter and returns it.
    static inline Link<BaseComControl*(FightCharacter& owner)> createBuffControl{
        "FighterLinks::createBuffControl"};
    static inline Link<void(FightCharacter& owner, uint32_t buffId, bool isAdd)> impactForEffect{
        "FighterLinks::impactForEffect"};
    static inline Link<void(FightCharacter& owner)> buffsRemovedFromScene{
        "FighterLinks::buffsRemovedFromScene"};
    /// Makes an after-image of the fighter that lives `lifeTime` seconds.
    static inline Link<void(FightCharacter& owner, float lifeTime)> createShadow{
        "FighterLinks::createShadow"};
    /// A cast record's placement, and writing the fighter's facing into it.
    static inline Link<FighterCastPlacement(Object& fightData)> castPlacement{"FighterLinks::castPlacement"};
    static inline Link<void(Object& fightData, Vector3 lookEuler)> setLookEuler{"FighterLinks::setLookEuler"};
};

}  // namespace mavo
