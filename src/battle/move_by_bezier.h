#pragma once
// `MoveByBezier`: flies its object along a quadratic arc from `startPos` to `desPos` whose
// top lies `height` above the midpoint, over `totalTime` seconds of frame time, optionally
// facing the way it moves. With a completion callback it switches itself off at the end
// and calls it once; without one it stays on at the end point.

#include "battle/bezier.h"
#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class MoveByBezier final : public Behaviour {
public:
    BezierData bezierData;
    float totalTime = 0;
    float time = 0;
    Vector3 oldPos;
    Value data;  // the caller's; never read here
    float height = 0;
    Vector3 startPos;
    Vector3 desPos;
    bool isLookForDir = false;
    Callback<void(MoveByBezier*)> fnComplete;

    /// Switches on and starts the flight from the beginning.
    void Go();

    void OnCreate() override;
    void Update() override;

private:
    void LookAlongMotion(Vector3 position);
};

}  // namespace mavo
