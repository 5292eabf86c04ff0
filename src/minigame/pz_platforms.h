#pragma once
// Moving platforms. `PZ_Platform` shuttles for ever between its start and `posTarget` on the
// physics step, slowing near either end; `PZ_PlatformLink` runs once through its points when
// pressed and closes at the last.

#include "minigame/pz_contrl.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Rigidbody2D;

class PZ_Platform : public PZ_Mechanism {
public:
    float moveSpeed = 10;
    Vector3 posTarget;
    Vector3 posStart;
    Vector3 posMoveto;
    bool isMove = false;
    Vector3 stepMove;
    Handle<Rigidbody2D> body;
    Vector3 posMoveStart;

    void SetIsOpen(bool value) override;
    /// Flips the state (kept for templates; the platform turns round by itself).
    void onMovetoFinish();
    void OnCreate() override;
    void OnStart() override;
    void FixedUpdate() override;
};

class PZ_PlatformLink : public PZ_Mechanism {
public:
    float moveSpeed = 10;
    Ref<List<Vector3>> posTargetList = Make<List<Vector3>>();
    Vector3 posMoveto;
    bool isMove = false;
    Vector3 stepMove;
    int moveToIndex = 0;

    /// Heads for point `index` (a negative index restarts at point 0 heading for point 1);
    /// false, and nothing changed, past the last point.
    bool MoveTo(int index);
    void Reset();
    void onMovetoFinish();
    void SetIsOpen(bool value) override;
    void OnMouseDown() override { SetIsOpen(true); }
    void OnCreate() override;
    void Update() override;
};

}  // namespace mavo
