/*
 * Carries out straight moves and turns of an event's owner. Each Start reads its payload member
 * and the cast once and fixes the destination or aim point, so a target that walks away later is
 * not followed. Update then advances by the step's time and returns false when the event is
 * finished. Two events move the owner through MoveThing, the step back leaves the movement to a
 * library tween, and the facing event only turns it. When the payload, cast or owner is missing,
 * Start leaves a state in which the first Update ends at once.
 */
#include "battle/move_events.h"

#include <algorithm>

#include "battle/action_time_line.h"
#include "battle/bullet_thing.h"
#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/move_event_support.h"
#include "battle/share_act_data.h"
#include "character/fight_character.h"
#include "config/config_manager.h"
#include "effects/effect_logic.h"
#include "lua_host/lua_config_help.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweener.h"

namespace mavo {

namespace {

// Nearer than this counts as arrived for the move to a target, and as too near to turn for the
// step back and the facing event.
constexpr float kArriveDistance = 0.1f;
constexpr float kNoLength = 1e-5f;
constexpr const char* kHeroTemplateRow = "ConfigData.herotemplate";
constexpr const char* kBulletLength = "length";

float HorizontalDistance(Vector3 a, Vector3 b) {
    float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// The world position of a fighter's bone; its root for an empty or unknown bone name.
Vector3 BonePosition(FightCharacter& fighter, const std::string& boneName) {
    if (EffectLogic* logic = fighter.GetEffectLogic()) return logic->GetBonePos(boneName);
    return fighter.transform().position();
}

/// The model's height above its foot bone: the first `avatarYs` entry of the hero template.
float AvatarHeight(const FightCharacter* fighter) {
    if (!fighter || !fighter->info) return 0;
    const Record* row = ConfigManager::GetConfigData_ItemById(kHeroTemplateRow, fighter->info->heroTmpId);
    if (!row) return 0;
    const RecordList& heights = row->GetList("avatarYs");
    return heights.Count() > 0 ? static_cast<float>(heights.Number(0)) : 0.0f;
}

}  // namespace

// ---- Move to destination

void AEvent_MoveToDestination::Start() {
    const Record* payload = Payload("data_MoveToDestination");
    const FightData* cast = fightData();
    hasPayload_ = payload && cast && owner();
    if (!hasPayload_) return;
    const Vector3 start = cast->sPosition;
    endPos_ = cast->mPosition;
    const float length = Vector3::Distance(start, endPos_);
    speed = move_rules::ReadFloat(*payload, "speed");
    // A positive speed wins over the payload's duration: 10 units at speed 5 take 2 s. `duration`
    // is read only when there is no such speed.
    if (speed > 0) {
        totalTime = length / speed;
    } else {
        totalTime = move_rules::ReadFloat(*payload, "duration");
        // Without a duration the move has no speed: it is placed at the end at once.
        speed = totalTime > 0 ? HorizontalDistance(start, endPos_) / totalTime : 0;
    }
    // A start and end that coincide would divide by zero, so the direction stays zero.
    forward = length > kNoLength ? (endPos_ - start) / length : Vector3();
}

bool AEvent_MoveToDestination::Update(float, float deltaTime) {
    if (!hasPayload_ || !owner()) return false;
    // The time is taken off first, so the step that uses it up is replaced by the placement on the
    // end point and rounding in the earlier steps does not add up.
    totalTime -= deltaTime;
    if (totalTime <= 0) {
        move_rules::PlaceLocalAt(owner()->transform(), endPos_);
        return false;
    }
    if (const Vector3 step = forward * (deltaTime * speed); move_rules::IsFinite(step))
        MoveThing(step, false, false);
    return true;
}

// ---- Move to target

void AEvent_MoveToTarget::Start() {
    const Record* payload = Payload("data_MoveToTarget");
    const FightData* cast = fightData();
    hasPayload_ = payload && cast && owner();
    if (!hasPayload_) return;

    speed = move_rules::ReadFloat(*payload, "speed");
    duration = move_rules::ReadFloat(*payload, "duration");
    footBoneName = payload->GetText("footBoneName");
    endTime = move_rules::ReadFloat(*payload, "endTime");
    isUsePos = ReadFlag(*payload, "isUsePos");
    offsetTargetVec = ReadVector(*payload, "offsetTargetVec");
    // Converted to world space before the mirroring below, which works on the converted point and
    // the node position.
    targetPos = LuaHelps::GetWorldPosByCurMapPos(ReadVector(*payload, "targetPos"));
    const Vector3 node =
        fightNode_.GetFightNodePosition(FightNodeLookup::kMirrorRow, 0, FightNodeLookup::kMirrorColumn);

    FightCharacter* aimed = FightControl::GetFightRole(cast->targetId);
    target = aimed;
    FightCharacter* hero = heroCharacter();
    ownerTrans = &owner()->transform();
    ownerFightRole = hero;
    // A bullet stops its configured length short of the aim point.
    bulletLength = 0;
    if (const auto* bullet = dynamic_cast<const BulletThing*>(owner()); bullet && bullet->configInfo) {
        bulletLength = static_cast<float>(bullet->configInfo->GetNumber(kBulletLength));
    }

    offsetTargetVecByScene = ReadVector(*payload, "offsetTargetVecByScene");
    // Both offsets and the map position are mirrored before the aim point and speed are worked out
    // from them.
    if (move_rules::MirrorsOffsets(hero)) {
        offsetTargetVec = move_rules::NegateX(offsetTargetVec);
        offsetTargetVecByScene = move_rules::NegateX(offsetTargetVecByScene);
        targetPos = FightNodeLookup::MirrorX(targetPos, node);
    }
    targetAvatarY = AvatarHeight(aimed);

    if (isUsePos) {
        tPos = targetPos;
    } else if (aimed) {
        // Taking the avatar height off the bone's position lowers the aim point by the model's
        // height above its foot bone.
        tPos = BonePosition(*aimed, footBoneName) - Vector3(0, targetAvatarY, 0);
    } else {
        tPos = cast->tPosition;
    }
    // The scene offset becomes part of `tPos` here, while `offsetTargetVec` stays separate and is
    // added wherever the aim point is used, in the speed below and in Update.
    tPos += offsetTargetVecByScene;

    // Without a speed, the full way is spread over the duration: 6 units in 2 s give speed 3. With
    // neither, the speed is 1. It has to follow the offsets, since they change the way's length.
    if (speed <= 0) {
        const float way = Vector3::Distance(tPos + offsetTargetVec, ownerTrans->position());
        speed = duration > 0 ? way / duration : 1;
    }
    timeCount = 0;
}

bool AEvent_MoveToTarget::Update(float, float deltaTime) {
    if (!hasPayload_ || !owner()) return false;
    Transform& self = owner()->transform();
    // Counted before any exit, because Done works out the unused time from it.
    timeCount += deltaTime;
    const Vector3 way = tPos + offsetTargetVec - self.position();
    const float distance = way.Magnitude();
    // Written as a negation so that a distance that is not a number also ends the event.
    if (!(distance > kArriveDistance)) return false;

    // Height is left out of the facing, so the owner stays level when the aim point is above or
    // below it. Straight above or below, there is no direction and the owner keeps its facing.
    const Vector3 flat = Vector3(way.x, 0, way.z).Normalized();
    if (flat.SqrMagnitude() > 0) move_rules::LookAtPoint(self, self.position() + flat);

    Vector3 step = way / distance * (speed * deltaTime);
    // Prevents overshooting: a step longer than the remaining way becomes exactly that way.
    if (step.Magnitude() > distance) step = way;
    // The final step is dropped, not shortened: with 3 units left, a length of 2 and a step of
    // 1.5, 3.5 exceeds 3 and the bullet stays where it is. With length 0 a step may reach the aim
    // point exactly, and the next Update ends on the distance test. Reaching `endTime` also ends
    // the event without a move.
    if (step.Magnitude() + bulletLength > distance || timeCount >= endTime) return false;
    if (move_rules::IsFinite(step)) MoveThing(step, false, false);
    return true;
}

void AEvent_MoveToTarget::Done() {
    // The time the move did not need is played through at once by the fighter's timeline.
    if (ownerFightRole.Get() && hasPayload_ && endTime - timeCount > 0) {
        if (ActionTimeLine* line = timeLine()) line->AddBufferDeltaTime(endTime - timeCount);
    }
    target = nullptr;
    ownerFightRole = nullptr;
    ownerTrans = nullptr;
    AEvent_Base::Done();
}

// ---- Step back

void AEvent_FightRoleBack::Start() {
    const Record* payload = Payload("data_FightRoleBack");
    const FightData* cast = fightData();
    if (!payload || !cast || !owner()) {
        moveDuration = 0;
        timeCount = 0;
        isLookAt = false;
        // The empty handle is what makes Update stop at once; the other fields are cleared so that
        // nothing remains from an earlier run.
        ownerTrans = nullptr;
        return;
    }
    moveDuration = move_rules::ReadFloat(*payload, "moveDuration");
    timeCount = 0;
    isLookAt = ReadFlag(*payload, "isLookAt");
    ownerTrans = &owner()->transform();

    // The launcher's own camp decides: camp 1 keeps the offset's x, any other camp negates it.
    const FightCharacter* launcher = FightControl::GetFightRole(cast->launchId);
    // A missing launcher counts like camp 1. For any other camp an offset of (2, 0, 1) becomes
    // (-2, 0, 1).
    const float sign = !launcher || move_rules::CampOf(launcher) == move_rules::kSelfCamp ? 1.0f : -1.0f;
    const Vector3 offset = ReadVector(*payload, "offsetPos");
    newTargetPos = cast->sPosition + Vector3(sign * offset.x, offset.y, offset.z);
    // The tween belongs to the library: it outlives the event and the cast.
    if (move_rules::IsFinite(newTargetPos))
        TweenManager::Move(*ownerTrans, newTargetPos, std::max(moveDuration, 0.0f));
}

bool AEvent_FightRoleBack::Update(float, float deltaTime) {
    Transform* self = ownerTrans.Get();
    if (!self) return false;
    // Near the destination the direction becomes unsteady, so the last facing is kept.
    if (isLookAt && Vector3::Distance(self->position(), newTargetPos) >= kArriveDistance) {
        move_rules::LookAtPoint(*self, newTargetPos);
    }
    timeCount += deltaTime;
    // Only the counted time ends the event; whether the tween has arrived is not asked.
    return timeCount < moveDuration;
}

// ---- Face the target

void AEvent_AlignLookAt::Start() {
    const Record* payload = Payload("data_AlignLookAt");
    const FightData* cast = fightData();
    timeCount = 0;
    if (!payload || !cast || !owner()) {
        stateTime = 0;
        ownerTrans = nullptr;
        return;
    }
    stateTime = move_rules::ReadFloat(*payload, "stateTime");
    footBoneName = payload->GetText("footBoneName");
    offsetTargetVec = ReadVector(*payload, "offsetTargetVec");
    // Mirrored before the aim point is formed, so both uses of the offset have the same sign.
    if (move_rules::MirrorsOffsets(heroCharacter())) offsetTargetVec = move_rules::NegateX(offsetTargetVec);
    FightCharacter* aimed = FightControl::GetFightRole(cast->targetId);
    target = aimed;
    ownerTrans = &owner()->transform();
    // With no fighter found for the target id, the cast's target point takes the bone's place.
    const Vector3 base = aimed ? BonePosition(*aimed, footBoneName) : cast->tPosition;
    targetPos = base + offsetTargetVec;
}

bool AEvent_AlignLookAt::Update(float, float deltaTime) {
    Transform* self = ownerTrans.Get();
    if (!self) return false;
    // The offset counts twice from the bone: once in the aim point and once here.
    const Vector3 way = targetPos + offsetTargetVec - self->position();
    if (way.Magnitude() >= kArriveDistance)
        move_rules::LookAtPoint(*self, self->position() + way.Normalized());
    timeCount += deltaTime;
    return timeCount < stateTime;
}

}  // namespace mavo
