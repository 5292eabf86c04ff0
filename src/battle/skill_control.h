#pragma once
// `SkillControl`: the skill player of one fight character. It copies a cast the scripts
// decided, puts the fighter where the cast starts, plays the cast's action record on the
// fighter's timeline at the cast's playback speed and tells the scripts when the cast
// ended ("FIGHT_SKILL_PLAY_END_NOTIFY") or was stopped ("FIGHT_SKILL_PLAY_STOP_NOTIFY").
// It also plays plain action records for cut-ins and UI models with a caller's callback.

#include <cstdint>

#include "character/fighter_links.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class ActionTimeLine;
class FightCharacter;
class FightData;
class Record;
class SkillItemData;

// What a frame of a running cast reads (the flag, the cast, the timeline, the owner)
// shares one cache line.
class alignas(64) SkillControl final : public FighterSkillPlayer {
public:
    SkillControl();
    explicit SkillControl(FightCharacter& owner);
    ~SkillControl() override;

    bool isRuning_ = false;
    /// The player's own cast: every cast is copied or filled into it.
    Ref<FightData> helpFightData;
    Ref<ActionTimeLine> skTimeLine;
    Handle<FightCharacter> owner;
    /// Time spent paused in this cast, at the cast's playback speed; nothing reads it.
    float pauseTime = 0;
    float fightSpeedTick = 0;

    // FighterSkillPlayer
    void Update() override;
    void UpdatePause(bool value) override;
    bool isRuning() const override { return isRuning_; }
    void TryInterruptSkill() override;
    void NetUseSkill(Object& fightData) override;
    void UseSkillAni(int skillAniId, Vector3 mTarget, Callback<void()> fnSkillFinish) override;

    /// The main door for casts the scripts hand to a fighter.
    void NetUseSkill(FightData& data);
    /// A cast decided on this side; false for a riding or paused owner, a dead target or an
    /// owner that is no live fighter of the scene.
    bool UseSkill(int32_t skillId, FightCharacter* target, bool isCombo, Vector3 pointTarget, Vector3 pointMove,
                  int32_t playID);
    bool CanUseSkill(int32_t skillId, FightCharacter* target) const;
    static bool CanUseSkillByRole(uint32_t roleId, int32_t skillId, FightCharacter* target, bool showUITips);
    /// Plays record `skillId` directly; throws "技能不存在\tskillId:" + id when it is missing,
    /// leaving the player as it was.
    void TestStartSkill(int32_t skillId, FightCharacter* target, Vector3 pointTarget);
    /// Ends the running cast at once as a normal end.
    void NowFinish();

    bool isPause() const;
    int32_t lastSkillId() const { return lastSkillId_; }
    /// The playing cast's skill id, 0 when idle or when the timeline holds no cast.
    int32_t CurRuningSkillId() const;
    /// That skill's row of the scripts' skill table, or null.
    SkillItemData* CurRuningSkill() const;

private:
    void StartSkill(int32_t skillId, FightCharacter* target, Vector3 pointTarget, Vector3 pointMove, int32_t playID);
    void NowStartSkill(FightData& data);
    /// Owner, start time, run flag: what every start shares.
    void BeginRun();
    void StopSkill();
    void SkillFinish();
    Callback<void()> FinishCallback();
    void Reset();
    void PlayIdle();

    int32_t lastSkillId_ = -1;
};

}  // namespace mavo
