/*
 * Flies an object along a curve frame by frame. `Go` fixes the curve and restarts the clock, so
 * the end points, height and duration's other inputs must be set before it; Update then places the
 * object by elapsed time and, at the end, hands over to the completion callback.
 */
#include "battle/move_by_bezier.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace mavo {

void MoveByBezier::OnCreate() {
    // Idle until `Go`.
    SetEnabled(false);
}

void MoveByBezier::Go() {
    SetEnabled(true);
    // The top of the arc lies `height` above the midpoint, so the control point twice that.
    Vector3 middle = (startPos + desPos) * 0.5f;
    // A quadratic curve reaches only halfway to its control point at t = 0.5: a height of 3 puts
    // the control point 6 above the midpoint and the top of the arc 3 above it.
    bezierData.SetData(startPos, Vector3(middle.x, middle.y + 2 * height, middle.z), desPos);
    time = 0;
    oldPos = transform().position();
}

void MoveByBezier::Update() {
    time += Time::deltaTime();
    // A total time of 0 or less lands on the end point in the first frame.
    float t = totalTime > 0 ? Mathf::Clamp01(time / totalTime) : 1.0f;
    Vector3 position = bezierData.Lerp(t);
    transform().SetPosition(position);
    LookAlongMotion(position);
    if (t == 1 && fnComplete) {
        // The callback is moved out and the component switched off before the call, so the
        // callback can set a new one and call `Go` again without either being undone afterwards.
        Callback<void(MoveByBezier*)> done = std::move(fnComplete);
        fnComplete = nullptr;
        SetEnabled(false);
        done(this);
    }
}

void MoveByBezier::LookAlongMotion(Vector3 position) {
    if (isLookForDir) {
        Vector3 direction = (position - oldPos).Normalized();
        if (direction.SqrMagnitude() > 0) transform().SetForward(direction);
    }
    // Recorded even when facing is off, so the next direction always spans one frame.
    oldPos = position;
}

}  // namespace mavo
