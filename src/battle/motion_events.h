#pragma once
// The action events that move their owner by velocities: phases of speed and acceleration
// in the owner's frame, the ballistic jump (optionally solved to land on the cast's move
// point), and the switch of a fighter's automatic gravity.

#include "battle/a_event_base.h"
#include "battle/motion_utils.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class RecordList;

/// Type 9: the items are played in list order; a step that crosses an item's end is split
/// exactly between the items. The velocity is published on the blackboard.
class AEvent_MoveBySpeed final : public AEvent_Base {
public:
    /// The record's items (`EItem_MoveBySpeed`); shared and read-only.
    Ref<RecordList> items;
    MotionUtils motion;
    float cDuration = 0;  // time left in the current item
    int inx = -1;         // current item

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;
    /// Kept for the record format's tools; always 0.
    float MoveStep(float) { return 0; }

private:
    bool NextItem();
};

/// Type 7: a throw under gravity, with separate time factors for rising and falling; it
/// ends when the owner is back on the ground.
class AEvent_Jump final : public AEvent_Base {
public:
    MotionUtils motionUtils;
    float downSpeedScale = 1;
    float upSpeedScale = 1;
    float maxMoveDis = 0;  // horizontal distance still allowed

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    /// The base answer; never called.
    bool IsDone(float sectionTime) override { return AEvent_Base::IsDone(sectionTime); }

    /// Time of flight of a body thrown up at `startSpeedY` under `speedG` until it is back
    /// down at `endY` from `startY`. Not a number when the landing lies above the apex.
    static float GetAirTime(float startSpeedY, float speedG, float startY, float endY);

private:
    bool jumpToTarget_ = false;
    bool hasPayload_ = false;
};

/// Type 11: sets a fighter owner's automatic gravity at its first update and ends.
class AEvent_AutoGravity final : public AEvent_Base {
public:
    bool Update(float sectionTime, float deltaTime) override;
};

}  // namespace mavo
