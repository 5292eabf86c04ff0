/*
 * Runs two timed cast events that read their settings from a payload record in `Start` and advance
 * in `Update` until it returns false. The shooting event walks its own copy of the cast's targets,
 * playing an animation before each shot and passing every bullet to the registry. The curve event
 * works out a fixed list of world points once, moves one effect along them and ends with an
 * explosion. Both note in `Start` whether they can run, and `Update` tests that flag before it
 * touches the payload or the cast.
 */
#include "battle/bullet_events.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_tools.h"
#include "battle/bezier.h"
#include "battle/bullet_thing.h"
#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/move_event_support.h"
#include "battle/share_act_data.h"
#include "character/fight_character.h"
#include "character/things_container.h"
#include "effects/effect_manager.h"
#include "effects/effect_thing.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

/// The lowest render queue of a flying curve bullet.
constexpr int kCurveBulletRenderQ = 2101;
/// The drawn curve: samples along it, and the size of the spheres at its points.
constexpr int kCurveSamples = 20;
constexpr float kCurvePointSize = 0.2f;

Vector3 RandomInBox(Vector3 a, Vector3 b) {
    return {Random::Range(a.x, b.x), Random::Range(a.y, b.y), Random::Range(a.z, b.z)};
}

}  // namespace

// ---- Shooting

void AEvent_ShootBullet::Start() {
    Record* payload = Payload("data_ShootBullet");
    const FightData* cast = fightData();
    payload_ = Ref<Record>(payload);
    // Bullets leave a fighter's model; another owner has nothing to shoot from.
    canShoot_ = payload && cast && heroCharacter();
    // Everything `Update` counts with is reset before the early return, so a repeated start
    // carries nothing over.
    targetList.clear();
    targetCount = 0;
    curAnimDealy = 0;
    countTime = 0;
    curOneTargetShootCount = 0;
    hadPlayAnim = false;
    if (!canShoot_) return;

    eachTargetDealy = move_rules::ReadFloat(*payload, "eachTargetDealy");
    oneTargetEachAnimDealy = move_rules::ReadFloat(*payload, "oneTargetEachAnimDealy");
    oneTargetEachShootDealy = move_rules::ReadFloat(*payload, "oneTargetEachShootDealy");
    // At least one shot: with 0, `Update` would go straight to the wait between targets and no
    // bullet would leave.
    oneTargetShootCount = std::max(static_cast<int>(payload->GetInt("oneTargetShootCount")), 1);
    bulletSkillId = static_cast<int>(payload->GetInt("bulletId"));
    bulletLength = move_rules::ReadFloat(*payload, "bulletLength");
    bulletLifeTime = move_rules::ReadFloat(*payload, "bulletLifeTime");
    bulletOffsetY = move_rules::ReadFloat(*payload, "bulletOffsetY");
    bulletPosType = static_cast<int>(payload->GetInt("bulletPosType"));

    targetList.assign(cast->targetList->items.begin(), cast->targetList->items.end());
    // No target: one series at no one, whose bullets aim at the cast's target point.
    if (targetList.empty() || cast->targetId == 0) targetList.assign(1, 0);
    targetCount = static_cast<int>(targetList.size());
}

// One target's series runs on `countTime`. With a shoot delay of 0.2, an animation delay of 0.5, a
// target delay of 1 and two shots, the first animation plays at once and its bullet leaves at 0.2.
// The clock restarts, the second animation plays at 0.5 and its bullet leaves at 0.7. The clock is
// not reset after the last shot, so the target is dropped when it reaches 1, which is 0.3 after
// that shot.
bool AEvent_ShootBullet::Update(float, float deltaTime) {
    if (targetCount <= 0 || !canShoot_ || !heroCharacter()) return false;
    countTime += deltaTime;
    const uint32_t targetId = targetList.front();
    if (curOneTargetShootCount < oneTargetShootCount) {
        if (countTime >= curAnimDealy && !hadPlayAnim) {
            PlayShotAnimation(targetId);
            hadPlayAnim = true;
        }
        if (countTime >= curAnimDealy + oneTargetEachShootDealy) {
            // Only the event's first animation goes without a wait. The delay set here stays, so
            // the first shot at each later target waits for it too.
            if (curAnimDealy <= 0) curAnimDealy = oneTargetEachAnimDealy;
            ShootOne(targetId);
            // The new bullet's record may have run script that ended this cast.
            if (!isLive()) return false;
            hadPlayAnim = false;
            curOneTargetShootCount += 1;
            if (curOneTargetShootCount < oneTargetShootCount) countTime = 0;
        }
    } else if (countTime >= eachTargetDealy) {
        countTime = 0;
        curOneTargetShootCount = 0;
        targetCount -= 1;
        // Removes one entry only, the front one, so a target listed twice gets two series.
        targetList.erase(std::find(targetList.begin(), targetList.end(), targetId));
    }
    return true;
}

// Turning needs both the launcher and the target to be found; when either is missing the animation
// still plays, without a turn.
void AEvent_ShootBullet::PlayShotAnimation(uint32_t targetId) {
    const FightData& cast = *fightData();
    FightCharacter* launcher = FightControl::GetFightRole(cast.launchId);
    if (FightCharacter* target = FightControl::GetFightRole(targetId); launcher && target) {
        launcher->LookAtPostion(target->transform().position(), false);
    }
    heroCharacter()->Play(payload_->GetText("actName"));
}

// Called only after `Update` has found a fighter owner. The bullet carries two ids: `temp_Id` is
// the configured bullet id, `realSkillId` the skill of the cast it came from. Without a registry
// no bullet is made, yet the caller still counts the shot.
void AEvent_ShootBullet::ShootOne(uint32_t targetId) {
    FightCharacter& hero = *heroCharacter();
    const FightData& cast = *fightData();
    // The muzzle sits in the frame of the shooter's model container.
    const Transform& container = hero.container ? hero.container->transform() : hero.transform();
    const Vector3 containerPos = container.position();
    const BindInfo muzzle = FightControl::GetTransInfo(
        containerPos, container.eulerAngles(), container.lossyScale(), ReadVector(*payload_, "position"),
        ReadVector(*payload_, "eulerAngle"), Vector3::one());

    Ref<BulletThingInfo> info = BulletThing::CreateBulletInfo(true);
    info->angle = muzzle.eulerAngle.y;
    info->fight_TargetId = targetId;
    info->pos = muzzle.position;
    info->heroId = cast.launchId;
    info->fight_heroPos = containerPos;
    info->fight_tPosition = cast.tPosition;
    info->temp_Id = bulletSkillId;
    info->realSkillId = cast.skillId;
    if (ThingsContainer* registry = ThingsContainer::Current()) {
        registry->CreateBulletByCustom(Value(info), bulletSkillId, bulletLength, bulletLifeTime,
                                       bulletOffsetY, bulletPosType);
    }
}

// ---- Curve bullet

void AEvent_BezierCurveBullet::Start() {
    ClearObjects();
    totalTime = 0;
    Record* payload = Payload("data_BezierCurveBullet");
    FightCharacter* caster = heroCharacter();
    canFly_ = payload && fightData() && caster;
    data = Ref<Record>(payload);
    if (!canFly_) return;
    ReadRecord(*payload);
    // The order matters: this frame hangs under the caster while `PlaceCasterSide` works out the
    // start and control points, and `PlaceTargetSide` then moves the same frame to the target.
    // Swapping the two would measure the caster's offsets from the target.
    transGO = move_rules::MakeChildFrame("transGO", caster->transform()).Get();
    PlaceCasterSide(*caster);
    PlaceTargetSide();

    // Start point, control points, end point: two control points make four entries. They are world
    // positions fixed now, so the bullet does not follow a target that moves later.
    posList.clear();
    auto add = [this](Vector3 p) { posList.push_back({p.x, p.y, p.z}); };
    add(startPos);
    for (Vector3 control : curveControlPosList) add(control);
    add(targetPos);

    // Without an effect name nothing visible flies, but `Update` still runs for the full duration
    // and then calls `Explode`.
    const std::string& effectName = payload->GetText("effectName");
    if (!effectName.empty()) LaunchEffect(fightData()->launchId);
}

void AEvent_BezierCurveBullet::ReadRecord(const Record& payload) {
    duration = move_rules::ReadFloat(payload, "duration") / move_rules::PlaybackDivisor(*fightData());
    startOffSet = ReadVector(payload, "startOffSet");
    targetOffSet = ReadVector(payload, "targetOffSet");
    startRandomVec3 = ReadVector(payload, "startRandomVec3");
    endRandomVec3 = ReadVector(payload, "endRandomVec3");
    curveControlVec3List.clear();
    const RecordList& controls = payload.GetList("curveControlVec3List");
    for (int i = 0; i < controls.Count(); ++i) {
        const Record& point = controls.At(i);
        curveControlVec3List.emplace_back(move_rules::ReadFloat(point, "x"),
                                          move_rules::ReadFloat(point, "y"),
                                          move_rules::ReadFloat(point, "z"));
    }
    acceleration = move_rules::ReadFloat(payload, "acceleration");
    bulletName = payload.GetText("bulletName");
    isRotateByMove = ReadFlag(payload, "isRotateByMove");
    isShowCurve = ReadFlag(payload, "isShowCurve");
    isEditorMode = ReadFlag(payload, "isEditMode");
    isRandom = ReadFlag(payload, "isRandom");
}

// Turns local offsets into world points by placing `posHelpGO` at each one and reading back its
// position. Mirroring has to come first, because the points are computed from the offsets as they
// stand. In random mode a single point from the box replaces the configured control points.
void AEvent_BezierCurveBullet::PlaceCasterSide(FightCharacter& caster) {
    if (move_rules::MirrorsOffsets(&caster)) {
        targetOffSet = move_rules::NegateX(targetOffSet);
        startRandomVec3 = move_rules::NegateX(startRandomVec3);
        endRandomVec3 = move_rules::NegateX(endRandomVec3);
        for (Vector3& control : curveControlVec3List) control = move_rules::NegateX(control);
    }
    posHelpGO = move_rules::MakeChildFrame("posHelpGO", transGO->transform()).Get();
    Transform& point = posHelpGO->transform();
    point.SetLocalPosition(startOffSet);
    startPos = point.position();
    curveControlPosList.clear();
    if (isRandom) {
        point.SetLocalPosition(RandomInBox(startRandomVec3, endRandomVec3));
        curveControlPosList.push_back(point.position());
        return;
    }
    for (Vector3 control : curveControlVec3List) {
        point.SetLocalPosition(control);
        curveControlPosList.push_back(point.position());
    }
}

// `targetOffSet` may already have been negated for the caster: an x of 2 became -2 there, and a
// target of camp 0 or of the own camp turns it back to 2. Without a target character the frame
// stays under the caster, so the offset is measured along the caster's axes.
void AEvent_BezierCurveBullet::PlaceTargetSide() {
    const FightData& cast = *fightData();
    Transform& frame = transGO->transform();
    ThingsContainer* registry = ThingsContainer::Current();
    BaseCharacter* target = registry ? registry->GetCharacter(cast.targetId) : nullptr;
    if (target) {
        // A frame at the target point with the target's rotation and scale.
        frame.SetParent(&target->transform(), false);
        frame.SetPosition(cast.tPosition);
        frame.SetLocalScale(Vector3::one());
        frame.SetLocalRotation(Quaternion::identity());
        const int32_t camp = move_rules::CampOf(target);
        if (camp == 0 || camp == move_rules::kSelfCamp) targetOffSet = move_rules::NegateX(targetOffSet);
    } else {
        frame.SetPosition(cast.tPosition);
    }
    Transform& point = posHelpGO->transform();
    point.SetLocalPosition(targetOffSet);
    targetPos = point.position();
}

void AEvent_BezierCurveBullet::LaunchEffect(uint32_t ownerId) {
    EffectThing* effect = EffectManager::ins().AddEffectToScene(
        data->GetText("effectName"), startPos, Vector3::zero(), ReadVector(*data, "bulletScale"), ownerId);
    if (!effect) return;
    if (!bulletName.empty()) effect->sceneObject().SetName(bulletName + " ");
    effect->SetMinRenderQ(kCurveBulletRenderQ);
    bullet = &effect->sceneObject();
}

bool AEvent_BezierCurveBullet::Update(float, float deltaTime) {
    if (!canFly_) return false;
    // A preview that can fly never returns false, so it lasts until something outside ends the
    // event.
    if (isEditorMode) {
        // The preview flies again and again.
        if (totalTime >= duration) {
            if (SceneObject* flying = bullet.Get()) move_rules::PlaceAt(flying->transform(), startPos);
            totalTime = 0;
        }
    } else if (totalTime >= duration) {
        Explode();
        ClearObjects();
        return false;
    }
    totalTime += deltaTime;
    // Time is bent by a power: halfway through, an acceleration of 2 gives a progress of 0.25 and
    // one of 1 gives 0.5. The test for a zero duration matters in editor mode only, since a normal
    // flight of no length has already ended above.
    const double share = duration > 0 ? static_cast<double>(totalTime) / duration : 1.0;
    const float progress = static_cast<float>(std::pow(share, static_cast<double>(acceleration)));
    const Vector3 point = BezierCurveUtil::GetPos(posList, progress);
    if (SceneObject* flying = bullet.Get()) {
        // Looks before moving: the direction runs from the old position to the new one, and after
        // the move both would be the same point.
        if (isRotateByMove) move_rules::LookAtPoint(flying->transform(), point);
        move_rules::PlaceAt(flying->transform(), point);
    }
    return true;
}

// Unlike the flying effect, this one is set to play once and recover by itself. No handle to it is
// kept, so `ClearObjects` never touches it.
void AEvent_BezierCurveBullet::Explode() {
    const std::string& name = data->GetText("explosionEffectName");
    if (name.empty()) return;
    EffectThing* effect = EffectManager::ins().AddEffectToScene(
        name, targetPos, Vector3::zero(), ReadVector(*data, "explosionScale"), fightData()->launchId);
    if (!effect) return;
    effect->isLoop = false;
    effect->SetAutoRecover();
}

// Also ends a flight cut short, in which case no explosion plays.
void AEvent_BezierCurveBullet::Done() {
    ClearObjects();
    data = nullptr;
    AEvent_Base::Done();
}

void AEvent_BezierCurveBullet::ShowCurve() {
    Ref<SceneObject> line = SceneObject::Create("curveLine");
    LineRenderer& drawn = line->AddComponent<LineRenderer>();
    drawn.startColor = drawn.endColor = Color::red();
    std::vector<Vector3> samples;
    // Dividing by 19 puts the first sample at 0 and the last at 1, so the line reaches both ends
    // of the curve.
    for (int i = 0; i < kCurveSamples; ++i) {
        samples.push_back(BezierCurveUtil::GetPos(posList, static_cast<float>(i) / (kCurveSamples - 1)));
    }
    drawn.SetPositions(std::move(samples));
    curveObjects_.emplace_back(line.Get());
    const int hidden = LayerMask::NameToLayer(BattleTools::layer_Hide);
    for (const auto& point : posList) {
        Ref<SceneObject> marker = SceneObject::Create("curvePoint");
        marker->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Sphere()));
        marker->AddComponent<MeshRenderer>();
        marker->transform().SetPosition({point[0], point[1], point[2]});
        marker->transform().SetLocalScale(Vector3::one() * kCurvePointSize);
        // A negative index means there is no such layer; the sphere then keeps its default one.
        if (hidden >= 0) marker->SetLayer(hidden);
        curveObjects_.emplace_back(marker.Get());
    }
}

// Runs at the start, at the end of a flight and in `Done`. A handle may have lost its object
// already, so each is tested first, and all are emptied so that a second call destroys nothing.
// `posHelpGO` is only let go here, having been made under `transGO`.
void AEvent_BezierCurveBullet::ClearObjects() {
    for (const Handle<SceneObject>& drawn : curveObjects_) {
        if (SceneObject* object = drawn.Get()) Destroy(object);
    }
    curveObjects_.clear();
    // The flying effect dies with the event; it does not go back to the effect pool.
    if (SceneObject* flying = bullet.Get()) Destroy(flying);
    if (SceneObject* frame = transGO.Get()) Destroy(frame);
    bullet = nullptr;
    transGO = nullptr;
    posHelpGO = nullptr;
}

}  // namespace mavo
