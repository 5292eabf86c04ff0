#pragma once
// `BattleTools`: the static toolbox that characters, effects, battle events and UI models
// share. It names the scene's layers, holds the movement and physics constants, probes the
// ground and sweeps capsules, binds and resets transforms, parses vectors written as text and
// converts the skill records' protocol vectors. Every field is a plain static that scripts may
// read and write; host code reads the fields at the moment of use, never a copy.

#include <array>
#include <string>
#include <string_view>

#include "platform/physics/physics_types.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class CharacterController;
class Collider;
class FightCharacter;
class FightData;
class Record;
class SceneObject;
class Transform;
struct BindInfo;

class BattleTools {
public:
    // Turning, landing and jumping.
    static inline float turnSpeed = 720;        // degrees per second of a smooth turn
    static inline float limitTweenAngle = 135;  // larger turns are made at once
    static inline float moveSpeed = 7;          // the scripts' own
    static inline float onGroundHeight = 0;     // landed at or below this height above ground
    static inline float jumpMaxDis = 2;         // the scripts' own
    static inline float jumpHeight = 3;         // the scripts' own

    // Layer names, looked up in the layer table at each use.
    static inline std::string layer_Ground = "Ground";
    static inline std::string layer_AirWall = "AirWall";
    static inline std::string layer_Character = "Character";
    static inline std::string layer_Character_Shadow = "CharacterShadow";
    static inline std::string layer_DamageBox = "DamageBox";
    static inline std::string layer_BearBox = "BearBox";
    static inline std::string layer_ColliderWithWall = "ColliderWithWall";
    static inline std::string layer_Hide = "Hide";
    static inline std::string layer_Default = "Default";
    static inline std::string layer_Story = "StoryPlot";
    static inline std::string layer_StoryScene = "StoryScene";
    static inline std::string layer_Scene = "Scene";
    static inline std::string layer_Animation = "Animation";
    static inline std::string layer_AnimationCharacter = "AnimationCharacter";
    static inline std::string layer_PlayerName = "PlayerName";
    static inline std::string layer_UIToolkit = "Layer8";
    static inline std::string layer_UI = "UI";
    static inline std::string layer_FightEffect = "FightEffect";
    static inline std::string layer_MiniGame = "MiniGame";
    static inline std::string layer_UEffectScene = "UEffectScene";
    static inline std::string layer_UEffectModel = "UEffectModel";

    // Ground probe and physics.
    static inline float offsetGroundHeight = 0.1f;        // added to every ground hit
    static inline float checkGroundMaxDistance = 2000;    // the probe's ray, cast down from y = 1000
    static inline float comboSkillsTime = 1.2f;           // the scripts' own
    static inline float chaseUpdateDistance = 2;          // the scripts' own
    static inline float searchTargetRangeBySkill = 15;    // the scripts' own
    static inline Vector3 gravity{0, -9.8f, 0};
    static inline float bounceWeaken = 0.4f;              // the scripts' own

    /// The hidden pose object of `GetPointHelpObject`; none until its first call.
    static Handle<SceneObject> pointHelp;
    /// The capsule probe's result buffer; overwritten by every sweep.
    static std::array<RaycastHit, 30> helpHits;

    // Layers.
    /// 1 << (layer number of `layerName` mod 32); a name that is no layer gives 1 << 31.
    static int GetLayerMask(std::string_view layerName);
    static int GetLayerMask(int layerId);
    /// Twice the layer number of "Character" (the scripts' convention, not a one-bit mask).
    static int GetCharacterLayer();
    /// Puts `obj`'s object and all its descendants on `layer`.
    static void ChangeAllLayer(Transform* obj, int layer);

    // Transforms and objects.
    static void ResetTrans(Transform* trans);
    static void ResetTransLocal(Transform* trans);
    /// Parents `child` under `parent` keeping its world pose; `isReset` then resets it.
    static void SetTransformParent(Transform* child, Transform* parent, bool isReset);
    /// Parents `trans` under `boneTrans` and places it as `bindInfo` says, moved by `offPos`.
    static void SetTransformBind(Transform* trans, Transform* boneTrans, const BindInfo& bindInfo);
    static void SetTransformBind(Transform* trans, Transform* boneTrans, const BindInfo& bindInfo, Vector3 offPos);
    /// The child at `childName` (a name or path) of `parentTrans`, else the first one found by
    /// searching each child in index order the same way, depth first; null when none.
    static Transform* FindChildRecursive(Transform* parentTrans, std::string_view childName);
    /// A component destroys its whole object; a scene object is destroyed; null, destroyed
    /// objects and anything else are left alone.
    static void DestroyObject(Object* obj);
    /// Gives every material under `obj` (inactive parts included) the shader the engine
    /// finds under the material shader's own name.
    static void ResetTrueShader(SceneObject* obj);
    /// The persistent, inactive pose object "PointHelp" (with one child), made on first use;
    /// takes `sourceTrans`'s world position and rotation and its local scale when given.
    static SceneObject& GetPointHelpObject(Transform* sourceTrans);
    /// The fighter a collider belongs to: on the parent object for a "BearBox" collider.
    static FightCharacter* GetRoleForCollider(Collider* othCollider);

    // Ground, distance and angle probes.
    /// Casts down from (x, 1000, z) against "Ground": the hit's y + `offsetGroundHeight`, or
    /// 0 and false.
    static bool GetGroundHeightCheck(float x, float z, float& height);
    static float GetGroundHeight(float x, float z);
    /// The object's height above the ground under it, never below 0.
    static float GetHeightRole(SceneObject* obj);
    /// `pos2d` put on the ground, then on the nearest navigation-mesh point within 200
    /// units; the zero vector when the mesh has none that near.
    static void GetFixYPosintion(Vector3 pos2d, Vector3& result);
    static float GetDistanceFor2D(Vector3 startPos, Vector3 endPos);
    /// The x/z distance to the target's edge (its position less its radius), never below 0.
    static float GetDistanceFor2DByRadius(Vector3 startPos, FightCharacter* target);
    /// Sweeps the controller's capsule: the nearest hit distance, or `maxDistance`.
    static float CapsuleCast(CharacterController* c, Vector3 direction, float maxDistance, int layMask);
    /// A server angle (radians, counter-clockwise from +x) as a yaw in degrees, unwrapped.
    static float GetServerAngleToClient(float sAngle);
    /// The nearest multiple of 15 degrees in 0..345 (half way rounds up).
    static float RoundAngle(float angle);

    // Protocol vectors (the skill records' `PVector3` and `PVector2`).
    static Vector3 ConvertPVec3ToVec3(const Record* v);
    static Vector2 ConvertPVec2ToVec2(const Record* v);
    static Ref<Record> ConvertVec3ToPVec3(Vector3 v);
    static Ref<Record> ConvertVec2ToPVec2(Vector2 v);

    // Casts.
    /// `result` (or a new record) cleared and filled for a one-off playback of `actionId`
    /// by `character`: its id, its local position as the start, `mPositon` as both aims.
    static Ref<FightData> GetDefaultFightData(int actionId, Vector3 mPositon, FightCharacter* character, FightData* result);

    // Text.
    /// The number, 0 when the text is not one.
    static float FixParseFloat(std::string_view s);
    static int FixParseInt(std::string_view s);
    /// Vectors written "x,y,z": these throw `ArgumentError` when a needed part is missing or
    /// no number.
    static Vector3 ReadVector3ForStr(std::string_view str);
    /// Empty text or exactly "0,0,0" give one (with `defaultToOne`) or zero.
    static Vector3 ReadVector3(std::string_view content, bool defaultToOne);
    static Vector2 ReadVector2(std::string_view content, bool defaultToOne);
    /// Nine numbers: position, Euler angles, scale; empty text gives zero, zero and one.
    static void ReadTransformInfo(std::string_view content, Vector3& position, Vector3& rotate, Vector3& scale);
};

/// A factory kept for the skill records; it makes nothing.
class Factory_SkillActInfo final : public Object {
public:
    Factory_SkillActInfo() = default;
};

}  // namespace mavo
