/*
 * Runs a fighter from set-up to removal by passing work on to its parts: the avatar for animation,
 * the skill player for actions, and controls for state, sound and dead-body clean-up. Init builds
 * the container that CreateModel later hangs the avatar under, so it has to come first. The
 * avatar, skill player and controls are tested before use, because calls can arrive before a model
 * exists. Two flags steer much of the rest: isPause_ holds back movement and animation speed, and
 * isFreeMoveBySkill keeps gravity and the stand animation out of a skill's way.
 */
#include "character/fight_character.h"

#include <cmath>

#include "assets/general_object_pool.h"
#include "assets/url_manager.h"
#include "battle/battle_tools.h"
#include "character/character_sound_control.h"
#include "character/dead_clear_control.h"
#include "character/fighter_links.h"
#include "character/move_control.h"
#include "character/state_control.h"
#include "character/things_container.h"
#include "effects/effect_logic.h"
#include "effects/effects_links.h"
#include "platform/animation/animation_clip.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/character_controller.h"
#include "platform/runtime/log.h"
#include "ui/ui_tools.h"

namespace mavo {

// The hurt callback is bound once and reused by both hurt methods; when the clip ends, it returns
// the fighter to "Standby".
FightCharacter::FightCharacter() { hurtEnd_.Add(this, &FightCharacter::EndHurt); }

FightCharacter::~FightCharacter() = default;

// ---- initialisation and model ----------------------------------------------------------------

void FightCharacter::Init() {
    PhysicCharacter::Init();
    // The skill and buff parts come from hooks installed elsewhere; an unset hook leaves the part
    // null, which is why later code tests skillControl each time.
    if (FighterLinks::createSkillControl) skillControl = FighterLinks::createSkillControl(*this);
    if (FighterLinks::createBuffControl) buffImpactControl = FighterLinks::createBuffControl(*this);
    Ref<SceneObject> holder = SceneObject::Create("container");
    Transform& placed = holder->transform();
    placed.SetParent(&transform(), false);
    // The container starts with no offset, rotation or scaling of its own, so the model sits
    // exactly on the fighter until UpdateModelScale changes it.
    placed.SetLocalPosition(Vector3{});
    placed.SetLocalRotation(Quaternion::identity());
    placed.SetLocalScale(Vector3::one());
    container = holder.Get();
    // Engine layers run from 0 to 31; an index outside that range, such as -1 for an unknown name,
    // leaves the layers as they are.
    if (info && info->objLayer >= 0 && info->objLayer < 32) UITools::SetAllLayerCheck(placed, info->objLayer);
    StateControl* states = GetCustomControl<StateControl>();
    stateControl = states;
    StateControl::ChangeCallback onChange;
    onChange.Add(this, &FightCharacter::OnStateChange);
    states->InitControl(this, onChange);
    soundControl = GetCustomControl<CharacterSoundControl>();
    ShowBottomShadow(false);
}

void FightCharacter::CreateModel(const std::string& bodyKey, const std::string& aniId) {
    SceneObject* holder = container.Get();
    if (!holder) return;
    effectLogic = GeneralObjectPool::CreateObject<EffectLogic>();
    // The effect logic gets its owner and root before the avatar receives it, and the avatar gets
    // its root before CreateMain starts on the body.
    effectLogic->SetOwner(AsThing());
    effectLogic->SetRootTrans(&holder->transform());
    avatarControl = AvatarControl::Create(false);
    avatarControl->objRoot = holder;
    avatarControl->effectLogic = effectLogic;
    avatarControl->UpdateOffYFly(info ? info->avatarY : 0);
    std::string key = bodyKey;
    if (key.empty() && info && info->type == 30) key = "FakeModel";
    avatarControl->CreateMain(UrlManager::GetBodyPath(key), aniId, 0);
    // Buff effects come last because they need the effect logic and avatar set up above.
    ImpactAllBuff();
}

void FightCharacter::ImpactAllBuff() {
    auto* fight = GetInfo<CCharacterInfo_Fight>();
    if (!fight || !fight->effectBuffList || !FighterLinks::impactForEffect) return;
    for (int i = 0; i < fight->effectBuffList->Count(); ++i) {
        FighterLinks::impactForEffect(*this, (*fight->effectBuffList)[i], true);
    }
}

Transform* FightCharacter::FindBone(std::string_view name) {
    return avatarControl ? avatarControl->FindBone(std::string(name)) : nullptr;
}

AnimationClip* FightCharacter::GetAnimationClip(const std::string& name) {
    return avatarControl ? avatarControl->GetAnimationClip(name) : nullptr;
}

float FightCharacter::GetAnimationTime(const std::string& name) {
    return avatarControl ? avatarControl->GetAnimationTime(name) : 0;
}

std::string FightCharacter::curAnimationName() const {
    return avatarControl ? avatarControl->curAnimationName() : std::string();
}

void FightCharacter::PauseAction() {
    if (avatarControl) avatarControl->PauseAction();
}

void FightCharacter::SetAvatarCellShow(int value) {
    if (avatarControl) avatarControl->SetAvatarCellVisible(value);
}

void FightCharacter::SetAvatarCellShow(int type, bool hide) {
    if (avatarControl) avatarControl->SetAvatarCellVisible(type, hide);
}

ShadowThing* FightCharacter::CreateShadow() { return avatarControl ? avatarControl->CreateShadowThing() : nullptr; }

void FightCharacter::GraColor(bool state) {
    if (avatarControl && avatarControl->avatarMaterial) avatarControl->avatarMaterial->SetKeyword("_GRAY_COLOL_ON", state);
}

void FightCharacter::UpdateScale(float f) { UpdateModelScale(f); }

void FightCharacter::UpdateModelScale(float f) {
    // The factor applies to the base scale, not to the current one, so calls don't add up: with a
    // base of 1.2, a factor of 1.5 gives 1.8 however often it is set.
    if (SceneObject* holder = container.Get()) holder->transform().SetLocalScale(baseLocalScale * f);
}

float FightCharacter::GetModelScale() const {
    SceneObject* holder = container.Get();
    // This reads back the full vertical scale, base scale included, and gives 1 when there is no
    // container.
    return holder ? holder->transform().localScale().y : 1;
}

float FightCharacter::deathActTime() {
    // Only a positive length is kept, so a call made before the model has its clip returns 0 and
    // the next call asks again.
    if (deathActTime_ <= 0) deathActTime_ = GetAnimationTime("Dead");
    return deathActTime_;
}

// ---- animations ----------------------------------------------------------------------------

void FightCharacter::Play(const std::string& actName, PlayEndFn fnPlayEnd) {
    if (avatarControl) avatarControl->Play(actName, std::move(fnPlayEnd), 0);
}

void FightCharacter::PlayWithCheck(const std::string& actName) {
    if (avatarControl) avatarControl->PlayWithCheck(actName);
}

void FightCharacter::CrossFade(const std::string& actName, float fadeLength, PlayEndFn fnPlayEnd) {
    if (avatarControl) avatarControl->CrossFade(actName, std::move(fnPlayEnd), fadeLength, 0);
}

void FightCharacter::PlayRun() {
    // The name check lets callers ask for the run each frame without restarting the fade.
    if (curAnimationName() != "Run") CrossFade("Run", 0.15f);
}

void FightCharacter::PlayStun() {
    if (curAnimationName() != "Stun") CrossFade("Stun", 0.15f);
}

void FightCharacter::PlayStand(bool isCrossFade) {
    if (!isCrossFade) {
        PlayWithCheck("Standby");
    } else if (curAnimationName() != "Standby") {
        CrossFade("Standby", 0.15f);
    }
}

void FightCharacter::PlayAction(int actionID, Callback<void()> fnPlayEnd) {
    if (!skillControl) return;
    // Passing an end replaces the skill player's own ending: only `fnPlayEnd` runs.
    Callback<void()> onEnd([fnPlayEnd] { fnPlayEnd(); });
    skillControl->UseSkillAni(actionID, Vector3{}, onEnd);
}

void FightCharacter::PlayHurt() {
    if (isRide) return;
    std::string current = curAnimationName();
    // Being hit interrupts only the idle poses; a run, an attack or a missing avatar, whose name
    // is empty, leaves the animation untouched. PlayHurtForced skips this test and the riding one.
    if (current != "Standby" && current != "Stand_Idle" && current != "Stand") return;
    Play("Hurt", hurtEnd_);
}

void FightCharacter::PlayHurtForced() { Play("Hurt", hurtEnd_); }

void FightCharacter::ToAlive() {
    if (!isDead) return;
    isDead = false;
    Play("Standby");
}

// ---- pause and speed -----------------------------------------------------------------------

void FightCharacter::SetIsPause(bool value) {
    // Only a real change goes on to the avatar and the skill player, so a repeated pause or resume
    // has no effect.
    if (value == isPause_) return;
    isPause_ = value;
    if (avatarControl) {
        if (value) {
            avatarControl->PauseAction();
        } else {
            avatarControl->ResumeAction();
            // The speed may have been changed during the pause, when SetAnimationSpeed only stores
            // it, so it is applied here on resuming.
            avatarControl->SetAnimationSpeed(animationSpeed_);
        }
    }
    if (skillControl) skillControl->UpdatePause(value);
}

void FightCharacter::SetPauseTime(float v) {
    // The new time replaces what is left instead of adding to it: with 0.5 s to go, a call with 2
    // makes it 2 s. Zero or less ends the pause at once.
    pauseTime_ = v;
    SetIsPause(v > 0);
}

void FightCharacter::SetAnimationSpeed(float value) {
    if (std::isinf(value)) Log::Error("animationSpeed Set Infinity!!");
    if (std::isnan(value)) Log::Error("animationSpeed Set NaN!!");
    animationSpeed_ = value;
    if (avatarControl && !isPause_) avatarControl->SetAnimationSpeed(value);
}

void FightCharacter::StopAllState(bool isStopMove) {
    if (isStopMove) StopMove();
    SetIsPause(false);
}

// ---- visibility ----------------------------------------------------------------------------

void FightCharacter::SetIsAvatarShowFight(bool value) {
    if (value == avatarShowFight_) return;
    avatarShowFight_ = value;
    UpDateAvatarShow();
}

void FightCharacter::SetIsAvatarShowUniversal(bool value) {
    if (value == avatarShowUniversal_) return;
    avatarShowUniversal_ = value;
    UpDateAvatarShow();
}

void FightCharacter::UpDateAvatarShow() {
    if (SceneObject* holder = container.Get()) {
        // Hiding moves the model to another layer and leaves its objects active, unlike SetIsShow,
        // which deactivates the container. Both show flags must be true for the character layer to
        // be chosen.
        int layer = LayerMask::NameToLayer(isAvatarShow() ? BattleTools::layer_Character : BattleTools::layer_Hide);
        if (layer >= 0) BattleTools::ChangeAllLayer(&holder->transform(), layer);
    }
    if (effectLogic) effectLogic->UpdateAllEffectLayer();
    ShowBottomShadow(false);
}

void FightCharacter::SetIsShow(bool value) {
    isShow_ = value;
    if (Transform* holder = transform().Find("container")) holder->sceneObject().SetActive(value);
    // There is no test for an unchanged value, so showing a visible fighter again also puts it
    // back to "Standby".
    if (value && avatarControl) avatarControl->Play("Standby", {}, 0);
}

// ---- state queries and movement --------------------------------------------------------------

bool FightCharacter::isAir() {
    CharacterController* controller = characterController();
    // A fighter without a controller counts as being on the ground.
    return controller && !controller->isGrounded();
}

bool FightCharacter::stateCanApplyGravity() {
    // Gravity is held off while a skill runs or moves the body itself, as it would pull against
    // the skill's own path.
    return !(skillControl && skillControl->isRuning()) && !isFreeMoveBySkill;
}

void FightCharacter::StopMove() {
    PhysicCharacter::StopMove();
    // During a skill's free movement the stand animation is skipped, so stopping doesn't cut into
    // the skill's animation.
    if (!isFreeMoveBySkill) PlayStand(true);
}

void FightCharacter::StartMakeShadow(float intervalTime, float lifeTime) {
    makeShadowInterval = intervalTime;
    shadowLifeTime = lifeTime;
    // Starting at zero makes the first shadow due on the next unpaused frame instead of one
    // interval later.
    nextMakeTime = 0;
    isMakeShadow = true;
}

void FightCharacter::SetRunSound(const std::string& runningUrl) {
    if (CharacterSoundControl* sounds = soundControl.Get()) sounds->SetRunSound(runningUrl);
}

void FightCharacter::SetDeadSound(const std::string& url, float delay) {
    if (CharacterSoundControl* sounds = soundControl.Get()) sounds->SetDeadSound(url, delay);
}

void FightCharacter::PlaySound(const std::string& url, float delay, bool isLoop) {
    if (CharacterSoundControl* sounds = soundControl.Get()) sounds->PlaySound(url, delay, isLoop);
}

void FightCharacter::OnStateChange(int32_t state, bool value) {
    // The run clip drops to 10 frames per second while this state is on and returns to a fixed 30
    // when it ends. The two states below act only when they begin.
    if (state == static_cast<int32_t>(EnumState::State_JianSu)) {
        // A model that has not loaded yet has no clip to slow.
        if (AnimationClip* run = GetAnimationClip("Run")) run->frameRate = value ? 10.0f : 30.0f;
    } else if (state == static_cast<int32_t>(EnumState::State_CantMove) && value) {
        StopMove();
    } else if (state == static_cast<int32_t>(EnumState::State_Dizziness) && value) {
        StopMove();
        // The pause is lifted before the stand is played, so the avatar isn't held still.
        // PlayStand is called again because StopMove skips it during a skill's free movement.
        SetIsPause(false);
        PlayStand(true);
    }
}

// ---- the frame step ------------------------------------------------------------------------

void FightCharacter::Update() {
    // The skill player lies elsewhere in memory: it loads while the body moves.
    __builtin_prefetch(skillControl.Get());
    // Any step may remove the fighter (a skill that kills it, say): stop once it is gone.
    PhysicCharacter::Update();
    if (IsDestroyed()) return;
    // The pause is counted down before it is tested, so the frame on which it runs out already
    // moves the body.
    UpdatePause();
    if (!isPause_) {
        UpdatePhysics();
        UpdateAngle();
        UpdateMakeShadow();
        if (IsDestroyed()) return;
    }
    // The skill player is stepped during a pause too; SetIsPause has told it of the pause, and it
    // deals with that itself.
    if (skillControl) skillControl->Update();
}

void FightCharacter::UpdatePause() {
    if (!isPause_) return;
    pauseTime_ -= Time::deltaTime();
    if (pauseTime_ <= 0) SetIsPause(false);
}

void FightCharacter::UpdateMakeShadow() {
    if (!isMakeShadow) return;
    nextMakeTime -= Time::deltaTime();
    if (nextMakeTime > 0) return;
    // The timer restarts at the full interval and drops any overshoot: with an interval of 0.1 s
    // and frames of 0.04 s, shadows come every third frame, 0.12 s apart.
    nextMakeTime = makeShadowInterval;
    if (FighterLinks::createShadow) FighterLinks::createShadow(*this, shadowLifeTime);
}

// ---- death and removal ---------------------------------------------------------------------

void FightCharacter::BeginDying() {
    // Clearing this flag first lets StopMove below bring the fighter to its stand even when death
    // interrupts a skill's free movement.
    isFreeMoveBySkill = false;
    isLockLookBySkill = false;
    isMakeShadow = false;
    // The flag is set before the skill is cut off, so a Dead call made from a skill's ending
    // returns at once instead of starting a second death.
    isDead = true;
    StopMove();
    if (skillControl) skillControl->TryInterruptSkill();
}

void FightCharacter::Dead() {
    if (isDead) return;
    BeginDying();
    // The death clip has to follow BeginDying, whose StopMove fades to "Standby" and would
    // otherwise replace it.
    Play("Dead");
    DeadClearControl* clear = GetCustomControl<DeadClearControl>();
    deadClearControl = clear;
    clear->SetEnabled(true);
    // Go measures the death clip and re-keys the record, so from here on the registry knows the
    // fighter by its dead-body id.
    clear->Go();
}

void FightCharacter::DeadImmediately() {
    BeginDying();
    ThingsContainer* things = ThingsContainer::Current();
    if (!things || !info) return;
    // The fighter takes a dead-body id even though it goes at once, and the removal must use that
    // returned id, not the old one.
    uint32_t deadId = things->ResetCharacterID(info->id);
    things->DelCharacter(deadId);
}

void FightCharacter::OnRemoveFromScene() {
    BaseCharacter::OnRemoveFromScene();
    // A fighter that leaves the scene leaves its cast: every event of it ends now.
    if (skillControl) skillControl->TryInterruptSkill();
    if (FighterLinks::buffsRemovedFromScene) FighterLinks::buffsRemovedFromScene(*this);
    // The countdown is stopped as well, so it can't ask the registry to remove a fighter that has
    // already left.
    if (DeadClearControl* clear = deadClearControl.Get()) clear->SetEnabled(false);
}

void FightCharacter::DisposeAvatar() {
    if (avatarControl) avatarControl->Dispose();
}

void FightCharacter::OnDestroy() { DisposeAvatar(); }

}  // namespace mavo
