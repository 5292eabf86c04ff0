/*
 * Runs one fighter's skill casts on a single timeline. The entry points end the previous cast,
 * fill `helpFightData`, choose a record and start the timeline, which `Update` then drives with
 * frame time. A cast ends through `SkillFinish` when it is over or through `StopSkill` when it is
 * interrupted; both lower the running flag, call `Reset` and send a notice to the scripts. The
 * scripts can call back or drop the fighter during such a notice, so state is settled before it
 * and the owner is looked up again after an interrupt.
 */
#include "battle/skill_control.h"

#include <stdexcept>

#include "battle/action_time_line.h"
#include "battle/battle_tools.h"
#include "battle/fight_data.h"
#include "battle/share_act_data.h"
#include "battle/skill_act_table.h"
#include "character/character_info.h"
#include "character/fight_character.h"
#include "character/move_control.h"
#include "character/things_container.h"
#include "config/config_row_utils.h"
#include "effects/effect_container.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "render/camera_idle_parts.h"

namespace mavo {

namespace {

constexpr const char* kPlayEndNotify = "FIGHT_SKILL_PLAY_END_NOTIFY";
constexpr const char* kPlayStopNotify = "FIGHT_SKILL_PLAY_STOP_NOTIFY";
// Played in place of a cast's record when that one is not in the table.
constexpr int kFallbackRecord = 200;

uint32_t OwnerId(const FightCharacter& owner) { return owner.info ? owner.info->id : 0; }

}  // namespace

// Weak, so that the timeline the player owns does not keep the player alive.
Callback<void()> SkillControl::FinishCallback() {
    return Callback<void()>([self = Handle<SkillControl>(this)] {
        if (SkillControl* control = self.Get()) control->SkillFinish();
    });
}

SkillControl::SkillControl() : helpFightData(Make<FightData>()), skTimeLine(Make<ActionTimeLine>()) {}

SkillControl::SkillControl(FightCharacter& fighter) : SkillControl() { owner = Handle<FightCharacter>(&fighter); }

SkillControl::~SkillControl() = default;

bool SkillControl::isPause() const {
    FightCharacter* fighter = owner.Get();
    return fighter && fighter->isPause();
}

void SkillControl::Update() {
    if (!isRuning_) return;
    // The cast and the timeline lie elsewhere in memory: their loads overlap the owner's.
    __builtin_prefetch(helpFightData.Get());
    __builtin_prefetch(skTimeLine.Get());
    FightCharacter* fighter = owner.Get();
    if (!fighter) return;
    // The cast's own speed scales time: a frame of 0.02 s at speed 1.5 moves the timeline by 0.03
    // s. `pauseTime` collects the same scaled seconds.
    float frame = Time::deltaTime() * helpFightData->actOutSpeed;
    if (fighter->isPause()) {
        pauseTime += frame;
    } else {
        skTimeLine->Update(frame);
    }
}

// Passes the pause on to the cast's effects. The timeline needs no call, as `Update` stops feeding
// it while the fighter is paused.
void SkillControl::UpdatePause(bool value) {
    if (!isRuning_) return;
    skTimeLine->shareActData->effectContainer->PauseAll(value);
}

// 0 stands for no running skill, and `CurRuningSkill` relies on that.
int32_t SkillControl::CurRuningSkillId() const { return isRuning_ ? skTimeLine->curSkillId() : 0; }

SkillItemData* SkillControl::CurRuningSkill() const {
    int32_t id = CurRuningSkillId();
    return id != 0 ? SkillUtil::GetSkillItemCfg(id) : nullptr;
}

// ---- starting --------------------------------------------------------------------------------

void SkillControl::NetUseSkill(Object& fightData) {
    auto* data = dynamic_cast<FightData*>(&fightData);
    if (!data) throw ArgumentError("NetUseSkill takes a FightData");
    NetUseSkill(*data);
}

void SkillControl::NetUseSkill(FightData& data) {
    // Comes before the copy: the running cast may be using `helpFightData` itself, and overwriting
    // it first would change that cast while it is being stopped.
    TryInterruptSkill();
    FightCharacter* fighter = owner.Get();
    // Looked up after the interrupt, since its notice may have led the scripts to drop the
    // fighter.
    if (!fighter) return;
    data.CopyTo(*helpFightData);
    fighter->StopAllState(true);
    Vector3 p = helpFightData->sPosition;
    Vector3 c = fighter->transform().position();
    // A height this low marks a start point without one, so distance is measured on the plane. In
    // both cases a gap of up to 1 is left alone: a start point 0.8 away does not move the fighter.
    if (p.y <= -30000) {
        // The start point's height comes from the ground.
        if (BattleTools::GetDistanceFor2D(p, c) > 1) fighter->SetPosition(p.x, p.z);
    } else if (Vector3::Distance(p, c) > 1) {
        fighter->SetPosition(p);
    }
    fighter->LookAtEuler(helpFightData->lookEuler);
    NowStartSkill(*helpFightData);
}

bool SkillControl::UseSkill(int32_t skillId, FightCharacter* target, bool isCombo, Vector3 pointTarget, Vector3 pointMove,
                            int32_t playID) {
    (void)isCombo;
    FightCharacter* fighter = owner.Get();
    // A refused cast returns before anything is interrupted or changed.
    if (!fighter || fighter->isRide || !CanUseSkill(skillId, target)) return false;
    StartSkill(skillId, target, pointTarget, pointMove, playID);
    return true;
}

bool SkillControl::CanUseSkill(int32_t skillId, FightCharacter* target) const {
    FightCharacter* fighter = owner.Get();
    if (!fighter || fighter->isPause()) return false;
    return CanUseSkillByRole(OwnerId(*fighter), skillId, target, false);
}

// The caster is looked up by id among the current things, so a fighter that is not registered
// there cannot cast. A null target passes; a dead one does not.
bool SkillControl::CanUseSkillByRole(uint32_t roleId, int32_t, FightCharacter* target, bool) {
    if (target && target->isDead) return false;
    ThingsContainer* things = ThingsContainer::Current();
    FightCharacter* role = things ? things->GetFightRole(roleId) : nullptr;
    return role && !role->isDead;
}

void SkillControl::StartSkill(int32_t skillId, FightCharacter*, Vector3 pointTarget, Vector3 pointMove, int32_t playID) {
    SkillItemData* row = SkillUtil::GetSkillItemCfg(skillId);
    TryInterruptSkill();
    FightCharacter* fighter = owner.Get();
    if (!fighter) return;
    // A skill whose row allows movement passes false here; a skill without a row is treated as one
    // that does not.
    fighter->StopAllState(!(row && row->canMove));
    fighter->ClearLookTween(true);
    FightData& data = *helpFightData;
    data.skillId = skillId;
    data.playID = playID;
    data.launchId = OwnerId(*fighter);
    // Position and angles are read after the interrupt and the state stop, so the cast starts from
    // where those left the fighter.
    data.sPosition = fighter->transform().position();
    // A zero vector means that no point was given, and the cast then aims at the fighter's own
    // position.
    data.tPosition = pointTarget == Vector3() ? data.sPosition : pointTarget;
    data.lookEuler = fighter->transform().eulerAngles();
    data.mPosition = pointMove;
    data.targetId = 0;
    NowStartSkill(data);
}

// Has to run before the timeline starts, as its events find the owner through the blackboard.
// Raising the flag this early also lets a cast that ends inside its start lower it again through
// `SkillFinish`.
void SkillControl::BeginRun() {
    pauseTime = 0;
    isRuning_ = true;
    skTimeLine->shareActData->SetOwner(owner.Get());
    skTimeLine->shareActData->act_startTime = Time::realtimeSinceStartup();
}

void SkillControl::NowStartSkill(FightData& data) {
    lastSkillId_ = data.skillId;
    SkillItemData* row = SkillUtil::GetSkillItemCfg(data.skillId);
    BeginRun();
    // A skill without a row in the scripts' table plays the record of its own id.
    int32_t key = data.playID > 0 ? data.playID : (row ? row->id : data.skillId);
    Record* record = SkillActTable::Get(key);
    if (!record) {
        Log::Warning("技能不存在\tskillId:{}", data.skillId);
        // Just the record is replaced; `lastSkillId_` and the cast keep the id that was asked for.
        record = SkillActTable::Get(kFallbackRecord);
    }
    if (!record) {
        // Without the fallback record there is nothing to play: log, and end as a cast ends.
        Log::Error("技能不存在\tskillId:{}", kFallbackRecord);
        skTimeLine->Stop();
        SkillFinish();
        return;
    }
    // Record, callback and cast are all in place before `Start`, because a record can already end
    // inside that call.
    skTimeLine->skActData = Ref<Record>(record);
    skTimeLine->fnSkillFinish = FinishCallback();
    skTimeLine->shareActData->fightData = Ref<FightData>(&data);
    skTimeLine->Start();
}

void SkillControl::UseSkillAni(int skillAniId, Vector3 mTarget, Callback<void()> fnSkillFinish) {
    FightCharacter* fighter = owner.Get();
    if (!fighter) return;
    // Squared length below 1e-10 means shorter than 0.00001, which is taken as no target given.
    if (mTarget.SqrMagnitude() < 1e-10f) mTarget = fighter->transform().position();
    helpFightData = BattleTools::GetDefaultFightData(skillAniId, mTarget, fighter, helpFightData.Get());
    // Stops the timeline directly, so a cast replaced this way sends no stop notice and plays no
    // idle animation.
    skTimeLine->Stop();
    BeginRun();
    Record* record = SkillActTable::Get(helpFightData->playID);
    if (!record) {
        // Lowered before throwing; otherwise `Update` would go on driving the stopped timeline.
        isRuning_ = false;
        throw std::runtime_error("技能播放id不存在\t playID:" + std::to_string(helpFightData->playID));
    }
    skTimeLine->skActData = Ref<Record>(record);
    // A caller's callback takes the place of `SkillFinish`, so the timeline's end then does not by
    // itself lower the running flag, call `Reset` or send the end notice.
    skTimeLine->fnSkillFinish = fnSkillFinish ? fnSkillFinish : FinishCallback();
    skTimeLine->shareActData->fightData = helpFightData;
    skTimeLine->Start();
}

void SkillControl::TestStartSkill(int32_t skillId, FightCharacter*, Vector3 pointTarget) {
    Record* record = SkillActTable::Get(skillId);
    // Thrown before any state changes, so a running cast goes on. There is no fallback record on
    // this path.
    if (!record) throw std::runtime_error("技能不存在\tskillId:" + std::to_string(skillId));
    FightCharacter* fighter = owner.Get();
    if (!fighter) return;
    FightData& data = *helpFightData;
    data.skillId = skillId;
    data.launchId = OwnerId(*fighter);
    data.sPosition = fighter->transform().position();
    data.tPosition = pointTarget == Vector3() ? data.sPosition : pointTarget;
    data.lookEuler = fighter->transform().eulerAngles();
    data.mPosition = pointTarget;
    data.targetId = 0;
    lastSkillId_ = skillId;
    skTimeLine->Stop();
    pauseTime = 0;
    skTimeLine->shareActData->SetOwner(fighter);
    skTimeLine->shareActData->act_startTime = Time::realtimeSinceStartup();
    skTimeLine->skActData = Ref<Record>(record);
    skTimeLine->fnSkillFinish = FinishCallback();
    skTimeLine->shareActData->fightData = helpFightData;
    skTimeLine->Start();
    // Set after the start, as the entry always did: a record that ends inside its start
    // leaves the player marked running until the next cast.
    isRuning_ = true;
}

// ---- ending ----------------------------------------------------------------------------------

void SkillControl::TryInterruptSkill() {
    if (!isRuning_) {
        // A cast ended early by `NowFinish` left its events live: an interrupt ends them.
        if (!skTimeLine->tickEventList.empty()) skTimeLine->Stop();
        return;
    }
    // `StopSkill` leaves the pose alone, so the idle or run animation is started here.
    StopSkill();
    PlayIdle();
}

void SkillControl::NowFinish() {
    if (!isRuning_) return;
    // The live events stay until the next cast; a step in progress goes no further.
    skTimeLine->AbandonStep();
    SkillFinish();
}

void SkillControl::StopSkill() {
    if (!isRuning_) return;
    // Lowered before the notice, so a script that stops the skill again from its handler returns
    // at once instead of sending a second notice.
    isRuning_ = false;
    FightCharacter* fighter = owner.Get();
    // Held across the notice: the scripts may drop the fighter while they handle it.
    Ref<SkillControl> self(this);
    if (fighter) LuaFacade::SendNotification(kPlayStopNotify, Value(OwnerId(*fighter)));
    skTimeLine->Stop();
    Reset();
}

// The notice goes last on purpose of order: a new cast started by its handler is not overwritten
// by this cast's `Reset` or idle animation. Unlike `StopSkill`, this path tells the fighter
// `OnSkillDestroyMe` and does not stop the timeline.
void SkillControl::SkillFinish() {
    isRuning_ = false;
    Reset();
    FightCharacter* fighter = owner.Get();
    if (!fighter) return;
    // Keeps the player alive to the end of the method, even if the calls below drop the fighter's
    // reference to it.
    Ref<SkillControl> self(this);
    fighter->OnSkillDestroyMe();
    PlayIdle();
    LuaFacade::SendNotification(kPlayEndNotify, Value(OwnerId(*fighter)));
}

void SkillControl::PlayIdle() {
    FightCharacter* fighter = owner.Get();
    if (!fighter) return;
    // A fighter still on the move goes back to running, so that he does not slide along in a
    // standing pose.
    if (fighter->isMoving()) {
        fighter->PlayRun();
    } else {
        fighter->PlayStand(true);
    }
}

void SkillControl::Reset() {
    // Done before the owner check, so the camera is restored even when the fighter is gone.
    CameraAnimator::Reset();
    FightCharacter* fighter = owner.Get();
    if (!fighter) return;
    fighter->enableAutoGravity = false;
    fighter->SetIsAvatarShowFight(true);
    fighter->isFreeMoveBySkill = false;
    fighter->isLockLookBySkill = false;
    auto* info = fighter->GetInfo<CCharacterInfo_Fight>();
    // Speeds a cast may have changed return to the info's `moveSpeed`, or to 0 without fight info.
    float speed = info ? info->moveSpeed : 0;
    if (fighter->moveControl) fighter->moveControl->moveSpeed = speed;
    if (fighter->isPhysicsMove) fighter->physicMoveSpeed = speed;
}

}  // namespace mavo
