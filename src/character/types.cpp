// The character folder as the scripts see it: the description records, the character
// classes, their control components, the path follower and the navigation toolbox.

#include "character/character_types.h"

#include "character/base_character.h"
#include "character/base_com_control.h"
#include "character/character_constants.h"
#include "character/character_info.h"
#include "character/dead_clear_control.h"
#include "character/fight_character.h"
#include "character/move_control.h"
#include "character/nav_path_utils.h"
#include "character/physic_character.h"
#include "character/scene_character_info_to_lua.h"
#include "character/state_control.h"
#include "platform/engine/scene_object.h"
#include "effects/effect_logic.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/nav_mesh.h"
#include "platform/script/types.h"

namespace mavo {

namespace {

// Pairs each script name with a pointer to the C++ member behind it. The compiler checks the
// pointer but not the string, so a member renamed in its header fails to build here, while a
// changed string builds and silently alters the name the scripts must use.
void RegisterRecords(Types& types) {
    types.Class<CCharacterInfo>("CCharacterInfo")
        .Constructor<>()
        .Field("id", &CCharacterInfo::id)
        .Field("name", &CCharacterInfo::name)
        .Field("anID", &CCharacterInfo::anID)
        .Field("modelID", &CCharacterInfo::modelID)
        .Field("pos", &CCharacterInfo::pos)
        .Field("type", &CCharacterInfo::type)
        .Field("tmpId", &CCharacterInfo::tmpId)
        .Field("slot", &CCharacterInfo::slot)
        .Field("heroTmpId", &CCharacterInfo::heroTmpId)
        .Field("sex", &CCharacterInfo::sex)
        .Field("headY", &CCharacterInfo::headY)
        .Field("avatarY", &CCharacterInfo::avatarY)
        .Field("angle", &CCharacterInfo::angle)
        .Field("baseScale", &CCharacterInfo::baseScale)
        .Field("limitNavArea", &CCharacterInfo::limitNavArea)
        .Field("tempData", &CCharacterInfo::tempData)
        .Field("lodLevel", &CCharacterInfo::lodLevel)
        .Field("objLayer", &CCharacterInfo::objLayer);
    // Names `CCharacterInfo`, registered just above, as its base, so shared members such as `id`
    // and `pos` are listed there and the added ones here. Both records have a parameterless
    // constructor, so a script can make one itself.
    types.Class<CCharacterInfo_Fight, CCharacterInfo>("CCharacterInfo_Fight")
        .Constructor<>()
        .Field("effectBuffList", &CCharacterInfo_Fight::effectBuffList)
        .Field("grade", &CCharacterInfo_Fight::grade)
        .Field("job", &CCharacterInfo_Fight::job)
        .Field("state", &CCharacterInfo_Fight::state)
        .Field("hp", &CCharacterInfo_Fight::hp)
        .Field("maxHp", &CCharacterInfo_Fight::maxHp)
        .Field("energy", &CCharacterInfo_Fight::energy)
        .Field("maxEnergy", &CCharacterInfo_Fight::maxEnergy)
        .Field("moveSpeed", &CCharacterInfo_Fight::moveSpeed)
        .Field("camp", &CCharacterInfo_Fight::camp)
        .Field("masterId", &CCharacterInfo_Fight::masterId)
        .Field("runToPos", &CCharacterInfo_Fight::runToPos)
        .Field("showTitle", &CCharacterInfo_Fight::showTitle);
    // Visible with its constructor only; its constant is compiled into the host.
    types.Class<CCharacterUtil>("CCharacterUtil").Constructor<>();
}

// Registers the base class before the class derived from it. `BaseCharacter` and `PhysicCharacter`
// are given no constructor, unlike the records, so this registration lets scripts work on
// characters they are handed but not make one.
void RegisterCharacters(Types& types) {
    // A `Field` points straight at a data member; a `Property` goes through a function and here
    // has a getter without a setter. `cacheTransform` returns an address, so scripts reach the
    // character's own transform and not a copy. `SetPosition` is registered twice under one name,
    // and the lambda's parameters, one `Vector3` or two floats, decide which call is made.
    // `{Value(true)}` fills in a last argument the script leaves out; C++ default arguments are
    // not part of a function pointer's type, so they are restated here.
    types.Class<BaseCharacter, Behaviour>("BaseCharacter")
        .Field("shadowControl", &BaseCharacter::shadowControl)
        .Field("info", &BaseCharacter::info)
        .Field("dicCom", &BaseCharacter::dicCom)
        .Field("turnTotalTime", &BaseCharacter::turnTotalTime)
        .Field("effectLogic", &BaseCharacter::effectLogic)
        .Field("baseLocalScale", &BaseCharacter::baseLocalScale)
        .Property("characterController", +[](BaseCharacter& c) { return c.characterController(); })
        .Property("cacheTransform", +[](BaseCharacter& c) { return &c.cacheTransform(); })
        .Property("curLookAngle", &BaseCharacter::curLookAngle)
        .Method("FindBone", +[](BaseCharacter& c, const std::string& name) { return c.FindBone(name); })
        .Method("GetEffectLogic", +[](BaseCharacter& c) { return c.GetEffectLogic(); })
        .Method("UpdateScale", +[](BaseCharacter& c, float f) { c.UpdateScale(f); })
        .Method("Init", +[](BaseCharacter& c) { c.Init(); })
        .Method("OnRemoveFromScene", +[](BaseCharacter& c) { c.OnRemoveFromScene(); })
        .Method("SetPosition", +[](BaseCharacter& c, Vector3 pos) { c.SetPosition(pos); })
        .Method("SetPosition", +[](BaseCharacter& c, float x, float z) { c.SetPosition(x, z); })
        .Method("SetPositionFix", &BaseCharacter::SetPositionFix)
        .Method("LookAtEuler", &BaseCharacter::LookAtEuler)
        .Method("LookAtPostion", &BaseCharacter::LookAtPostion, {Value(true)})
        .Method("LookAtDirection", &BaseCharacter::LookAtDirection, {Value(true)})
        .Method("ClearLookTween", &BaseCharacter::ClearLookTween, {Value(true)})
        .Method("UpdateAngle", &BaseCharacter::UpdateAngle)
        .Method("ShowBottomShadow", &BaseCharacter::ShowBottomShadow, {Value(true)});

    // `isMoving` and `inAir` ask the character at the moment of reading, whereas flags such as
    // `isPhysicMoveDone` are the stored members themselves. `PlayStand` without an argument runs
    // as `PlayStand(true)`, by the default listed here and not one from the class declaration.
    types.Class<PhysicCharacter, BaseCharacter>("PhysicCharacter")
        .Field("curGravity", &PhysicCharacter::curGravity)
        .Field("physicMoveEndPos", &PhysicCharacter::physicMoveEndPos)
        .Field("physicMoveSpeed", &PhysicCharacter::physicMoveSpeed)
        .Field("isPhysicMoveDone", &PhysicCharacter::isPhysicMoveDone)
        .Field("isPhysicsMove", &PhysicCharacter::isPhysicsMove)
        .Field("enableAutoGravity", &PhysicCharacter::enableAutoGravity)
        .Field("moveControl", &PhysicCharacter::moveControl)
        .Field("isFreeMoveBySkill", &PhysicCharacter::isFreeMoveBySkill)
        .Field("isLockLookBySkill", &PhysicCharacter::isLockLookBySkill)
        .Property("isMoving", &PhysicCharacter::isMoving)
        .Property("inAir", &PhysicCharacter::inAir)
        .Method("PathOver", +[](PhysicCharacter& c) { c.PathOver(); })
        .Method("StopMove", +[](PhysicCharacter& c) { c.StopMove(); })
        .Method("PlayRun", +[](PhysicCharacter& c) { c.PlayRun(); })
        .Method("PlayStun", +[](PhysicCharacter& c) { c.PlayStun(); })
        .Method("PlayStand", +[](PhysicCharacter& c, bool isCrossFade) { c.PlayStand(isCrossFade); }, {Value(true)})
        .Method("stateCanApplyGravity", +[](PhysicCharacter& c) { return c.stateCanApplyGravity(); })
        .Method("UpdateMoveSpeed", &PhysicCharacter::UpdateMoveSpeed)
        .Method("StartPhysicMove", &PhysicCharacter::StartPhysicMove)
        .Method("StopPhysicMove", &PhysicCharacter::StopPhysicMove)
        .Method("ClearAllMotion", &PhysicCharacter::ClearAllMotion)
        .Method("UpdatePhysics", &PhysicCharacter::UpdatePhysics)
        .Method("UpdatePosMove", &PhysicCharacter::UpdatePosMove)
        .Method("applyGravity", &PhysicCharacter::applyGravity)
        .Method("MoveAndApplyGravity", &PhysicCharacter::MoveAndApplyGravity);

    types.Class<SceneCharacterInfoToLua>("SceneCharacterInfoToLua")
        .Constructor<>()
        .Static("GetCharacterInfo", &SceneCharacterInfoToLua::GetCharacterInfo)
        .Static("GetCharacter", &SceneCharacterInfoToLua::GetCharacter)
        .Static("GetFightCharacter", &SceneCharacterInfoToLua::GetFightCharacter)
        .Static("GetCharacterByResId", &SceneCharacterInfoToLua::GetCharacterByResId)
        .Static("GetAniCharacter", &SceneCharacterInfoToLua::GetAniCharacter)
        .Static("GetStoryCharacter", &SceneCharacterInfoToLua::GetStoryCharacter)
        .Static("ClearAllCharacter", &SceneCharacterInfoToLua::ClearAllCharacter);
}

// Holds two separate families, each with its base registered first. `StateControl` and
// `DeadClearControl` build on `BaseComControl`, which is a `Behaviour`. `MoveControl` builds on
// `BaseMoveControl`, which names no base, so it gets no `Go`, `Init` or `Reset` and offers
// `Update` and `LateUpdate` instead.
void RegisterControls(Types& types) {
    types.Class<BaseComControl, Behaviour>("BaseComControl")
        .Field("owner", &BaseComControl::owner)
        .Method("Go", +[](BaseComControl& c) { c.Go(); })
        .Method("Init", +[](BaseComControl& c) { c.Init(); })
        .Method("Reset", +[](BaseComControl& c) { c.Reset(); });

    // The signature has to match the `Callback<void(EnumState, bool)>` that `InitControl` takes
    // below; a change to one needs the same change to the other.
    types.Delegate<void(EnumState, bool)>("Action_EnumState_bool");
    // Ties each script name to the enumerator and not to a number, so renumbering the C++ enum
    // carries over on the next build. A newly added enumerator needs its own entry here before
    // scripts can name it.
    types.Enum<EnumState>("EnumState", {{"State_None", EnumState::State_None},
                                        {"State_CantMove", EnumState::State_CantMove},
                                        {"State_CantAttack", EnumState::State_CantAttack},
                                        {"State_Dizziness", EnumState::State_Dizziness},
                                        {"State_JianSu", EnumState::State_JianSu},
                                        {"State_Hiding", EnumState::State_Hiding},
                                        {"State_ContControl", EnumState::State_ContControl}});
    // `StateControl` works on `int32_t` states while the scripts use `EnumState`, so the lambdas
    // cast at this border in both directions. The two key properties return copies and have no
    // setter: scripts can read the keys but not replace them.
    types.Class<StateControl, BaseComControl>("StateControl")
        .StaticProperty("CantMoveKey", +[] { return StateControl::CantMoveKey; })
        .StaticProperty("CantAttackKey", +[] { return StateControl::CantAttackKey; })
        .Field("baseState", &StateControl::baseState)
        // The scripts' change callback takes the state as an `EnumState`, as the delegate
        // factory "Action_EnumState_bool" makes it.
        .Method("InitControl",
                +[](StateControl& c, BaseCharacter* character, Callback<void(EnumState, bool)> callBack) {
                    // Starts out empty and stays so when the script passes no callback. Wrapping
                    // an empty callback all the same would give a `change` that looks set yet has
                    // nothing to call.
                    StateControl::ChangeCallback change;
                    if (callBack) {
                        // Captures the script callback by value, because the wrapper is handed to
                        // the control and may run after this function has returned, when a
                        // reference to the parameter would dangle.
                        change = [callBack](int32_t state, bool value) { callBack(static_cast<EnumState>(state), value); };
                    }
                    c.InitControl(character, std::move(change));
                })
        .Method("SetState", +[](StateControl& c, EnumState state, bool value) { c.SetState(static_cast<int32_t>(state), value); })
        .Method("GetState", +[](StateControl& c, EnumState state) { return c.GetState(static_cast<int32_t>(state)); })
        .Property("canMove", &StateControl::canMove)
        .Property("canReleaseSkill", &StateControl::canReleaseSkill);

    // Adds `deadTime` alone; `owner`, `Go`, `Init` and `Reset` come with `BaseComControl`.
    types.Class<DeadClearControl, BaseComControl>("DeadClearControl").Field("deadTime", &DeadClearControl::deadTime);

    types.Class<BaseMoveControl>("BaseMoveControl")
        .Constructor<>()
        .Field("moveSpeed", &BaseMoveControl::moveSpeed)
        .Field("owner", &BaseMoveControl::owner)
        .Field("moveTargetPosition", &BaseMoveControl::moveTargetPosition)
        .Property("characterController", +[](BaseMoveControl& c) { return c.characterController(); })
        .Method("Update", +[](BaseMoveControl& c) { c.Update(); })
        .Method("LateUpdate", +[](BaseMoveControl& c) { c.LateUpdate(); });

    // `StartMoveByPath` has two forms under one script name, and the argument decides between
    // them: a `NavMeshPath` goes to the first, a `PathList` to the second. The lambdas are needed
    // because the bare address of an overloaded method does not say which overload is meant.
    // `SyncCount` is static, one value shared by every `MoveControl`.
    types.Class<MoveControl, BaseMoveControl>("MoveControl")
        .Constructor<>()
        .StaticField("SyncCount", &MoveControl::SyncCount)
        .Field("callFun_Arrive", &MoveControl::callFun_Arrive)
        .Field("callFun_TestArrived", &MoveControl::callFun_TestArrived)
        .Field("callFun_TargetDisChanged", &MoveControl::callFun_TargetDisChanged)
        .Field("currArea", &MoveControl::currArea)
        .Property("isMoving", &MoveControl::isMoving)
        .Property("obj", &MoveControl::obj)
        .Method("Ready", &MoveControl::Ready)
        .Method("GetDestination", &MoveControl::GetDestination)
        .Method("GetPathList", &MoveControl::GetPathList)
        .Method("GetPastIndex", &MoveControl::GetPastIndex)
        .Method("ClearCall", &MoveControl::ClearCall)
        .Method("StartMoveByPath", +[](MoveControl& c, NavMeshPath& path) { c.StartMoveByPath(path); })
        .Method("StartMoveByPath", +[](MoveControl& c, const Ref<MoveControl::PathList>& list) { c.StartMoveByPath(list); })
        .Method("StartMoveByDirection", &MoveControl::StartMoveByDirection)
        .Method("Stop", &MoveControl::Stop)
        .Method("isArrived", &MoveControl::isArrived);
}

// The default lists below line up with the last parameters: two values after a four-parameter
// function cover its third and fourth. A parameter added at the end shifts which ones the values
// belong to, so the list must change with it.
void RegisterNavigation(Types& types) {
    using Points = NavPathUtils::PointList;
    types.Statics("NavPathUtils")
        .StaticField("areaMask", &NavPathUtils::areaMask)
        .StaticField("searchDistanceTask", &NavPathUtils::searchDistanceTask)
        .StaticProperty("helpsNavMeshPath", +[] { return NavPathUtils::helpsNavMeshPath(); })
        .StaticProperty("bufferV", +[] { return NavPathUtils::bufferV(); })
        .Static(
            "SampleNavPosition",
            +[](Vector3 position, Vector3& result, int mask, float reach) {
                // A script call with just `position` and `result` runs with mask -1 and reach 20.
                // As a bit mask, -1 has every bit set.
                return NavPathUtils::SampleNavPosition(position, result, mask, reach);
            },
            {Value(-1), Value(20.0f)})
        .Static("SampleNavRaycast", &NavPathUtils::SampleNavRaycast, {Value(-1)})
        .Static(
            "SampleNavRaycastFix",
            +[](Vector3 source, InOut<Vector3>& target, int mask) {
                // Hands over the vector inside the `InOut` wrapper itself, so a change the
                // function makes to its target stays in the wrapper, while `source` is passed in
                // as a copy.
                return NavPathUtils::SampleNavRaycastFix(source, target.value, mask);
            },
            {Value(-1)})
        .Static("GetJumpPosition", &NavPathUtils::GetJumpPosition)
        .Static("GetRandomPos", &NavPathUtils::GetRandomPos)
        .Static("GetArea", &NavPathUtils::GetArea)
        .Static("GetMaskAreaFrom2P", &NavPathUtils::GetMaskAreaFrom2P)
        .Static(
            "CopyToPathBuffer",
            +[](NavMeshPath& path, Points& list, int startIndex, int endIndex) {
                return NavPathUtils::CopyToPathBuffer(path, list, startIndex, endIndex);
            },
            {Value(0), Value(-1)})
        .Static(
            "FindPath",
            +[](Vector3 start, Vector3 end, NavMeshPath* path, int mask, float reach) {
                // `path` is a pointer, where `CopyToPathBuffer` takes a reference, because here it
                // may be left out. `FindPath(a, b)` runs with no path, mask -1 and reach 10. That
                // reach is half the default of `SampleNavPosition`, so a script that wants both to
                // search equally far must pass it.
                return NavPathUtils::FindPath(start, end, path, mask, reach);
            },
            {Value(), Value(-1), Value(10.0f)})
        .Static("FindPathDis", &NavPathUtils::FindPathDis)
        .Static("CalPathByTwoPoint", &NavPathUtils::CalPathByTwoPoint)
        .Static("ClearArrowShowPathList", &NavPathUtils::ClearArrowShowPathList)
        .Static("DrawNavMeshPath", +[](const Points& list, SceneObject& renderObj) { NavPathUtils::DrawNavMeshPath(list, renderObj); })
        .Static("DrawNavMeshPath", +[](NavMeshPath& path, SceneObject& renderObj) { NavPathUtils::DrawNavMeshPath(path, renderObj); });
}

}  // namespace

// The one function of this file with external linkage; the four helpers are local to it. Each base
// and derived pair registered here sits within one helper, so no helper relies on another for
// inheritance, though `InitControl` among the controls does take a `BaseCharacter`, which the
// second helper registers.
void RegisterCharacterTypes(Types& types) {
    RegisterRecords(types);
    RegisterCharacters(types);
    RegisterControls(types);
    RegisterNavigation(types);
}

}  // namespace mavo
