/*
 * Steers the scene camera while a cast's timeline runs, through three events of the same shape:
 * Start reads the record and works out the poses, Update advances by the step's time and returns
 * false when its work is over, and Done lets go of what was taken. The camera move settles its
 * destination and gaze point as world positions in Start, and Update then blends between stored
 * points. The return heads for the pose kept by the camera's rotate component. Shakes share one
 * shake component, so an event remembers which start was its own.
 */
#include "battle/camera_events.h"

#include <algorithm>

#include "battle/battle_tools.h"
#include "battle/fight_data.h"
#include "battle/move_event_support.h"
#include "battle/share_act_data.h"
#include "character/fight_character.h"
#include "character/things_container.h"
#include "core/game_vars.h"
#include "lua_host/lua_config_help.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/records/record.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweener.h"
#include "render/camera_controller.h"
#include "render/camera_rotate.h"
#include "render/camera_shake.h"
#include "scene/main_city_module.h"

namespace mavo {

namespace {

// Shorter distances count as zero, so neither the push-on direction nor the curve's rescaling
// divides by almost nothing.
constexpr float kNoLength = 1e-5f;
/// How far along the screen-centre ray the gaze starts when it hits no ground.
constexpr float kGazeFallbackDistance = 20;
constexpr float kGroundRayLength = 1000;
/// A frame turned to face the camps: the player's side looks along +x, the enemy's along -x.
constexpr Vector3 kSelfSideFacing{0, 90, 0};
constexpr Vector3 kEnemySideFacing{0, -90, 0};

// Values of the record's `referenceType`. World placement tells all four apart; otherwise
// kTargetPoint picks the target's frame and other values the caster's.
enum WorldReference { kMapOrigin = 0, kTargetPoint = 1, kMiddlePoint = 2, kGridNode = 3 };

Transform* ControllerCameraTrans() {
    CameraController* controller = CameraController::ins.Get();
    return controller ? &controller->transform() : nullptr;
}

bool SelfSide(int32_t camp) {
    return camp == 0 || camp == move_rules::kSelfCamp;
}

}  // namespace

// ---- Camera move

Transform* AEvent_CameraAnimator::CameraTrans() const {
    return ControllerCameraTrans();
}

// The order matters: placement sets targetPos and lookAtPos, the curve and linear data derive from
// them, and the push-on point needs the startPos that InitLinearData stores. If something required
// is missing, canMove_ stays false and the first Update ends the event.
void AEvent_CameraAnimator::Start() {
    lerpVal = 0;
    totalTime = 0;
    const Record* payload = Payload("data_CameraAnimator");
    FightCharacter* caster = heroCharacter();
    Transform* camera = CameraTrans();
    // The move is placed relative to the casting fighter: a bullet's record has none.
    canMove_ = payload && fightData() && caster && camera;
    if (!canMove_) return;
    CameraController::ins->SetIsUpdateCameraInBindTrans(false);
    // Placement may flip the x of moveToPos and lookAtPosOffset in place; reading them afresh
    // keeps a second start from flipping them back.
    CopyRecord(*payload);
    transGO = SceneObject::Create("transGO").Get();
    if (isWorld) {
        InitWorldPos();
    } else if (referenceType == kTargetPoint) {
        InitWorldPosByTarget();
    } else {
        InitModelPos();
    }
    if (!canMove_) return;
    InitCurveData();
    InitLinearData();
    const Vector3 toGaze = lookAtPos - startPos;
    const Vector3 direction = toGaze.Magnitude() < kNoLength ? Vector3() : toGaze.Normalized();
    // The push covers a share of the way to the gaze point: with the gaze 10 units off and a rate
    // of 0.3 it ends 3 units ahead.
    tmpPushOnPos = startPos + direction * (toGaze.Magnitude() * pushOnRate);
    FindGazeStart();
}

void AEvent_CameraAnimator::CopyRecord(const Record& payload) {
    isLookAt = ReadFlag(payload, "isLookAt");
    isLookAtNow = ReadFlag(payload, "isLookAtNow");
    isLinear = ReadFlag(payload, "isLinear");
    isPushOn = ReadFlag(payload, "isPushOn");
    duration = move_rules::ReadFloat(payload, "duration");
    pushOnRate = move_rules::ReadFloat(payload, "pushOnRate");
    moveToPos = ReadVector(payload, "moveToPos");
    lookAtPosOffset = ReadVector(payload, "lookAtPosOffset");
    isWorld = ReadFlag(payload, "isWorld");
    referenceType = static_cast<int>(payload.GetInt("referenceType"));
    gridRow = static_cast<int>(payload.GetInt("gridRow"));
    gridCol = static_cast<int>(payload.GetInt("gridCol"));
}

// Offsets are added along the world axes, with no turn or mirroring by camp, and transGO is
// neither parented nor moved.
void AEvent_CameraAnimator::InitWorldPos() {
    const Vector3 mapOrigin = LuaHelps::GetWorldPosByCurMapPos(Vector3::zero());
    const Vector3 caster = heroCharacter()->transform().position();
    const Vector3 targetPoint = fightData()->tPosition;
    switch (referenceType) {
        case kMapOrigin:
            targetPos = mapOrigin + moveToPos;
            lookAtPos = caster + lookAtPosOffset;
            break;
        case kTargetPoint:
            targetPos = targetPoint + moveToPos;
            lookAtPos = targetPoint + lookAtPosOffset;
            break;
        case kMiddlePoint: {
            // The height is the sum, not the mean: content is tuned to it.
            const Vector3 middle{(caster.x + targetPoint.x + moveToPos.x) / 2,
                                 caster.y + targetPoint.y + moveToPos.y,
                                 (caster.z + targetPoint.z + moveToPos.z) / 2};
            // moveToPos is used twice: it shifts the middle point and also offsets the destination
            // from the map origin. With caster x 2, target x 6 and moveToPos x 4, the middle x is
            // (2 + 6 + 4) / 2 = 6, while the destination x is the origin's plus 4.
            targetPos = mapOrigin + moveToPos;
            lookAtPos = middle + lookAtPosOffset;
            objLock().transform().SetPosition(middle);
            break;
        }
        case kGridNode:
            targetPos = mapOrigin + moveToPos;
            lookAtPos = fightNode_.GetFightNodePosition(gridRow, 0, gridCol) + lookAtPosOffset;
            break;
        default:
            // No placement is defined for other references: the camera stays put.
            canMove_ = false;
            break;
    }
}

void AEvent_CameraAnimator::InitWorldPosByTarget() {
    const FightData& cast = *fightData();
    // The first listed target wins; targetId serves only an empty list.
    const uint32_t id = cast.targetList->Count() > 0 ? (*cast.targetList)[0] : cast.targetId;
    ThingsContainer* registry = ThingsContainer::Current();
    BaseCharacter* reference = registry ? registry->GetCharacter(id) : nullptr;
    if (!reference) {
        canMove_ = false;
        return;
    }
    Transform& frame = transGO->transform();
    // Parent first, world position second: attaching without keeping the world pose would shift a
    // position set earlier.
    frame.SetParent(&reference->transform(), false);
    frame.SetPosition(cast.tPosition);
    frame.SetLocalScale(Vector3::one());
    const int32_t camp = move_rules::CampOf(reference);
    // Yaw 90 turns the frame's x axis to world -z and yaw -90 turns it to +z, so flipping x for
    // one camp puts the offset on the same world side for both: x = 2 ends toward +z either way.
    // Other camps keep the parent's facing and unflipped offsets.
    if (SelfSide(camp)) {
        frame.SetEulerAngles(kSelfSideFacing);
        moveToPos = move_rules::NegateX(moveToPos);
        lookAtPosOffset = move_rules::NegateX(lookAtPosOffset);
    } else if (camp == move_rules::kMirroredCamp) {
        frame.SetEulerAngles(kEnemySideFacing);
    }
    PlaceInFrame();
}

void AEvent_CameraAnimator::InitModelPos() {
    FightCharacter& caster = *heroCharacter();
    Transform& frame = transGO->transform();
    frame.SetParent(&caster.transform(), false);
    frame.SetLocalPosition(Vector3::zero());
    frame.SetLocalScale(Vector3::one());
    const int32_t camp = move_rules::CampOf(&caster);
    // The flip falls on the other camp than in InitWorldPosByTarget, so here x = 2 ends toward
    // world -z for casters of both sides.
    if (SelfSide(camp)) {
        frame.SetEulerAngles(kSelfSideFacing);
    } else if (camp == move_rules::kMirroredCamp) {
        frame.SetEulerAngles(kEnemySideFacing);
        moveToPos = move_rules::NegateX(moveToPos);
        lookAtPosOffset = move_rules::NegateX(lookAtPosOffset);
    }
    PlaceInFrame();
}

// Lets the transform hierarchy do the conversion: one helper is put at each offset in turn and its
// world position read back. The frame must have its final parent, position and turn before this
// runs.
void AEvent_CameraAnimator::PlaceInFrame() {
    posHelpGO = move_rules::MakeChildFrame("posHelpGO", transGO->transform()).Get();
    Transform& point = posHelpGO->transform();
    point.SetLocalPosition(moveToPos);
    targetPos = point.position();
    point.SetLocalPosition(lookAtPosOffset);
    lookAtPos = point.position();
}

void AEvent_CameraAnimator::InitCurveData() {
    const Transform& frame = transGO->transform();
    curveHelpMoveGO = move_rules::MakeChildFrame("curveHelpMoveGO", transGO->transform()).Get();
    startLocal = frame.InverseTransformPoint(CameraTrans()->position());
    endLocal = frame.InverseTransformPoint(targetPos);
    lookAtLocal = frame.InverseTransformPoint(lookAtPos);
    l1 = Vector3::Distance(startLocal, lookAtLocal);
    l2 = Vector3::Distance(endLocal, lookAtLocal);
}

void AEvent_CameraAnimator::InitLinearData() {
    startPos = CameraTrans()->position();
    endPos = targetPos;
}

// The gaze starts at what the screen centre already shows, so a gradual turn toward lookAtPos
// begins without a jump.
void AEvent_CameraAnimator::FindGazeStart() {
    mavo::Camera* fightCamera = GameVars::fightCamera.Get();
    const Transform& camera = fightCamera ? fightCamera->transform() : *CameraTrans();
    ray = fightCamera ? fightCamera->ViewportPointToRay({0.5f, 0.5f, 0})
                      : Ray(camera.position(), camera.forward());
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, kGroundRayLength, BattleTools::GetLayerMask(BattleTools::layer_Ground))) {
        rayPos = hit.point;
    } else {
        rayPos = ray.origin + ray.direction * kGazeFallbackDistance;
    }
}

SceneObject& AEvent_CameraAnimator::objLock() {
    if (!_objLock || _objLock->IsDestroyed()) {
        _objLock = SceneObject::Create("objLock");
        _objLock->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Cube()));
        _objLock->AddComponent<MeshRenderer>();
        _objLock->AddComponent<BoxCollider>().SetEnabled(false);
    }
    if (FightCharacter* caster = heroCharacter()) _objLock->SetLayer(caster->sceneObject().layer());
    return *_objLock;
}

bool AEvent_CameraAnimator::Update(float, float deltaTime) {
    Transform* camera = CameraTrans();
    if (!canMove_ || !camera) return false;
    // The end is tested before the division, so a duration of 0 ends the event at once. With a
    // duration of 1 and steps of 0.4 the camera is placed at 0.4 and 0.8 of the way, and the third
    // step ends the move.
    totalTime += deltaTime;
    // The camera stays where the last step put it.
    if (totalTime >= duration) return false;
    lerpVal = totalTime / duration;
    if (!isLookAt) {
        UpdateLinearMove();
        return true;
    }
    // A push-on ignores targetPos and the curve; it slides along the line of sight and keeps
    // facing the gaze point.
    if (isPushOn) {
        move_rules::PlaceAt(*camera, startPos + (tmpPushOnPos - startPos) * std::max(lerpVal, 0.0f));
        move_rules::LookAtPoint(*camera, lookAtPos);
        return true;
    }
    const Vector3 gaze = isLookAtNow ? lookAtPos : rayPos + (lookAtPos - rayPos) * std::max(lerpVal, 0.0f);
    move_rules::LookAtPoint(*camera, gaze);
    if (isLinear) {
        UpdateLinearMove();
    } else {
        UpdateCurveMove();
    }
    return true;
}

void AEvent_CameraAnimator::UpdateLinearMove() {
    lerpVal = totalTime / duration;
    // Only the low end needs a bound here, since Update returns before lerpVal can reach 1.
    tmpPos = startPos + (endPos - startPos) * std::max(lerpVal, 0.0f);
    move_rules::PlaceAt(*CameraTrans(), tmpPos);
}

void AEvent_CameraAnimator::UpdateCurveMove() {
    SceneObject* frame = transGO.Get();
    if (!frame) return;  // its reference character is gone
    lerpVal = totalTime / duration;
    const Vector3 point = startLocal + (endLocal - startLocal) * std::max(lerpVal, 0.0f);
    if (SceneObject* helper = curveHelpMoveGO.Get()) {
        helper->transform().SetLocalPosition(point);
        move_rules::LookAtPoint(helper->transform(), lookAtPos);
    }
    // The path point rescaled about the frame's origin so that its distance to the gaze
    // point goes from the start's toward the destination's; through the gaze point itself
    // there is no such scale and the point is taken as it is.
    l = Vector3::Distance(point, lookAtLocal);
    circleLocal1 = l > kNoLength ? point * (l1 / l) : point;
    circleLocal2 = l > kNoLength ? point * (l2 / l) : point;
    // Blends the two rescaled points. With the gaze point at the frame's origin, l1 = 4 and l2 =
    // 2, the halfway point is stretched once to length 4 and once to 2, and the camera goes to
    // length 3 in the same direction.
    const Vector3 local = circleLocal1 + (circleLocal2 - circleLocal1) * Mathf::Clamp01(lerpVal);
    // Converted back to world at every step, so the path follows the fighter the frame hangs under
    // if it moves.
    move_rules::PlaceAt(*CameraTrans(), frame->transform().TransformPoint(local));
}

// Also cleans up after a move called off once Start had made the frame. The handle is empty if the
// frame already went with its parent fighter.
void AEvent_CameraAnimator::Done() {
    // The helpers hang under the frame and go with it.
    if (SceneObject* frame = transGO.Get()) Destroy(frame);
    transGO = nullptr;
    posHelpGO = nullptr;
    curveHelpMoveGO = nullptr;
    AEvent_Base::Done();
}

// ---- Camera return

void AEvent_CameraBack::Start() {
    totalTime = 0;
    lerpVal = 0;
    const Record* payload = Payload("data_CameraBack");
    const FightData* cast = fightData();
    CameraController* controller = CameraController::ins.Get();
    camera_ = controller ? &controller->transform() : nullptr;
    if (!payload || !cast || !controller) {
        // An empty camera_ marks the event as not started: Update then ends at once and Done moves
        // nothing.
        camera_ = nullptr;
        return;
    }
    // A recorded duration of 1 with a divisor of 2 becomes 0.5.
    duration = move_rules::ReadFloat(*payload, "duration") / move_rules::PlaybackDivisor(*cast);
    if (const CameraRotate* rotate = controller->cameraRotate()) {
        lastCameraPos = rotate->lastCameraPos;
        lastCameraAngles = rotate->lastCameraAngles;
    }
    startPos = camera_->position();
    endPos = lastCameraPos + offCamera_.GetFightOffCameraPos();
    // The turn runs on the tweening library's clock, the way back on the timeline's.
    if (duration > 0) TweenManager::Rotate(*camera_, lastCameraAngles, duration, RotateMode::Fast);
}

bool AEvent_CameraBack::Update(float, float deltaTime) {
    Transform* camera = camera_.Get();
    if (!camera) return false;
    // Tested first, so a duration of 0 goes straight to endPos without dividing by it. With a
    // duration of 1 and steps of 0.4 the blend runs 0.4, 0.8 and then 1.2 clamped to 1, and the
    // fourth call ends the event.
    if (totalTime >= duration) {
        move_rules::PlaceAt(*camera, endPos);
        return false;
    }
    const float t = (totalTime + deltaTime) / duration;
    tmpPos = startPos + (endPos - startPos) * Mathf::Clamp01(t);
    move_rules::PlaceAt(*camera, tmpPos);
    totalTime += deltaTime;
    lerpVal = t;
    return true;
}

void AEvent_CameraBack::Done() {
    // Cut off or not, the camera ends on the recorded pose.
    if (Transform* camera = camera_.Get()) move_rules::PlaceAt(*camera, endPos);
    camera_ = nullptr;
    AEvent_Base::Done();
}

// ---- Shake

namespace {

// Looked up anew at each use and null when any link is missing, so no shake pointer outlives its
// scene.
CameraShake* SceneShake() {
    MainCityModule* host = MainCityModule::instance.Get();
    CameraController* controller = host ? host->cameraController.Get() : nullptr;
    return controller ? controller->cameraShake() : nullptr;
}

}  // namespace

void AEvent_ShakeCamera::Start() {
    shakeStart_ = 0;
    const Record* payload = Payload("data_ShakeCamera");
    CameraShake* shake = SceneShake();
    if (!payload || !shake) return;
    // Without a recorded direction the shake gets (1, 1, 1), which covers all three axes.
    const Vector3 direction =
        payload->GetRecord("shakeDir") ? ReadVector(*payload, "shakeDir") : Vector3::one();
    shake->StartShaking(static_cast<int>(payload->GetInt("shakeLevel")),
                        move_rules::ReadFloat(*payload, "duration"),
                        move_rules::ReadFloat(*payload, "shakeRange"),
                        Mathf::Clamp01(move_rules::ReadFloat(*payload, "shakeAtten")), direction);
    if (shake->isShaking) shakeStart_ = shake->starts();
}

bool AEvent_ShakeCamera::Update(float, float deltaTime) {
    CameraShake* shake = SceneShake();
    if (!shake || !Payload("data_ShakeCamera")) return false;
    shake->ShakeUpdate(deltaTime);
    return shake->isShaking;
}

void AEvent_ShakeCamera::Done() {
    // The shake advances only while its event lives: cut off, it would hold the lens off
    // centre for good.
    CameraShake* shake = SceneShake();
    // If this event began start 3 and another has since begun start 4, the counts differ and the
    // newer shake runs on.
    if (shake && shakeStart_ != 0 && shake->isShaking && shake->starts() == shakeStart_) shake->StopShake();
    shakeStart_ = 0;
    AEvent_Base::Done();
}

}  // namespace mavo
