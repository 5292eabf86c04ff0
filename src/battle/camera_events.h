#pragma once
// The action events that drive the scene camera during a cast: the camera move, which flies
// the camera to a point placed relative to the map, the target or the caster while it turns
// toward a gaze point; the return to the pose recorded before the fight move; and the shake.
// The camera is the transform of the camera controller; the fight camera only finds the
// ground point at the centre of the screen.

#include "battle/a_event_base.h"
#include "battle/fight_node_lookup.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class Record;
class SceneObject;
class Transform;

/// Type 15.
class AEvent_CameraAnimator final : public AEvent_Base {
public:
    bool isLookAt = false;
    bool isLookAtNow = false;
    bool isLinear = false;
    bool isPushOn = false;
    float duration = 0;
    float pushOnRate = 0;
    Vector3 moveToPos;
    Vector3 lookAtPosOffset;
    bool isWorld = false;
    int referenceType = 0;
    int gridRow = 0;
    int gridCol = 0;

    Vector3 lookAtPos;  // gaze point, world
    Vector3 targetPos;  // destination, world
    Handle<SceneObject> transGO;
    Handle<SceneObject> posHelpGO;
    Handle<SceneObject> curveHelpMoveGO;
    float lerpVal = 0;
    Vector3 startPos, endPos, tmpPos;
    Vector3 startLocal, endLocal, lookAtLocal;
    Vector3 circleLocal1, circleLocal2;
    float l = 0, l1 = 0, l2 = 0;
    float totalTime = 0;
    Ray ray;
    Vector3 rayPos;
    Vector3 tmpPushOnPos;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;

    void InitWorldPos();
    void InitWorldPosByTarget();
    void InitModelPos();
    void InitCurveData();
    void InitLinearData();
    void UpdateCurveMove();
    void UpdateLinearMove();
    /// The marker cube of the middle placement, made on first use and kept by the event object.
    SceneObject& objLock();
    Vector3 GetFightNodePosition(int x, int y, int z) { return fightNode_.GetFightNodePosition(x, y, z); }
    Vector3 GetFightOffCameraPos() { return offCamera_.GetFightOffCameraPos(); }
    const LuaFunctionRef& FuncGetFightNodePosition() { return fightNode_.FuncGetFightNodePosition(); }
    const LuaFunctionRef& FunGetFightOffCameraPos() { return offCamera_.FunGetFightOffCameraPos(); }

private:
    void CopyRecord(const Record& payload);
    /// Places the destination and gaze point from offsets in `transGO`'s frame.
    void PlaceInFrame();
    void FindGazeStart();
    Transform* CameraTrans() const;

    Ref<SceneObject> _objLock;
    FightNodeLookup fightNode_;
    FightOffCameraLookup offCamera_;
    bool canMove_ = false;
};

/// Type 23.
class AEvent_CameraBack final : public AEvent_Base {
public:
    float duration = 0;
    Vector3 lastCameraPos;
    Vector3 lastCameraAngles;
    float totalTime = 0;
    float lerpVal = 0;
    Vector3 startPos, endPos, tmpPos;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;

    Vector3 GetFightOffCameraPos() { return offCamera_.GetFightOffCameraPos(); }
    const LuaFunctionRef& FunGetFightOffCameraPos() { return offCamera_.FunGetFightOffCameraPos(); }

private:
    FightOffCameraLookup offCamera_;
    Handle<Transform> camera_;
};

/// Type 5: the scene camera's shake, advanced in timeline time while the event lives.
class AEvent_ShakeCamera final : public AEvent_Base {
public:
    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    /// A shake cut before its time (by its section or by a stopped cast) stops there, unless a
    /// later shake has taken the camera over since.
    void Done() override;

private:
    /// The shake's start count when this event started its shake; 0 when it started none.
    uint32_t shakeStart_ = 0;
};

}  // namespace mavo
