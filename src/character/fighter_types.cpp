// The fighters and the light characters as the scripts see them. The flying unit and the
// client thing are not visible to the scripts.

#include "character/fighter_types.h"

#include "battle/shadow_thing.h"
#include "character/character_sound_control.h"
#include "character/dead_clear_control.h"
#include "character/fighter_kinds.h"
#include "character/state_control.h"
#include "effects/effect_logic.h"
#include "platform/animation/animation_clip.h"
#include "character/simple_character.h"
#include "platform/runtime/collections.h"
#include "platform/script/types.h"

namespace mavo {

namespace {

// Binds what all fighters share. No constructor is declared here, unlike for the derived kinds
// below. A field is bound straight to its member, so a script that writes `isDead` changes the
// flag and nothing more, while a property goes through functions: writing `isPause` runs
// SetIsPause. Where a property names one function, it has a getter and no setter. The braces after
// a method hold defaults for its last arguments, so CrossFade with just a name blends with 0.15.
// `isAvatarShow_Fight` and `isAvatarShow_Universal` read the same combined result and differ in
// their setters, so a value read back need not be the one written.
void RegisterFightCharacter(Types& types) {
    types.Class<FightCharacter, PhysicCharacter>("FightCharacter")
        .Field("controlDir", &FightCharacter::controlDir)
        .Field("isDead", &FightCharacter::isDead)
        .Field("radius", &FightCharacter::radius)
        .Field("avatarControl", &FightCharacter::avatarControl)
        .Field("isMakeShadow", &FightCharacter::isMakeShadow)
        .Field("makeShadowInterval", &FightCharacter::makeShadowInterval)
        .Field("shadowLifeTime", &FightCharacter::shadowLifeTime)
        .Field("nextMakeTime", &FightCharacter::nextMakeTime)
        .Field("isLock", &FightCharacter::isLock)
        .Field("container", &FightCharacter::container)
        .Field("isRide", &FightCharacter::isRide)
        .Field("stateControl", &FightCharacter::stateControl)
        .Field("deadClearControl", &FightCharacter::deadClearControl)
        .Field("soundControl", &FightCharacter::soundControl)
        .Property("isPause", &FightCharacter::isPause, &FightCharacter::SetIsPause)
        .Property("animationSpeed", &FightCharacter::animationSpeed, &FightCharacter::SetAnimationSpeed)
        .Property("isAvatarShow", &FightCharacter::isAvatarShow)
        .Property("isAvatarShow_Fight", +[](FightCharacter& f) { return f.isAvatarShow(); },
                  &FightCharacter::SetIsAvatarShowFight)
        .Property("isAvatarShow_Universal", +[](FightCharacter& f) { return f.isAvatarShow(); },
                  &FightCharacter::SetIsAvatarShowUniversal)
        .Property("isShow", &FightCharacter::isShow, &FightCharacter::SetIsShow)
        .Property("isFree", &FightCharacter::isFree)
        .Property("isFreeNoSkill", &FightCharacter::isFreeNoSkill)
        .Property("isCanMove", &FightCharacter::isCanMove)
        .Property("isAir", &FightCharacter::isAir)
        .Property("deathActTime", &FightCharacter::deathActTime)
        .Property("curAnimationName", &FightCharacter::curAnimationName)
        .Method("CreateModel", &FightCharacter::CreateModel, {Value("")})
        .Method("ImpactAllBuff", &FightCharacter::ImpactAllBuff)
        .Method("UpdatePause", &FightCharacter::UpdatePause)
        .Method("UpdateMakeShadow", &FightCharacter::UpdateMakeShadow)
        .Method("FindBone", +[](FightCharacter& f, const std::string& name) { return f.FindBone(name); })
        .Method("GetAnimationClip", &FightCharacter::GetAnimationClip)
        .Method("GetAnimationTime", &FightCharacter::GetAnimationTime)
        .Method("PauseAction", &FightCharacter::PauseAction)
        .Method(
            "SetAvatarCellShow",
            +[](FightCharacter& f, int typeOrMask, const Value& hide) {
                // When the script leaves `hide` out, the default null arrives and the one-argument
                // call is made. An explicit false is not null and takes the other branch, so
                // leaving the argument out and passing false stay two different requests.
                if (hide.IsNull()) {
                    f.SetAvatarCellShow(typeOrMask);
                } else {
                    f.SetAvatarCellShow(typeOrMask, hide.ToBool());
                }
            },
            {Value()})
        .Method("CreateShadow", &FightCharacter::CreateShadow)
        .Method("GraColor", &FightCharacter::GraColor)
        .Method("UpdateScale", &FightCharacter::UpdateScale)
        .Method("UpdateModelScale", &FightCharacter::UpdateModelScale)
        .Method("GetModelScale", &FightCharacter::GetModelScale)
        .Method("Play", &FightCharacter::Play, {Value()})
        .Method("PlayWithCheck", &FightCharacter::PlayWithCheck)
        .Method("CrossFade", &FightCharacter::CrossFade, {Value(0.15), Value()})
        .Method("PlayRun", &FightCharacter::PlayRun)
        .Method("PlayStun", &FightCharacter::PlayStun)
        .Method("PlayStand", &FightCharacter::PlayStand, {Value(true)})
        .Method("PlayAction", &FightCharacter::PlayAction, {Value()})
        .Method("PlayHurt", &FightCharacter::PlayHurt)
        .Method("PlayHurtForced", &FightCharacter::PlayHurtForced)
        .Method("ToAlive", &FightCharacter::ToAlive)
        .Method("SetPauseTime", &FightCharacter::SetPauseTime)
        .Method("StopAllState", &FightCharacter::StopAllState, {Value(true)})
        .Method("StopMove", &FightCharacter::StopMove)
        .Method("StartMakeShadow", &FightCharacter::StartMakeShadow)
        .Method("StopMakeShadow", &FightCharacter::StopMakeShadow)
        .Method("SetRunSound", &FightCharacter::SetRunSound)
        .Method("SetDeadSound", &FightCharacter::SetDeadSound, {Value(0)})
        .Method("PlaySound", &FightCharacter::PlaySound, {Value(0), Value(false)})
        .Method("OnStateChange", &FightCharacter::OnStateChange)
        .Method("OnSkillDestroyMe", &FightCharacter::OnSkillDestroyMe)
        .Method("UpDateAvatarShow", &FightCharacter::UpDateAvatarShow)
        .Method("GotoPosition", &FightCharacter::GotoPosition, {Value(), Value(), Value()})
        .Method("Dead", &FightCharacter::Dead)
        .Method("DeadImmediately", &FightCharacter::DeadImmediately);
}

// Binds the two fighter kinds that scripts may create. StopMove needs no entry of its own here:
// the base class binds a pointer to a virtual method, so a script's call on a DummyCharacter still
// reaches its override, with the delayed stand.
void RegisterFighterKinds(Types& types) {
    // NetGotoPosition and FlyGotoPosition are each bound twice under one name. The lambdas select
    // the overload, because a bare member pointer would be ambiguous. A C++ default argument is
    // not part of a function's type, so the optional `fnEnd` has to be given again as a default
    // value. Two vectors mean a flight from the first to the second; one vector means a flight
    // from where the fighter is.
    types.Class<DummyCharacter, FightCharacter>("DummyCharacter")
        .Constructor<>()
        .StaticField("characterCount", &DummyCharacter::characterCount)
        .Method("NetGotoPosition", +[](DummyCharacter& d, Vector3 sPos, Vector3 tPos) { d.NetGotoPosition(sPos, tPos); })
        .Method("NetGotoPosition", +[](DummyCharacter& d, Vector3 tPos) { d.NetGotoPosition(tPos); })
        .Method(
            "FlyGotoPosition",
            +[](DummyCharacter& d, Vector3 from, Vector3 to, Callback<void()> fnEnd) { d.FlyGotoPosition(from, to, fnEnd); },
            {Value()})
        .Method(
            "FlyGotoPosition", +[](DummyCharacter& d, Vector3 to, Callback<void()> fnEnd) { d.FlyGotoPosition(to, fnEnd); },
            {Value()})
        .Method("MoveByLuaArray", &DummyCharacter::MoveByLuaArray)
        .Method("UseSkill", &DummyCharacter::UseSkill);
    // UseSkill is not virtual and is not bound on FightCharacter, so each kind binds its own, with
    // its own way of turning before the cast. `fakeCount` covers fighters between OnStart and
    // OnDestroy; one that was created but has not started is not in it yet.
    types.Class<FackeCharacter, FightCharacter>("FackeCharacter")
        .Constructor<>()
        .StaticField("fakeCount", &FackeCharacter::fakeCount)
        .Method("UseSkill", &FackeCharacter::UseSkill);
}

// These classes descend from BaseCharacter and not from FightCharacter, so fighter members such as
// Dead, StopMove or `isPause` are not bound for them here. A change to the fighter bindings above
// does not carry over; the members with the same names are bound separately.
void RegisterLightCharacters(Types& types) {
    types.Class<SimpleCharacter, BaseCharacter>("SimpleCharacter")
        .Constructor<>()
        .Field("container", &SimpleCharacter::container)
        .Field("avatarControl", &SimpleCharacter::avatarControl)
        .Method("CreateModel", &SimpleCharacter::CreateModel, {Value("")})
        .Method("Play", &SimpleCharacter::Play, {Value()})
        .Method("FindBone", +[](SimpleCharacter& c, const std::string& name) { return c.FindBone(name); })
        .Method("UpdateScale", &SimpleCharacter::UpdateScale);
    // Adds just the shared counter; the model, animation and bone members come from
    // SimpleCharacter, bound right above.
    types.Class<NpcCharacter, SimpleCharacter>("NpcCharacter")
        .Constructor<>()
        .StaticField("npcCount", &NpcCharacter::npcCount);
}

}  // namespace

// The one way in to the helpers above, which are local to this source file. Base classes go before
// the classes that name them: FightCharacter before its two kinds, SimpleCharacter before
// NpcCharacter. Keep that order when adding a class.
void RegisterFighterTypes(Types& types) {
    RegisterFightCharacter(types);
    RegisterFighterKinds(types);
    RegisterLightCharacters(types);
}

}  // namespace mavo
