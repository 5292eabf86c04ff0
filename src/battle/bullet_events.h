#pragma once
// The action events that throw things from a fighter: the shooting event, which makes
// bullet things that play records of their own, in series per target; and the curve
// bullet, which flies one effect along a Bezier curve from near the caster to near the
// target and plays an explosion there. Both need a fighter owner.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/a_event_base.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class Record;
class SceneObject;

/// Type 4.
class AEvent_ShootBullet final : public AEvent_Base {
public:
    float eachTargetDealy = 0;
    float oneTargetEachAnimDealy = 0;
    float oneTargetEachShootDealy = 0;
    int oneTargetShootCount = 1;
    int targetCount = 0;  // targets left
    int bulletSkillId = 0;
    float bulletLength = 0;
    float bulletLifeTime = 0;
    float bulletOffsetY = 0;
    int bulletPosType = 0;
    std::vector<uint32_t> targetList;
    float countTime = 0;
    int curOneTargetShootCount = 0;  // shots made at the current target
    bool hadPlayAnim = false;
    float curAnimDealy = 0;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;

private:
    void PlayShotAnimation(uint32_t targetId);
    void ShootOne(uint32_t targetId);

    Ref<Record> payload_;
    bool canShoot_ = false;
};

/// Type 29.
class AEvent_BezierCurveBullet final : public AEvent_Base {
public:
    Ref<Record> data;  // the payload record
    float duration = 0;
    float acceleration = 0;
    Vector3 startOffSet;
    Vector3 targetOffSet;
    bool isRotateByMove = false;
    std::vector<Vector3> curveControlVec3List;
    float totalTime = 0;  // time flown
    Vector3 startPos;
    Vector3 targetPos;
    Handle<SceneObject> transGO;
    Handle<SceneObject> posHelpGO;
    std::vector<Vector3> curveControlPosList;
    std::vector<std::array<float, 3>> posList;
    Handle<SceneObject> bullet;  // the flying effect's object
    bool isRandom = false;
    Vector3 startRandomVec3;
    Vector3 endRandomVec3;
    bool isShowCurve = false;
    bool isEditorMode = false;
    std::string bulletName;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;

    /// Draws the curve for inspection: a red line through 20 samples and small spheres at
    /// its points, on the layer "Hide". Nothing calls it, so `isShowCurve` shows nothing.
    void ShowCurve();

private:
    void ReadRecord(const Record& payload);
    void PlaceCasterSide(FightCharacter& caster);
    void PlaceTargetSide();
    void LaunchEffect(uint32_t ownerId);
    void Explode();
    /// Destroys the frame objects and the flying effect's object.
    void ClearObjects();

    bool canFly_ = false;
    std::vector<Handle<SceneObject>> curveObjects_;  // what `ShowCurve` drew
};

}  // namespace mavo
