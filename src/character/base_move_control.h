#pragma once
// The base of the path followers: a speed, an owner, the waypoint being walked to, the
// scripts' callbacks and the steps both followers take alike.
#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class PhysicCharacter;
class CharacterController;

class BaseMoveControl : public Object {
public:
    /// Units per second.
    float moveSpeed = 0;
    Handle<PhysicCharacter> owner;
    /// The waypoint being walked to.
    Vector3 moveTargetPosition;
    /// Optional, set by the scripts.
    Callback<void()> callFun_Arrive;
    Callback<bool()> callFun_TestArrived;
    Callback<void(float)> callFun_TargetDisChanged;

    /// The step the owner calls every frame.
    virtual void Update() {}
    /// A late step; nothing calls it.
    virtual void LateUpdate() {}

    CharacterController* characterController();
    void ClearCall();
    /// With both the test and the arrive callback set and the test passing, the arrive
    /// callback runs and the answer is true.
    bool isArrived();

protected:
    /// Starts the owner's straight physics move toward `point` at `moveSpeed`.
    void WalkTo(Vector3 point);
    /// Runs the arrive callback once, when set, and forgets it.
    void ArriveOnce();
    /// Hands the squared distance from the owner to `destination` to the distance callback.
    void ReportDistance(Vector3 destination);

    Handle<CharacterController> controller_;
};

}  // namespace mavo
