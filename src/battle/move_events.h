#pragma once
// The action events that move their owner in a straight line or turn it: the move along
// the cast's direction to its move point, the move toward a target, the step back to the
// cast's start point and the timed facing of the target. Each reads only its own payload
// member; the owner is a fighter or a bullet.

#include <string>

#include "battle/a_event_base.h"
#include "battle/fight_node_lookup.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class BaseCharacter;
class FightCharacter;
class Transform;

/// Type 3: from where the owner stands along `sPosition` -> `mPosition`, placed on the move
/// point when the time runs out.
class AEvent_MoveToDestination final : public AEvent_Base {
public:
    float speed = 0;
    float totalTime = 0;  // seconds left
    Vector3 forward;      // unit direction, zero for a move of no length

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;

private:
    Vector3 endPos_;
    bool hasPayload_ = false;
};

/// Type 12: toward a target's bone, a map position or the cast's target point, fixed at the
/// start; a fighter's timeline runs ahead through the time the move did not need.
class AEvent_MoveToTarget final : public AEvent_Base {
public:
    float speed = 0;
    float duration = 0;
    std::string footBoneName;
    Vector3 offsetTargetVec;
    Vector3 offsetTargetVecByScene;
    float endTime = 0;
    bool isUsePos = false;
    Vector3 targetPos;
    float targetAvatarY = 0;
    Handle<Transform> ownerTrans;
    float bulletLength = 0;
    Handle<FightCharacter> target;
    Handle<FightCharacter> ownerFightRole;
    float timeCount = 0;
    Vector3 tPos;  // the aim point

    const LuaFunctionRef& FuncGetFightNodePosition() { return fightNode_.FuncGetFightNodePosition(); }

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;

private:
    FightNodeLookup fightNode_;
    bool hasPayload_ = false;
};

/// Type 25: a tween of the library takes the owner to the cast's start point plus an offset;
/// the event only faces the destination and counts the time.
class AEvent_FightRoleBack final : public AEvent_Base {
public:
    float moveDuration = 0;
    Handle<Transform> ownerTrans;
    Vector3 newTargetPos;
    bool isLookAt = false;
    float timeCount = 0;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
};

/// Type 27: keeps the owner facing a point at the target for a while.
class AEvent_AlignLookAt final : public AEvent_Base {
public:
    float stateTime = 0;
    std::string footBoneName;
    Vector3 offsetTargetVec;
    Vector3 targetPos;  // the aim point
    Handle<Transform> ownerTrans;
    Handle<FightCharacter> target;
    float timeCount = 0;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
};

}  // namespace mavo
