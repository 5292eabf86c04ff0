/*
 * Turns a fighter's container towards the ground a little ahead and eases it there step by step.
 * LateUpdate casts a ray only when the body has moved or turned, keeps the resulting rotation as
 * the target, and blends towards that target in each step while tilting is on. Enabling resets the
 * remembered pose to force a new ray; disabling, or the end of a ride, sets the container's local
 * rotation back to identity.
 */
#include "character/adapt_ground_control.h"

#include "battle/battle_tools.h"
#include "character/fight_character.h"
#include "platform/physics/physics.h"

namespace mavo {

namespace {
constexpr float kProbeHeight = 5;
constexpr float kProbeLength = 30;
constexpr float kFollow = 0.2f;
}  // namespace

Transform* AdaptGroundControl::Container() const {
    auto* fighter = dynamic_cast<FightCharacter*>(owner.Get());
    SceneObject* container = fighter ? fighter->container.Get() : nullptr;
    return container ? &container->transform() : nullptr;
}

void AdaptGroundControl::OnEnable() {
    targetRotation_ = Quaternion::identity();
    // Far from anywhere, so that the next step probes at once.
    lastProbePosition_ = Vector3(20000, 20000, 20000);
    lastForward_ = Vector3::zero();
}

void AdaptGroundControl::OnDisable() {
    if (Transform* container = Container()) container->SetLocalRotation(Quaternion::identity());
}

void AdaptGroundControl::LateUpdate() {
    auto* fighter = dynamic_cast<FightCharacter*>(owner.Get());
    if (!fighter) {
        SetEnabled(false);
        return;
    }
    Transform* container = Container();
    const bool riding = fighter->isRide;
    if ((isAlways || riding) && container) {
        Transform& body = fighter->cacheTransform();
        const Vector3 position = body.position();
        const Vector3 forward = body.forward();
        if ((position - lastProbePosition_).SqrMagnitude() > 0.0001f || (forward - lastForward_).SqrMagnitude() >= 1e-10f) {
            // The ray starts 5 above the body and 3 ahead by default, and is 30 long, so it finds
            // ground from 5 above the body's height down to 25 below it.
            const Vector3 probe = position + forward * probeDistance_ + Vector3(0, kProbeHeight, 0);
            RaycastHit hit;
            // Stays in use when the ray hits nothing: the point ahead then has the body's own
            // height, which gives no slope.
            Vector3 ground(probe.x, position.y, probe.z);
            if (Physics::Raycast(probe, Vector3::down(), hit, kProbeLength, BattleTools::GetLayerMask(BattleTools::layer_Ground))) {
                ground = hit.point;
            }
            const Vector3 worldDir = (ground - position).Normalized();
            // The rotation is set locally, so the direction is first brought into the parent's
            // space; otherwise the parent's heading would count twice.
            const Vector3 localDir = container->parent() ? container->parent()->InverseTransformDirection(worldDir) : worldDir;
            targetRotation_ = Quaternion::LookRotation(localDir, Vector3::up());
            lastProbePosition_ = position;
            lastForward_ = forward;
        }
        // Each step covers a fifth of the remaining angle: 10 degrees off becomes 8, then 6.4.
        container->SetLocalRotation(Quaternion::Slerp(container->localRotation(), targetRotation_, kFollow));
    } else if (wasRiding_ && container) {
        // Reached only in the step right after a ride, because wasRiding_ is overwritten below.
        container->SetLocalRotation(Quaternion::identity());
    }
    wasRiding_ = riding;
}

}  // namespace mavo
