/*
 * Turns server orders and casts into walks, flights and skill starts for three kinds of fighter. A
 * server move becomes a path on the navigation mesh handed to `moveControl`; if no path is found,
 * the fighter is put on a sampled mesh point, if there is one. A cast first turns the fighter by
 * the record's placement, then passes the same record to `skillControl`. Stopping a walk only arms
 * a delayed stand, which LateUpdate plays or drops. OnStart and OnDestroy keep a static count per
 * kind, paired through `counted_`.
 */
#include "character/fighter_kinds.h"

#include "battle/battle_tools.h"
#include "character/character_sound_control.h"
#include "character/fighter_links.h"
#include "character/move_control.h"
#include "character/nav_path_utils.h"
#include "platform/engine/time.h"
#include "platform/physics/nav_mesh.h"
#include "story/story_move_liner_ani_event.h"

namespace mavo {

namespace {

// A fighter facing the cast's target; with `isTween` the turn is smooth.
void FaceCastTarget(FightCharacter& fighter, Object& data, bool isTween, bool writeLook) {
    if (!FighterLinks::castPlacement) return;
    FighterCastPlacement placement = FighterLinks::castPlacement(data);
    if (!isTween) {
        // The gap is measured between the record's own two points, not from where the fighter
        // stands now. At 0.4 the facing stays as it is; from 1 upwards the fighter turns at once.
        if (Vector3::Distance(placement.sPosition, placement.tPosition) >= 1) {
            fighter.LookAtPostion(placement.tPosition, false);
        }
    } else {
        fighter.LookAtPostion(placement.tPosition, true);
    }
    // Comes after the turn, so the record carries the facing just taken when StartCast hands it
    // on.
    if (writeLook && FighterLinks::setLookEuler) FighterLinks::setLookEuler(data, fighter.transform().localEulerAngles());
}

void StartCast(FightCharacter& fighter, Object& data) {
    if (fighter.skillControl) fighter.skillControl->NetUseSkill(data);
}

}  // namespace

// ---- the server-driven fighter -------------------------------------------------------------

// A server move finds a dying or dead fighter where it fell: its path follower starts no
// walk for it, and it is neither un-paused nor put back on the mesh.
void DummyCharacter::NetGotoPosition(Vector3 sPos, Vector3 tPos) {
    if (isDead) return;
    // A repeated order ending within 0.3 of the current destination keeps the walk instead of
    // restarting it. The test precedes the un-pause, so a repeat leaves the pause state alone.
    if (moveControl && moveControl->isMoving() &&
        BattleTools::GetDistanceFor2D(moveControl->GetDestination(), tPos) <= 0.3f) {
        return;
    }
    if (!isFreeMoveBySkill) SetIsPause(false);
    Vector3 current = transform().position();
    if (BattleTools::GetDistanceFor2D(current, tPos) <= 0.5f) {
        StopMove();
        return;
    }
    // This path object is shared between searches; StartMoveByPath copies its corners, so the next
    // search may overwrite it.
    Ref<NavMeshPath>& path = NavPathUtils::helpsNavMeshPath();
    if (NavPathUtils::FindPath(current, tPos, path.Get(), -1, 10)) {
        if (moveControl) moveControl->StartMoveByPath(*path);
        return;
    }
    // Without a path the fighter is placed near the server's start point `sPos`, not near the
    // goal. If sampling fails too, it stays put.
    Vector3 nearest;
    if (NavPathUtils::SampleNavPosition(sPos, nearest, -1, 20)) SetPosition(nearest);
}

void DummyCharacter::NetGotoPosition(Vector3 tPos) {
    if (isDead) return;
    Vector3 target;
    // Everything below works with the corrected `target`, not with the raw `tPos`.
    BattleTools::GetFixYPosintion(tPos, target);
    if (moveControl && moveControl->isMoving() &&
        BattleTools::GetDistanceFor2D(moveControl->GetDestination(), target) <= 0.3f) {
        return;
    }
    if (!isFreeMoveBySkill) SetIsPause(false);
    Vector3 current = transform().position();
    Ref<NavMeshPath>& path = NavPathUtils::helpsNavMeshPath();
    if (NavPathUtils::FindPath(current, target, path.Get(), -1, 10)) {
        if (moveControl) moveControl->StartMoveByPath(*path);
        return;
    }
    // This form has no server start point, so the sample is taken around the fighter itself.
    Vector3 nearest;
    if (NavPathUtils::SampleNavPosition(current, nearest, -1, 20)) SetPosition(nearest);
}

void DummyCharacter::FlyGotoPosition(Vector3 to, Callback<void()> fnEnd) {
    StopMove();
    SetIsPause(false);
    PlayRun();
    LookAtPostion(to, true);
    Transform& mover = transform();
    float speed = moveControl ? moveControl->moveSpeed : 0;
    // 12 units at speed 4 take 3 seconds; no move control or no speed gives 0, which is handled
    // below without a flight.
    float duration = speed > 0 ? Vector3::Distance(mover.position(), to) / speed : 0;
    // The flight may outlive the fighter: its end then runs `fnEnd` alone.
    Handle<DummyCharacter> self(this);
    Callback<void()> arrive([self, fnEnd] {
        fnEnd();
        if (DummyCharacter* fighter = self.Get()) fighter->PlayStand(true);
    });
    if (duration <= 0) {
        // Without speed there is no flight to watch: the fighter is there at once.
        mover.SetLocalPosition(to);
        arrive();
        return;
    }
    Vector3 from = mover.localPosition();
    StoryMoveLinerAniEvent::Play(from.x, from.y, from.z, to.x, to.y, to.z, duration, &mover, arrive);
}

void DummyCharacter::FlyGotoPosition(Vector3 from, Vector3 to, Callback<void()> fnEnd) {
    // Must come first, since the other form measures the flight from the current position.
    SetPosition(from);
    FlyGotoPosition(to, std::move(fnEnd));
}

void DummyCharacter::MoveByLuaArray(const LuaTableRef& luaTable) {
    auto points = Make<MoveControl::PathList>();
    // Lua arrays count from 1. The follower takes the first point as the start, so A, B, C walks
    // to B and then C; an absent table or a single point starts nothing.
    for (int i = 1; luaTable && i <= luaTable.Length(); ++i) points->Add(luaTable.GetAt<Vector3>(i));
    if (moveControl) moveControl->StartMoveByPath(points);
}

void DummyCharacter::StopMove() {
    if (moveControl && moveControl->isMoving()) {
        moveControl->Stop();
        if (!isFreeMoveBySkill) {
            // The stand waits 0.06 seconds of real time, so a walk ordered right after the stop
            // goes on without a flash of the stand.
            lateStand_ = true;
            lateStandTime_ = Time::realtimeSinceStartup() + 0.06f;
        }
    }
    if (CharacterSoundControl* sounds = soundControl.Get()) sounds->SoundEndRun();
}

void DummyCharacter::UseSkill(Object& data) {
    FaceCastTarget(*this, data, false, true);
    StartCast(*this, data);
    // A stand still pending from StopMove would otherwise play over the cast.
    lateStand_ = false;
}

void DummyCharacter::LateUpdate() {
    if (!lateStand_) return;
    if (moveControl && moveControl->isMoving()) {
        lateStand_ = false;
        return;
    }
    // A dead fighter is not stood up; the request stays pending for as long as `isDead` holds.
    if (!isDead && Time::realtimeSinceStartup() >= lateStandTime_) {
        PlayStand(true);
        lateStand_ = false;
    }
}

void DummyCharacter::OnStart() {
    ++characterCount;
    counted_ = true;
}

void DummyCharacter::OnDestroy() {
    FightCharacter::OnDestroy();
    // A fighter destroyed before its OnStart was never counted, so it must not lower the count.
    if (counted_) --characterCount;
    counted_ = false;
}

// ---- the flying unit -----------------------------------------------------------------------

void AirCharacter::Init() {
    FightCharacter::Init();
    if (info) {
        CreateModel(info->modelID, info->anID);
        SetPosition(info->pos);
    }
    LookAtEuler(Vector3{});
}

bool AirCharacter::HadAnimator() const { return avatarControl && avatarControl->mainAnimator(); }

void AirCharacter::UseSkill(Object& data) {
    FaceCastTarget(*this, data, true, false);
    StartCast(*this, data);
}

void AirCharacter::OnStart() {
    ++airCount;
    counted_ = true;
}

void AirCharacter::OnDestroy() {
    FightCharacter::OnDestroy();
    if (counted_) --airCount;
    counted_ = false;
}

// ---- the substitute fighter ----------------------------------------------------------------

void FackeCharacter::Init() {
    FightCharacter::Init();
    if (!info) return;
    CreateModel(info->modelID, info->anID);
    SetPosition(info->pos.x, info->pos.z);
}

void FackeCharacter::UseSkill(Object& data) {
    // Turns at once at any distance, without the minimum gap that DummyCharacter keeps.
    if (FighterLinks::castPlacement) LookAtPostion(FighterLinks::castPlacement(data).tPosition, false);
    if (FighterLinks::setLookEuler) FighterLinks::setLookEuler(data, transform().localEulerAngles());
    StartCast(*this, data);
}

void FackeCharacter::OnStart() {
    ++fakeCount;
    counted_ = true;
}

void FackeCharacter::OnDestroy() {
    FightCharacter::OnDestroy();
    if (counted_) --fakeCount;
    counted_ = false;
}

}  // namespace mavo
