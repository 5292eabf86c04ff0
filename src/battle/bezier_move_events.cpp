/*
 * Moves an action's owner along a quadratic arc that is fixed once, in Start. Start reads the
 * payload, builds the arc and, if easing is asked for, starts the tween; Update turns progress
 * into a point on the arc and reports whether the flight goes on; Done stops the tween. The flags
 * isFixed and isOver carry the outcome of Start, so a Start that gives up early makes Update end
 * at once.
 */
#include "battle/bezier_move_events.h"

#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/move_event_support.h"
#include "battle/share_act_data.h"
#include "character/fight_character.h"
#include "character/nav_path_utils.h"
#include "effects/effect_logic.h"
#include "lua_host/lua_config_help.h"
#include "platform/engine/application.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

constexpr float kNavSearchDistance = 20;
// A point a tenth of the way along gives the starting direction; the arc's point at 0 is the
// owner's own position and gives none.
constexpr float kLookAheadProgress = 0.1f;

// Maps the configured ease to the tween library's number; values other than 1 and 2 are linear.
int EaseOfBezierMove(int easeTweenType) {
    switch (easeTweenType) {
        case 1:
            return bezier_ease::kInQuad;
        case 2:
            return bezier_ease::kInCubic;
        default:
            return bezier_ease::kLinear;
    }
}

/// Progress of an arc: the eased tween's, or linear in timeline time.
float ArcProgress(int easeTweenType, const TTweenMoveUtil& tween, float& executeTime, float deltaTime,
                  float totalTime) {
    // With easing the tween keeps the time and executeTime stays at 0; otherwise each call adds
    // its deltaTime.
    if (easeTweenType != 0) return tween.t;
    executeTime += deltaTime;
    return move_rules::Progress(executeTime, totalTime);
}

}  // namespace

// ---- Arc to the move point

void AEvent_BezierMove::Start() {
    const Record* payload = Payload("data_BezierMove");
    const FightData* cast = fightData();
    executeTime = 0;
    // All three are needed. When isFixed is false, Update returns false and Done does not move the
    // fighter.
    isFixed = payload && cast && owner();
    if (!isFixed) return;
    totalTime = move_rules::ReadFloat(*payload, "duration");
    offsetHeight = move_rules::ReadFloat(*payload, "offsetHeight");
    easeTweenType = static_cast<int>(payload->GetInt("easeTweenType"));
    const Vector3 start = owner()->transform().position();
    Vector3 end = cast->mPosition;
    // A fighter lands on the walkable mesh; with none near the move point it does not fly.
    if (heroCharacter()) {
        Vector3 onMesh;
        if (!NavPathUtils::SampleNavPosition(end, onMesh, -1, kNavSearchDistance)) {
            // Leaves before the tween starts and before the arc is set, so isFixed must be cleared
            // to keep Update and Done from using old points.
            isFixed = false;
            return;
        }
        end = onMesh;
    }
    if (easeTweenType != 0) tweenMoveUtil.Start(EaseOfBezierMove(easeTweenType), totalTime);
    // The control point is the midpoint raised by offsetHeight, but the curve reaches only half of
    // that: between level ends with offsetHeight 4, the owner is 2 above the line at t = 0.5.
    bezierUtil.SetData(start, (start + end) / 2 + Vector3(0, offsetHeight, 0), end);
    tPosition = end;
}

bool AEvent_BezierMove::Update(float, float deltaTime) {
    // The owner can be gone by a later frame, so it is checked on each update.
    if (!isFixed || !owner()) return false;
    const float t = ArcProgress(easeTweenType, tweenMoveUtil, executeTime, deltaTime, totalTime);
    move_rules::PlaceAt(owner()->transform(), bezierUtil.Lerp(t));
    // The owner is placed before this test, so the last update has already put it on the end
    // point.
    return t < 1;
}

void AEvent_BezierMove::Done() {
    tweenMoveUtil.Stop();
    // A fighter cut off mid-flight still lands where the arc ends.
    if (FightCharacter* hero = heroCharacter(); hero && isFixed)
        move_rules::PlaceAt(hero->transform(), tPosition);
    AEvent_Base::Done();
}

// ---- Arc toward a target

void AEvent_BezierMoveByArrow::Start() {
    const Record* payload = Payload("data_BezierMoveByArrow");
    const FightData* cast = fightData();
    // Starts as over and is cleared only once a target is found, so each early return leaves
    // Update with nothing to do.
    isOver = true;
    executeTime = 0;
    if (!payload || !cast || !owner()) return;
    // Dividing here scales the tween and the linear progress alike, as both use totalTime.
    totalTime = move_rules::ReadFloat(*payload, "duration") / move_rules::PlaybackDivisor(*cast);
    offsetHeight = move_rules::ReadFloat(*payload, "offsetHeight");
    easeTweenType = static_cast<int>(payload->GetInt("easeTweenType"));
    lookByMoveDir = ReadFlag(*payload, "lookByMoveDir");
    isUseCustomPos = ReadFlag(*payload, "isUseCustomPos");
    customPos = ReadVector(*payload, "customPos");
    offsetTargetVec = ReadVector(*payload, "offsetTargetVec");

    // The first entry of the target list wins; the single targetId serves when the list is empty.
    const uint32_t targetId = cast->targetList->Count() > 0 ? (*cast->targetList)[0] : cast->targetId;
    FightCharacter* aimed = FightControl::GetFightRole(targetId);
    // A live target is required even when isUseCustomPos takes the end point from the payload.
    if (!aimed) return;
    isOver = false;

    Vector3 end;
    if (isUseCustomPos) {
        end = LuaHelps::GetWorldPosByCurMapPos(customPos);
        if (move_rules::MirrorsOffsets(heroCharacter())) {
            const Vector3 node = fightNode_.GetFightNodePosition(FightNodeLookup::kMirrorRow, 0,
                                                                 FightNodeLookup::kMirrorColumn);
            end = FightNodeLookup::MirrorX(end, node);
        }
    } else if (EffectLogic* logic = aimed->GetEffectLogic()) {
        end = logic->GetBonePos(EffectLogic::HeartBoneName);
    } else {
        end = aimed->transform().position();
    }
    // Added after mirroring, so the offset itself is not mirrored.
    end += offsetTargetVec;

    Transform& self = owner()->transform();
    const Vector3 start = self.position();
    const Vector3 way = end - start;
    Vector3 direction = way.Normalized();
    // When start and end coincide there is no flight line, so the owner's forward serves as the
    // axis for the roll.
    if (direction.SqrMagnitude() == 0) direction = self.forward();
    // The arc bends toward the world's up rolled about the flight line.
    const float roll = Random::Range(move_rules::ReadFloat(*payload, "minAngle"),
                                     move_rules::ReadFloat(*payload, "maxAngle"));
    // Sets where along the line the arc bends: 0 at the start, 0.5 in the middle, 1 at the end.
    const float centre = Mathf::Clamp01(move_rules::ReadFloat(*payload, "centerValue"));
    const Vector3 rolledUp = Quaternion::AngleAxis(roll, direction) * Vector3::up();
    // With way (10, 0, 0), centre 0.5, roll 0 and offsetHeight 2, the control point lies at start
    // + (5, 2, 0).
    bezierUtil.SetData(start, start + way * centre + rolledUp * offsetHeight, end);
    if (easeTweenType != 0) tweenMoveUtil.Start(bezier_ease::kInCubic, totalTime);
    // The first facing is set even when lookByMoveDir is off; that flag governs only the turning
    // in Update.
    move_rules::LookAtPoint(self, bezierUtil.Lerp(kLookAheadProgress));
}

bool AEvent_BezierMoveByArrow::Update(float, float deltaTime) {
    if (isOver || !owner()) return false;
    const float t = ArcProgress(easeTweenType, tweenMoveUtil, executeTime, deltaTime, totalTime);
    Transform& self = owner()->transform();
    const Vector3 point = bezierUtil.Lerp(t);
    // Turning comes before placing because the owner still stands at its previous point, which
    // makes the line to the new point the direction of travel. An unchanged point gives no
    // direction and is skipped.
    if (lookByMoveDir && !(point == self.position())) move_rules::LookAtPoint(self, point);
    move_rules::PlaceAt(self, point);
    return t < 1;
}

// A flight cut short leaves the owner where the last update put it; there is no jump to the end as
// in AEvent_BezierMove.
void AEvent_BezierMoveByArrow::Done() {
    tweenMoveUtil.Stop();
    AEvent_Base::Done();
}

}  // namespace mavo
