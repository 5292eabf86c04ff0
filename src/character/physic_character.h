#pragma once
// Characters that walk paths and fall under gravity: straight physics moves through the
// character controller, gravity while no move runs, and the path follower.
#include "character/base_character.h"

namespace mavo {

class MoveControl;

class PhysicCharacter : public BaseCharacter {
public:
    /// Velocity gained by falling; zero again whenever the controller lands.
    Vector3 curGravity;
    Vector3 physicMoveEndPos;
    float physicMoveSpeed = 0;
    bool isPhysicMoveDone = false;
    /// A skill controls the facing; path following does not turn the character.
    bool isLockLookBySkill = false;
    // Read every frame: last, so that they share a line with the first fields of a fighter.
    bool isPhysicsMove = false;
    /// Gravity applies while no physics move runs.
    bool enableAutoGravity = false;
    Ref<MoveControl> moveControl;
    /// A skill moves the character: stopping does not stand it up, gravity is suspended.
    bool isFreeMoveBySkill = false;

    ~PhysicCharacter() override;

    void Init() override;
    void Update() override;

    virtual void PathOver();
    virtual void StopMove();
    virtual void PlayRun() {}
    virtual void PlayStun() {}
    virtual void PlayStand(bool isCrossFade = true) {}
    virtual bool stateCanApplyGravity() { return true; }

    void UpdateMoveSpeed(float f);
    bool isMoving() const;
    /// No "Ground" collider within 1 unit below a point 0.5 above the character.
    bool inAir() const;
    void StartPhysicMove(Vector3 position, float speed);
    void StopPhysicMove() { isPhysicsMove = false; }
    void ClearAllMotion() { isPhysicsMove = false; }

    void UpdatePhysics();
    /// One step toward the move's target; true when this step reached it.
    bool UpdatePosMove();
    void applyGravity();
    void MoveAndApplyGravity(Vector3 move);
};

}  // namespace mavo
