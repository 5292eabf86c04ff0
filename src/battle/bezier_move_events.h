#pragma once
// The action events that fly their owner along a quadratic arc: to the cast's move point
// (a fighter lands on the navigation mesh), or toward a target with the arc rolled by a
// random angle about the flight line. Progress is linear in timeline time or eased on the
// tweening library's clock.

#include "battle/a_event_base.h"
#include "battle/bezier.h"
#include "battle/fight_node_lookup.h"
#include "battle/t_tween_move_util.h"
#include "platform/runtime/maths.h"

namespace mavo {

/// Type 13.
class AEvent_BezierMove final : public AEvent_Base {
public:
    float totalTime = 0;
    float offsetHeight = 0;
    int easeTweenType = 0;
    TTweenMoveUtil tweenMoveUtil;
    Vector3 tPosition;  // the end point
    BezierData bezierUtil;
    float executeTime = 0;
    bool isFixed = false;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;
};

/// Type 16.
class AEvent_BezierMoveByArrow final : public AEvent_Base {
public:
    float totalTime = 0;
    float offsetHeight = 0;
    int easeTweenType = 0;
    bool lookByMoveDir = false;
    bool isUseCustomPos = false;
    Vector3 customPos;
    Vector3 offsetTargetVec;
    TTweenMoveUtil tweenMoveUtil;
    BezierData bezierUtil;
    float executeTime = 0;
    bool isOver = false;

    const LuaFunctionRef& FuncGetFightNodePosition() { return fightNode_.FuncGetFightNodePosition(); }

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;

private:
    FightNodeLookup fightNode_;
};

/// The library's ease numbers the Bezier moves ask for.
namespace bezier_ease {
constexpr int kLinear = 1;
constexpr int kInQuad = 5;
constexpr int kInCubic = 8;
}  // namespace bezier_ease

}  // namespace mavo
