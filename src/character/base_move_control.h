#pragma once
// The base of the path followers: a speed, an owner and the waypoint being walked to.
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

    /// The step the owner calls every frame.
    virtual void Update() {}
    /// A late step; nothing calls it.
    virtual void LateUpdate() {}

    CharacterController* characterController();

protected:
    Handle<CharacterController> controller_;
};

}  // namespace mavo
