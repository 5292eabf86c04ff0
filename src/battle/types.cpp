// The battle tools as the scripts see them: every constant a read-write field, every
// operation a static. The motion helpers stay host-side.

#include "battle/types.h"

#include "battle/battle_tools.h"
#include "character/fight_character.h"
#include "effects/bind_info.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/records/record.h"
#include "platform/script/types.h"

namespace mavo {

namespace {

using BT = BattleTools;

void BindConstants(ClassBuilder<void>& tools) {
    tools.StaticField("turnSpeed", &BT::turnSpeed)
        .StaticField("limitTweenAngle", &BT::limitTweenAngle)
        .StaticField("moveSpeed", &BT::moveSpeed)
        .StaticField("onGroundHeight", &BT::onGroundHeight)
        .StaticField("jumpMaxDis", &BT::jumpMaxDis)
        .StaticField("jumpHeight", &BT::jumpHeight)
        .StaticField("layer_Ground", &BT::layer_Ground)
        .StaticField("layer_AirWall", &BT::layer_AirWall)
        .StaticField("layer_Character", &BT::layer_Character)
        .StaticField("layer_Character_Shadow", &BT::layer_Character_Shadow)
        .StaticField("layer_DamageBox", &BT::layer_DamageBox)
        .StaticField("layer_BearBox", &BT::layer_BearBox)
        .StaticField("layer_ColliderWithWall", &BT::layer_ColliderWithWall)
        .StaticField("layer_Hide", &BT::layer_Hide)
        .StaticField("layer_Default", &BT::layer_Default)
        .StaticField("layer_Story", &BT::layer_Story)
        .StaticField("layer_StoryScene", &BT::layer_StoryScene)
        .StaticField("layer_Scene", &BT::layer_Scene)
        .StaticField("layer_Animation", &BT::layer_Animation)
        .StaticField("layer_AnimationCharacter", &BT::layer_AnimationCharacter)
        .StaticField("layer_PlayerName", &BT::layer_PlayerName)
        .StaticField("layer_UIToolkit", &BT::layer_UIToolkit)
        .StaticField("layer_UI", &BT::layer_UI)
        .StaticField("layer_FightEffect", &BT::layer_FightEffect)
        .StaticField("layer_MiniGame", &BT::layer_MiniGame)
        .StaticField("layer_UEffectScene", &BT::layer_UEffectScene)
        .StaticField("layer_UEffectModel", &BT::layer_UEffectModel)
        .StaticField("offsetGroundHeight", &BT::offsetGroundHeight)
        .StaticField("checkGroundMaxDistance", &BT::checkGroundMaxDistance)
        .StaticField("comboSkillsTime", &BT::comboSkillsTime)
        .StaticField("chaseUpdateDistance", &BT::chaseUpdateDistance)
        .StaticField("searchTargetRangeBySkill", &BT::searchTargetRangeBySkill)
        .StaticField("gravity", &BT::gravity)
        .StaticField("bounceWeaken", &BT::bounceWeaken)
        .StaticProperty("pointHelp", +[] { return BT::pointHelp.Get(); });
}

void BindOperations(ClassBuilder<void>& tools) {
    tools.Static("GetLayerMask", static_cast<int (*)(std::string_view)>(&BT::GetLayerMask))
        .Static("GetLayerMask", static_cast<int (*)(int)>(&BT::GetLayerMask))
        .Static("GetCharacterLayer", &BT::GetCharacterLayer)
        .Static("ChangeAllLayer", &BT::ChangeAllLayer)
        .Static("ResetTrans", &BT::ResetTrans)
        .Static("ResetTransLocal", &BT::ResetTransLocal)
        .Static("SetTransformParent", &BT::SetTransformParent)
        .Static("SetTransformBind",
                static_cast<void (*)(Transform*, Transform*, const BindInfo&, Vector3)>(&BT::SetTransformBind))
        .Static("SetTransformBind", static_cast<void (*)(Transform*, Transform*, const BindInfo&)>(&BT::SetTransformBind))
        .Static("FindChildRecursive", &BT::FindChildRecursive)
        // Any value: what is not an engine object is left alone.
        .Static("DestroyObject", +[](const Value& obj) { BT::DestroyObject(obj.AsObject()); })
        .Static("ResetTrueShader", &BT::ResetTrueShader)
        .Static("GetPointHelpObject", +[](Transform* source) { return &BT::GetPointHelpObject(source); })
        .Static("GetRoleForCollider", &BT::GetRoleForCollider)
        .Static("GetGroundHeightCheck", &BT::GetGroundHeightCheck)
        .Static("GetGroundHeight", &BT::GetGroundHeight)
        .Static("GetHeightRole", &BT::GetHeightRole)
        .Static("GetFixYPosintion", &BT::GetFixYPosintion)
        .Static("GetDistanceFor2D", &BT::GetDistanceFor2D)
        .Static("GetDistanceFor2DByRadius", &BT::GetDistanceFor2DByRadius)
        .Static("CapsuleCast", &BT::CapsuleCast)
        .Static("GetServerAngleToClient", &BT::GetServerAngleToClient)
        .Static("RoundAngle", &BT::RoundAngle)
        .Static("ConvertPVec3ToVec3", &BT::ConvertPVec3ToVec3)
        .Static("ConvertPVec2ToVec2", &BT::ConvertPVec2ToVec2)
        .Static("ConvertVec3ToPVec3", &BT::ConvertVec3ToPVec3)
        .Static("ConvertVec2ToPVec2", &BT::ConvertVec2ToPVec2)
        .Static("FixParseFloat", &BT::FixParseFloat)
        .Static("FixParseInt", &BT::FixParseInt)
        .Static("ReadVector3ForStr", &BT::ReadVector3ForStr)
        .Static("ReadVector3", &BT::ReadVector3)
        .Static("ReadVector2", &BT::ReadVector2)
        .Static("ReadTransformInfo", &BT::ReadTransformInfo);
}

}  // namespace

void RegisterBattleTypes(Types& types) {
    auto tools = types.Statics("BattleTools");
    BindConstants(tools);
    BindOperations(tools);
    types.Class<Factory_SkillActInfo>("Factory_SkillActInfo").Constructor<>();
}

}  // namespace mavo
