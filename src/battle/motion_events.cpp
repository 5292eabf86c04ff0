/*
 * Turns velocities into movement of an event's owner: Start reads the payload and sets up a
 * `MotionUtils`, and Update feeds it the step's time and passes the displacement to MoveThing
 * unless it holds a non-number. An Update that returns false has nothing left to do. The speed
 * phases also publish their velocity through `shareData`, and Done zeroes it. The jump settles its
 * forward speed once in Start; after that Update only limits the sideways travel and looks for the
 * ground. The gravity event moves nothing and just sets a flag on the fighter.
 */
#include "battle/motion_events.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_tools.h"
#include "battle/fight_data.h"
#include "battle/move_event_support.h"
#include "battle/share_act_data.h"
#include "character/fight_character.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

// Sideways steps this short or shorter count as none, which keeps the division in the jump's
// Update away from zero.
constexpr float kNoLength = 1e-5f;

/// A time factor of the jump: 0 means 1.
float TimeFactor(const Record& payload, std::string_view member) {
    float factor = move_rules::ReadFloat(payload, member);
    return factor == 0 ? 1.0f : factor;
}

}  // namespace

// ---- Move by speed

void AEvent_MoveBySpeed::Start() {
    Record* payload = Payload("data_MoveBySpeed");
    // The record's own list, shared and only read.
    items = payload ? Ref<RecordList>(&payload->GetList("items")) : Ref<RecordList>();
    motion.Clear();
    cDuration = 0;
    // NextItem increments before it reads, so -1 makes the first item index 0. With no list or an
    // empty one, speed and time left stay 0 and the first Update with a positive step ends the
    // event without moving.
    inx = -1;
    NextItem();
}

// Loads the next item, or returns false past the end and leaves the motion as it was. The item's
// speed replaces the velocity reached so far, so acceleration gained in one item does not carry
// into the next.
bool AEvent_MoveBySpeed::NextItem() {
    inx += 1;
    if (!items || inx >= items->Count()) return false;
    const Record& item = items->At(inx);
    motion.speedVec = {move_rules::ReadFloat(item, "speedX"), move_rules::ReadFloat(item, "speedY"),
                       move_rules::ReadFloat(item, "speedZ")};
    motion.accSpeedVec = {move_rules::ReadFloat(item, "accSpeedX"), move_rules::ReadFloat(item, "accSpeedY"),
                          move_rules::ReadFloat(item, "accSpeedZ")};
    cDuration = move_rules::ReadFloat(item, "duration");
    return true;
}

bool AEvent_MoveBySpeed::Update(float, float deltaTime) {
    if (!owner()) return false;
    // Each pass plays one item's share of the step. With 0.02 s left and a step of 0.05,
    // `cDuration` falls to -0.03, so `used` is 0.02 and `rest` 0.03 goes to the next item. An item
    // of zero duration uses no time and is passed over.
    while (deltaTime > 0) {
        // The part of the step that falls into the current item, and what is left for the next.
        float used = deltaTime;
        float rest = 0;
        cDuration -= deltaTime;
        if (cDuration < 0) {
            used = deltaTime + cDuration;
            rest = deltaTime - used;
            cDuration = 0;
        }
        const Vector3 displacement = motion.Update(used);
        // Published before MoveThing, so whatever the move triggers already sees the velocity
        // reached at the end of this part.
        shareData->speedVec = motion.speedVec;
        if (move_rules::IsFinite(displacement)) MoveThing(displacement, true, true);
        // A mover's script may end the cast under it.
        if (!isLive() || !owner()) return false;
        // An item that ends exactly with the step also loads its successor here; `rest` is then 0
        // and the loop stops.
        if (cDuration <= 0 && !NextItem()) return false;
        deltaTime = rest;
    }
    return true;
}

void AEvent_MoveBySpeed::Done() {
    if (shareData) shareData->speedVec = Vector3::zero();
    items = nullptr;
    AEvent_Base::Done();
}

// ---- Jump

float AEvent_Jump::GetAirTime(float startSpeedY, float speedG, float startY, float endY) {
    // Time up to the apex plus time down from it. With speed 10 and gravity 10, landing at the
    // starting height gives 1 + 1 = 2 s, and landing 5 higher, right at the apex, gives 1 + 0 = 1
    // s. The absolute value lets callers pass gravity with either sign.
    const float g = std::fabs(speedG);
    return startSpeedY / g + std::sqrt(2 * (startSpeedY * startSpeedY / (2 * g) - (endY - startY)) / g);
}

void AEvent_Jump::Start() {
    const Record* payload = Payload("data_Jump");
    const FightData* cast = fightData();
    motionUtils.Clear();
    maxMoveDis = 0;
    hasPayload_ = payload && cast && owner();
    if (!hasPayload_) return;

    const Vector3 take_off = ReadVector(*payload, "speedVec");
    const float gravity = move_rules::ReadFloat(*payload, "gravity");
    motionUtils.speedVec = take_off;
    motionUtils.gravityVec = {0, gravity == 0 ? BattleTools::gravity.y : gravity, 0};
    downSpeedScale = TimeFactor(*payload, "downSpeedScale");
    upSpeedScale = TimeFactor(*payload, "upSpeedScale");
    jumpToTarget_ = payload->GetBool("jumpToTarget");
    // A jump without `jumpToTarget` keeps the payload's whole take-off velocity. With the flag but
    // no target id, `maxMoveDis` stays 0 and Update removes all sideways travel.
    if (!jumpToTarget_ || cast->targetId == 0) return;

    // Solve the forward speed that lands on the cast's move point.
    Transform& self = owner()->transform();
    const Vector3 from = self.position();
    const Vector3 landing{cast->mPosition.x,
                          BattleTools::GetGroundHeight(cast->mPosition.x, cast->mPosition.z),
                          cast->mPosition.z};
    const float dx = landing.x - from.x, dz = landing.z - from.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    maxMoveDis = distance;
    const float airTime = GetAirTime(take_off.y, motionUtils.gravityVec.y, from.y, landing.y);
    // A landing point above the apex (or no gravity) has no time of flight: the jump is
    // vertical and never travels sideways.
    const bool solvable = std::isfinite(airTime) && airTime > 0;
    if (!solvable) maxMoveDis = 0;
    // Only the payload's vertical speed survives; forward speed becomes distance over flight time,
    // 6 units in 2 s giving 3. The rise and fall factors need no part in this, because they scale
    // the time fed to the motion and so change how long the path takes, not its shape.
    motionUtils.speedVec = {0, take_off.y, solvable ? distance / airTime : 0};
    if (FightCharacter* hero = heroCharacter()) {
        hero->LookAtPostion(landing, false);
    } else if (distance > 0) {
        move_rules::LookAtPoint(self, {landing.x, from.y, landing.z});
    }
}

bool AEvent_Jump::Update(float, float deltaTime) {
    if (!hasPayload_ || !owner()) return false;
    // Chosen by the velocity before the step, so the step that crosses the apex still runs
    // entirely on the rising factor.
    const float factor = motionUtils.speedVec.y < 0 ? downSpeedScale : upSpeedScale;
    Vector3 displacement = motionUtils.Update(deltaTime * factor);
    if (jumpToTarget_) {
        // Never further than the landing point horizontally.
        const float sideways = std::sqrt(displacement.x * displacement.x + displacement.z * displacement.z);
        const float allowed = std::min(sideways, std::max(maxMoveDis, 0.0f));
        // Scales x and z alike, which shortens the step without turning it: 0.5 sideways with 0.2
        // allowed gives a share of 0.4. `maxMoveDis` then drops below zero, and the `max` above
        // treats that as nothing left.
        const float share = sideways > kNoLength ? allowed / sideways : 0;
        displacement.x *= share;
        displacement.z *= share;
        maxMoveDis -= sideways;
    }
    if (move_rules::IsFinite(displacement)) MoveThing(displacement, true, true);
    // While the body still rises the ground is not tested; otherwise a jump would count as landed
    // on its first step, when it is still close to the ground.
    if (motionUtils.speedVec.y >= 0) return true;

    Transform& self = owner()->transform();
    const Vector3 at = self.position();
    const float ground = BattleTools::GetGroundHeight(at.x, at.z);
    CharacterController* controller = owner()->characterController();
    const bool landed =
        at.y - ground <= BattleTools::onGroundHeight || (controller && controller->isGrounded());
    if (!landed) return true;
    // Without a controller the owner may have sunk below the ground in the last step, so it is set
    // exactly on it.
    if (!controller) self.SetPosition({at.x, ground, at.z});
    return false;
}

// ---- Automatic gravity

bool AEvent_AutoGravity::Update(float, float) {
    const Record* payload = Payload("data_AutoGravity");
    // Only a fighter falls by itself; a bullet's record leaves its owner alone.
    if (FightCharacter* hero = heroCharacter(); hero && payload)
        hero->enableAutoGravity = payload->GetBool("isEnable");
    return false;
}

}  // namespace mavo
