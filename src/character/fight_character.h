#pragma once
// `FightCharacter`: everything that can fight, be hit, pause, die and be removed as a dead
// body. It owns the skill player, the buff presentation, the state bits, the sounds and, at
// death, the dead-body clean-up, and a light avatar model under its child "container".

#include <cstdint>
#include <string>

#include "character/avatar_control.h"
#include "character/base_thing.h"
#include "character/physic_character.h"
#include "platform/runtime/callback.h"

namespace mavo {

class BaseComControl;
class CharacterSoundControl;
class DeadClearControl;
class FighterSkillPlayer;
class StateControl;

// A fight has many fighters, each stepped every frame: the object starts on a cache line,
// and what a frame reads of it sits in the line of the object header, the line of the
// turning state and the line where the moving and the fighting fields meet.
class alignas(64) FightCharacter : public PhysicCharacter, public IFightThing {
public:
    using PlayEndFn = AvatarControl::PlayEndFn;

    FightCharacter();
    ~FightCharacter() override;

private:
    bool isPause_ = false;

public:
    bool isMakeShadow = false;
    Ref<FighterSkillPlayer> skillControl;
    Vector3 controlDir;
    bool isDead = false;
    float radius = 0;
    Ref<AvatarControl> avatarControl;
    float makeShadowInterval = 0;
    float shadowLifeTime = 0;
    float nextMakeTime = 0;
    bool isLock = false;
    Handle<SceneObject> container;
    bool isRide = false;
    Handle<BaseComControl> buffImpactControl;
    Handle<StateControl> stateControl;
    Handle<DeadClearControl> deadClearControl;
    Handle<CharacterSoundControl> soundControl;

    // IBaseThing / IFightThing
    Transform& transform() const override { return Component::transform(); }
    Transform* FindBone(std::string_view name) override;
    EffectLogic* GetEffectLogic() override { return effectLogic.Get(); }
    CharacterController* characterController() override { return BaseCharacter::characterController(); }
    void OnSkillDestroyMe() override {}

    void Init() override;
    void Update() override;
    void OnStart() override {}
    void LateUpdate() override {}
    void OnDestroy() override;
    void OnRemoveFromScene() override;
    void UpdateScale(float f) override;

    virtual void UpDateAvatarShow();
    /// No class gives it a body.
    virtual void GotoPosition(Vector3 position, Callback<void()> callFun_Arrive = {},
                              Callback<bool()> callFun_TestArrived = {},
                              Callback<void(float)> callFun_TargetDisChanged = {}) {}
    virtual bool isFree() const { return isFreeNoSkill() && !isDead; }
    virtual bool isFreeNoSkill() const { return !isLock && !isDead; }
    virtual bool isCanMove() const { return !isLock && !isDead; }
    virtual void PauseAction();
    virtual float GetAnimationTime(const std::string& name);
    virtual void PlayWithCheck(const std::string& actName);
    virtual void Play(const std::string& actName, PlayEndFn fnPlayEnd = {});
    virtual void PlayAction(int actionID, Callback<void()> fnPlayEnd = {});
    virtual void CreateModel(const std::string& bodyKey, const std::string& aniId = "");

    void StopMove() override;
    void PlayRun() override;
    void PlayStun() override;
    void PlayStand(bool isCrossFade = true) override;
    bool stateCanApplyGravity() override;

    void ImpactAllBuff();
    void UpdatePause();
    void UpdateMakeShadow();
    AnimationClip* GetAnimationClip(const std::string& name);
    std::string curAnimationName() const;
    void SetAvatarCellShow(int value);
    void SetAvatarCellShow(int type, bool hide);
    ShadowThing* CreateShadow();
    void GraColor(bool state);
    void UpdateModelScale(float f);
    float GetModelScale() const;
    float deathActTime();

    void CrossFade(const std::string& actName, float fadeLength = 0.15f, PlayEndFn fnPlayEnd = {});
    void PlayHurt();
    void PlayHurtForced();
    void ToAlive();

    bool isPause() const { return isPause_; }
    void SetIsPause(bool value);
    void SetPauseTime(float v);
    float animationSpeed() const { return animationSpeed_; }
    void SetAnimationSpeed(float value);
    void StopAllState(bool isStopMove = true);

    void SetIsAvatarShowFight(bool value);
    void SetIsAvatarShowUniversal(bool value);
    bool isAvatarShow() const { return avatarShowFight_ && avatarShowUniversal_; }
    bool isShow() const { return isShow_; }
    void SetIsShow(bool value);

    bool isAir();

    void StartMakeShadow(float intervalTime, float lifeTime);
    void StopMakeShadow() { isMakeShadow = false; }

    void SetRunSound(const std::string& runningUrl);
    void SetDeadSound(const std::string& url, float delay = 0);
    void PlaySound(const std::string& url, float delay = 0, bool isLoop = false);

    void OnStateChange(int32_t state, bool value);

    void Dead();
    void DeadImmediately();

protected:
    /// The steps death and immediate death share: flags, stop, the skill cut off.
    void BeginDying();
    void DisposeAvatar();
    /// The fighter as the effects and skills see it.
    IBaseThing* AsThing() { return static_cast<BaseCharacter*>(this); }

    float deathActTime_ = 0;
    float animationSpeed_ = 1;

private:
    void EndHurt() { PlayStand(true); }

    bool avatarShowFight_ = true;
    bool avatarShowUniversal_ = true;
    bool isShow_ = true;
    PlayEndFn hurtEnd_;
    float pauseTime_ = 0;
};

}  // namespace mavo
