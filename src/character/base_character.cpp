/*
 * Places and turns a character and looks after its controller, effect logic and control
 * components. The LookAt methods either turn it at once or store a target in `faceRotate` and a
 * duration in `turnTotalTime`; UpdateAngle must then be called each frame to carry the turn out. A
 * positive `turnTotalTime` is the one sign that a turn is running, so whatever ends a turn sets it
 * to 0.
 */
#include "character/base_character.h"

#include <algorithm>
#include <cmath>

#include "assets/general_object_pool.h"
#include "battle/battle_tools.h"
#include "character/nav_path_utils.h"
#include "effects/effect_logic.h"
#include "platform/physics/character_controller.h"
#include "platform/engine/time.h"
#include "platform/physics/nav_mesh.h"

namespace mavo {

namespace {
constexpr float kNavReachOfGroundPlacing = 100;
constexpr float kNavReachOfFixedPlacing = 200;
}  // namespace

BaseCharacter::~BaseCharacter() = default;

CharacterController* BaseCharacter::characterController() {
    // The flag records the lookup itself, so a character without a controller is searched only
    // once. A controller added after that first call is not picked up.
    if (!controllerFetched_) {
        controllerFetched_ = true;
        cachedController_ = sceneObject().GetComponent<CharacterController>();
    }
    return cachedController_.Get();
}

void BaseCharacter::OnRemoveFromScene() {
    if (!effectLogic) return;
    effectLogic->Clear();
    GeneralObjectPool::RecoverObject(std::move(effectLogic));
    // Cleared by hand because std::move alone does not promise an empty Ref; a second call then
    // stops at the null test.
    effectLogic = nullptr;
}

Transform& BaseCharacter::cacheTransform() {
    if (!cacheTransform_) cacheTransform_ = &transform();
    return *cacheTransform_;
}

void BaseCharacter::SetPosition(Vector3 pos) { cacheTransform().SetPosition(pos); }

void BaseCharacter::SetPosition(float x, float z) {
    float height = 0;
    if (BattleTools::GetGroundHeightCheck(x, z, height)) {
        SetPosition(Vector3(x, height, z));
        return;
    }
    Vector3 onMesh;
    if (NavPathUtils::SampleNavPosition(Vector3(x, 0, z), onMesh, NavMesh::AllAreas, kNavReachOfGroundPlacing)) {
        SetPosition(onMesh);
    }
}

// Unlike SetPosition(x, z), the ground height only sets where the search starts: the character
// lands on the mesh, or stays put when none is within 200 units.
void BaseCharacter::SetPositionFix(float x, float z) {
    float height = 0;
    BattleTools::GetGroundHeightCheck(x, z, height);
    Vector3 onMesh;
    if (NavPathUtils::SampleNavPosition(Vector3(x, height, z), onMesh, NavMesh::AllAreas, kNavReachOfFixedPlacing)) {
        SetPosition(onMesh);
    }
}

void BaseCharacter::LookAtEuler(Vector3 eulerAngle) {
    // Without this, the next UpdateAngle would pull the character back toward the old target.
    turnTotalTime = 0;
    cacheTransform().SetEulerAngles(eulerAngle);
}

void BaseCharacter::LookAtPostion(Vector3 pos, bool isTween) { LookAtDirection(pos - cacheTransform().position(), isTween); }

void BaseCharacter::LookAtDirection(Vector3 dir, bool isTween) {
    const Vector3 flat = Vector3(dir.x, 0, dir.z).Normalized();
    // A vertical direction gives no heading; a running turn goes on.
    if (flat.SqrMagnitude() < 1e-10f) return;
    turnTotalTime = 0;

    Transform& t = cacheTransform();
    const Vector3 forward = t.forward();
    const float lengths = flat.Magnitude() * forward.Magnitude();
    float angle = 0;
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos gives NaN; hence the clamp.
        angle = std::acos(std::clamp(Vector3::Dot(flat, forward) / lengths, -1.0f, 1.0f)) / Mathf::Deg2Rad;
    }

    // Small turns are smoothed and larger ones snap. At a speed of 360, a 90 degree turn within
    // the limit takes 0.25 seconds; 1 degree or less is ignored.
    if (isTween && angle <= BattleTools::limitTweenAngle) {
        if (angle <= 1) return;
        turnTotalTime = angle / BattleTools::turnSpeed;
        faceRotate = Quaternion::LookRotation(flat, Vector3::up());
        turnTime = 0;
        return;
    }
    // The target lies at the character's own height, so it does not tilt.
    t.LookAt(t.position() + flat);
}

void BaseCharacter::ClearLookTween(bool isNowApply) {
    if (isNowApply && turnTotalTime > 0) cacheTransform().SetRotation(faceRotate);
    turnTotalTime = 0;
}

float BaseCharacter::curLookAngle() const {
    const Quaternion rotation = turnTotalTime > 0 ? faceRotate : Component::transform().rotation();
    return rotation.EulerAngles().y;
}

void BaseCharacter::UpdateAngle() {
    if (turnTotalTime <= 0) return;
    turnTime += Time::deltaTime();
    float factor = 1;
    if (turnTime >= turnTotalTime) {
        turnTotalTime = 0;
    } else {
        // With a 1 second turn and 0.25 second frames, the factors are 0.25, 0.5, 0.75 and 1, so
        // 90 degrees left shrink to 67.5, 33.75, about 8.4 and 0.
        factor = std::clamp(turnTime / turnTotalTime, 0.0f, 1.0f);
    }
    // From the current rotation, not the turn's start: the turn eases out and lands exactly.
    Transform& t = cacheTransform();
    t.SetRotation(Quaternion::Slerp(t.rotation(), faceRotate, factor));
}

void BaseCharacter::ShowBottomShadow(bool) {
    if (Behaviour* shadow = shadowControl.Get()) shadow->SetEnabled(false);
}

BaseComControl* BaseCharacter::FindControl(const std::string& key) const {
    const Handle<BaseComControl>* found = dicCom->Find(key);
    return found ? found->Get() : nullptr;
}

void BaseCharacter::RegisterControl(const std::string& key, BaseComControl& control) { dicCom->Set(key, &control); }

}  // namespace mavo
