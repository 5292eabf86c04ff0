#pragma once
// `GameSceneAlwaysRotation`: a backdrop of segments on a drum that turns about its local z
// axis without end. A ring of segment instances stays in front of the camera; the segment
// that passed to the back is recycled, and from time to time the next theme comes: its
// opening segment reaches the front, its opening animation and the backdrop's animation play,
// and the scene's lights and environment blend to the look stored in the theme.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Animator;
class SceneObject;

/// A light's recorded state.
struct LightInfo {
    Vector3 position;
    Vector3 eulerAngles;
    Color lightColor = Color::white();
    float intensity = 1;
    float innerSpotAngle = 0;
    float range = 10;
};

/// An environment control's recorded state.
struct EccInfo {
    bool active = false;
    Color ambientColor{0, 0, 0, 1};
    Color equatorColor{0, 0, 0, 1};
    Color groundColor{0, 0, 0, 1};
    bool fog = false;
    Color fogColort = Color::white();
    float startDis = 5;
    float endDis = 50;
};

/// One theme of the backdrop.
class RotationNode final : public Object {
public:
    Handle<SceneObject> aniNode;
    Handle<SceneObject> loopNode;
    std::string aniName;
    float rotationSpeed = 1;
    int32_t loopCount = 3;
    std::map<std::string, LightInfo> toLightDic;
    EccInfo toEccInfo;
};

enum class RotationType : int32_t { Looping = 0, PrepareAnimation = 1, PrepareFirst = 2, PrepareSecond = 3, PrepareThird = 4 };

class GameSceneAlwaysRotation final : public Behaviour {
public:
    /// Spacing of the segments on the drum, in degrees.
    static constexpr float kSpacing = 22.5f;
    /// The opening plays once the opening segment is this close to the front.
    static constexpr float kOpeningAngle = -9.5f;
    static constexpr const char* kOpeningState = "Opening";

    void OnStart() override;
    void Update() override;

    void SetScene(int index);
    void SetRotationSpeedRate(float rate) { rotationSpeedRate = rate; }
    void SetLastAngle(float angle);
    void SetMulSpeed(float value) { mulSpeed = value; }
    void SetRotationNodesLoopCount(int value);
    void SetStartAngle(Vector3 startPos, Vector3 targetPos);
    void ChangeToNextNode();
    void CheckNext();

    // Internal steps.
    void PrepareLight() { PrepareFromLight(); }
    void PrepareFromLight();
    void PrepareToLight();
    void PrepareRotation();
    void HideAllNodes();
    void LerpLightValue(float value);
    /// The node's world z angle normalised into (-180, 180].
    static float GetCheckEulerZ(const Transform& node);
    static float NormaliseZ(float z);
    void CheckAnimatorAni();
    void CreateNextNode();

    int startIndex = 0;
    Handle<Animator> animator;
    Handle<SceneObject> lightRoot;
    float lerpTime = 1.5f;
    int loopCount = 3;
    Ref<List<Ref<RotationNode>>> rotationNodes = Make<List<Ref<RotationNode>>>();

    std::map<int, Handle<SceneObject>> nodeGOList;
    Handle<SceneObject> aniNode;
    float speed = 0;
    float mulSpeed = 1;
    float rotationSpeedRate = 1;
    float disRotationZ = kSpacing;
    Vector3 initFrontEuler;
    int nodeIndex = 0;
    int nodeCount = 0;
    RotationType rotationType = RotationType::Looping;
    float lerpValue = 1;
    std::map<std::string, LightInfo> fromLightDic;
    EccInfo fromEccInfo;
    float lastAngle = 0;
    std::string lastAniName;

private:
    const std::vector<Ref<RotationNode>>& Themes() const;
    RotationNode* Theme() const;
    SceneObject* MakeSegment(SceneObject* templ);
    SceneObject* Front() const;
    void DestroyRing();
};

}  // namespace mavo
