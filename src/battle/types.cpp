// The battle classes as the scripts see them: the battle tools (every constant a
// read-write field, every operation a static), the fight records, the skill player, the
// fight facade and the hit presentation. The motion helpers stay host-side.

#include "battle/types.h"

#include <algorithm>

#include "battle/action_time_line.h"
#include "battle/battle_tools.h"
#include "battle/fight_data.h"
#include "battle/game_scene_mgr.h"
#include "battle/hit_records.h"
#include "battle/hit_script.h"
#include "battle/skill_act_table.h"
#include "battle/skill_control.h"
#include "character/character_info.h"
#include "config/config_row_data.h"
#include "platform/script/lua_ref.h"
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

// Adds to the builder that RegisterBattleTypes made, so these fields and the operations end up
// under the one name `BattleTools`. Each plain field is bound by the address of the static itself:
// a script that assigns `moveSpeed` changes the variable native code reads, and no range check is
// attached here. The quoted names are what scripts look up, so a C++ member can be renamed freely,
// but changing its string breaks the scripts that use it.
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
        .StaticProperty(
            "pointHelp", +[] { return BT::pointHelp.Get(); },
            +[](SceneObject* object) { BT::pointHelp = Handle<SceneObject>(object); })
        // The capsule probe's hit buffer travels as a list of copies; a list written back fills
        // the buffer from its start and empties the rest.
        .StaticProperty(
            "helpHits",
            +[] {
                // Each read builds a new list, so a script that edits the result changes nothing
                // in the probe's buffer until it assigns the list back.
                auto hits = Make<List<RaycastHit>>();
                // The whole buffer is copied, so the list's length is the buffer's capacity and
                // not the number of hits the last cast found.
                hits->items.assign(BT::helpHits.begin(), BT::helpHits.end());
                return hits;
            },
            +[](const Ref<List<RaycastHit>>& hits) {
                // Emptied before the null check, so assigning nil clears the buffer too.
                BT::helpHits.fill(RaycastHit{});
                if (!hits) return;
                // The shorter length wins: a list of three fills slots 0 to 2 and leaves the rest
                // at their defaults, while entries beyond the buffer's size are dropped.
                const size_t count = std::min(hits->items.size(), BT::helpHits.size());
                std::copy_n(hits->items.begin(), count, BT::helpHits.begin());
            });
}

// Most operations are bound straight to the BattleTools function. A lambda stands in where the
// signature does not suit a script: DestroyObject unwraps a general value into an object, and
// GetPointHelpObject turns the returned reference into a pointer. A function added here with a
// plain signature needs no wrapper.
void BindOperations(ClassBuilder<void>& tools) {
    // GetLayerMask and SetTransformBind are overloaded, so a bare `&BT::GetLayerMask` would be
    // ambiguous. Each cast picks one overload, and both are registered under the same script name;
    // a new overload needs its own entry with its own cast.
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

// A filter or id list from the scripts: a Lua array of ids, or nil for none.
Ref<List<uint32_t>> Ids(const LuaTableRef& table) {
    // Nil gives a null reference, while an empty table gives a list with no ids. The callers below
    // pass that difference on as a null pointer or a pointer to an empty list, so the two must not
    // be merged here.
    if (table.IsNull()) return {};
    auto ids = Make<List<uint32_t>>();
    int count = table.Length();
    // Lua arrays start at 1, so the loop runs from 1 up to and including the length: `{101, 205}`
    // is read at 1 and 2 and becomes a list of 101 and 205. Lua defines the length of a table with
    // holes only loosely, so ids should be stored without gaps.
    for (int i = 1; i <= count; ++i) ids->Add(table.GetAt<uint32_t>(i));
    return ids;
}

// The hit tip's words are nil until given: a script's `if hit.tipWords then` holds only
// for a cast that has some.
Value TipWordsValue(const std::optional<std::string>& words) { return words ? Value(*words) : Value(); }
// The reverse of TipWordsValue, shared by the cast record and the hit packet so that both treat
// the field alike. Nil is the one value that removes the words.
std::optional<std::string> TipWordsFrom(const Value& value) {
    if (value.IsNull()) return std::nullopt;
    // Other types are turned to text instead of being refused, so a script that assigns the number
    // 5 stores "5".
    return value.ToString();
}

// Binds the two records a cast passes through on the script side: FightData describes the whole
// cast with its targets, and HitPacketData describes a single hit. Both can be constructed by
// scripts. Their `tipWords` are properties because the C++ member is an optional, which has to be
// turned into nil or text on the way out and back again on the way in.
void BindFightRecords(Types& types) {
    // One target's share of a cast. It is registered through `Value`, while the records around it
    // go through `Class`.
    types.Value<FightData::HitInfo>("FightData.HitInfo")
        .Constructor<>()
        .Field("targetId", &FightData::HitInfo::targetId)
        .Field("changeHp", &FightData::HitInfo::changeHp)
        .Field("hurtType", &FightData::HitInfo::hurtType)
        .Field("groupIdx", &FightData::HitInfo::groupIdx);
    // The Names list belongs to the AddHitInfoList entry just before it and gives its arguments in
    // order, so keep the two together and update the list when that method's parameters change.
    types.Class<FightData>("FightData")
        .Constructor<>()
        .Field("launchId", &FightData::launchId)
        .Field("skillUId", &FightData::skillUId)
        .Field("skillId", &FightData::skillId)
        .Field("sPosition", &FightData::sPosition)
        .Field("lookEuler", &FightData::lookEuler)
        .Field("tPosition", &FightData::tPosition)
        .Field("mPosition", &FightData::mPosition)
        .Field("targetId", &FightData::targetId)
        .Field("playID", &FightData::playID)
        .Field("bulletId", &FightData::bulletId)
        .Field("targetList", &FightData::targetList)
        .Field("ownTargetList", &FightData::ownTargetList)
        .Field("showHitEffect", &FightData::showHitEffect)
        .Field("isHideDamageTip", &FightData::isHideDamageTip)
        .Property(
            "tipWords", +[](FightData& d) { return TipWordsValue(d.tipWords); },
            +[](FightData& d, const Value& v) { d.tipWords = TipWordsFrom(v); })
        .Field("actOutSpeed", &FightData::actOutSpeed)
        .Field("hitInfoList", &FightData::hitInfoList)
        .Method("Clear", &FightData::Clear)
        .Method("AddTarget", &FightData::AddTarget)
        .Method("AddOwnTarget", &FightData::AddOwnTarget)
        .Method("AddHitInfoList", &FightData::AddHitInfoList)
        .Names({"targetId", "changeHp", "hurtType", "groupIdx", "needClear"})
        .Method("CopyTo", &FightData::CopyTo)
        .Static("CopyList", &FightData::CopyList);
    // Repeats the cast's ids, positions and display flags, but carries `targetId`, `changeHp`,
    // `hurtType` and `groupIdx` directly, where FightData keeps such values per target in its
    // HitInfo entries. A field that both records need has to be added to both bindings.
    types.Class<HitPacketData>("HitPacketData")
        .Constructor<>()
        .Field("launchId", &HitPacketData::launchId)
        .Field("targetId", &HitPacketData::targetId)
        .Field("skillId", &HitPacketData::skillId)
        .Field("skillUId", &HitPacketData::skillUId)
        .Field("sPosition", &HitPacketData::sPosition)
        .Field("lookEuler", &HitPacketData::lookEuler)
        .Field("tPosition", &HitPacketData::tPosition)
        .Field("mPosition", &HitPacketData::mPosition)
        .Field("changeHp", &HitPacketData::changeHp)
        .Property("tipWords", +[](HitPacketData& d) { return TipWordsValue(d.tipWords); },
                  +[](HitPacketData& d, const Value& v) { d.tipWords = TipWordsFrom(v); })
        .Field("hurtType", &HitPacketData::hurtType)
        .Field("showHitEffect", &HitPacketData::showHitEffect)
        .Field("hitEffectId", &HitPacketData::hitEffectId)
        .Field("isHideDamageTip", &HitPacketData::isHideDamageTip)
        .Field("groupIdx", &HitPacketData::groupIdx)
        .Field("isLastHit", &HitPacketData::isLastHit)
        .Field("actOutSpeed", &HitPacketData::actOutSpeed)
        .Method("FillData", &HitPacketData::FillData)
        .Method("LockTarget", &HitPacketData::LockTarget);
}

// Wire-era hit descriptions: plain holders the scripts may still make.
void BindHitRecords(Types& types) {
    // Names the skill, the owner and a list of targets; like the three records after it, it is
    // bound with fields and a constructor but no methods.
    types.Class<HitData>("HitData")
        .Constructor<>()
        .Field("skillId", &HitData::skillId)
        .Field("owner", &HitData::owner)
        .Field("targetIds", &HitData::targetIds)
        .Field("hitId", &HitData::hitId);
    // Identified by a bullet instead of a skill, and so also carries the direction and position of
    // the hit.
    types.Class<BulletHitData>("BulletHitData")
        .Constructor<>()
        .Field("bulletId", &BulletHitData::bulletId)
        .Field("owner", &BulletHitData::owner)
        .Field("targetIds", &BulletHitData::targetIds)
        .Field("forward", &BulletHitData::forward)
        .Field("position", &BulletHitData::position);
    // The skill form of the record with two additions, the hit effect's id and the
    // `dicBeakBackPos` table.
    types.Class<ServerHitData>("ServerHitData")
        .Constructor<>()
        .Field("skillId", &ServerHitData::skillId)
        .Field("hitEffectId", &ServerHitData::hitEffectId)
        .Field("owner", &ServerHitData::owner)
        .Field("targetIds", &ServerHitData::targetIds)
        .Field("dicBeakBackPos", &ServerHitData::dicBeakBackPos)
        .Field("hitId", &ServerHitData::hitId);
    // Describes one hit between one pair, `fromId` and `toId`, instead of an owner and a list of
    // targets. The names mix two styles, such as `isDead` beside `is_dodge`; scripts use them
    // exactly as written, so tidying the strings would break them.
    types.Class<NetHitData>("NetHitData")
        .Constructor<>()
        .Field("hitAngleY", &NetHitData::hitAngleY)
        .Field("fromId", &NetHitData::fromId)
        .Field("toId", &NetHitData::toId)
        .Field("skillId", &NetHitData::skillId)
        .Field("hitResultId", &NetHitData::hitResultId)
        .Field("damageNumber", &NetHitData::damageNumber)
        .Field("toPos", &NetHitData::toPos)
        .Field("hitBack", &NetHitData::hitBack)
        .Field("hitBackPos", &NetHitData::hitBackPos)
        .Field("isDead", &NetHitData::isDead)
        .Field("is_force_hit", &NetHitData::is_force_hit)
        .Field("is_dodge", &NetHitData::is_dodge)
        .Field("target_hp", &NetHitData::target_hp)
        .Field("isFly", &NetHitData::isFly)
        .Field("hasInjuredShow", &NetHitData::hasInjuredShow)
        .Field("bulletId", &NetHitData::bulletId);
}

// Neither class gets a constructor here, unlike the records above: scripts work with a player or
// timeline that the host already made, reached for example through a fighter's `skillControl`.
void BindSkillPlayer(Types& types) {
    // The times and `isFinish` are bound as plain fields, so a script that writes `curTime` moves
    // the stored number without going through Update. `curSkillId` is given a single accessor and
    // no setter, which leaves it for reading.
    types.Class<ActionTimeLine>("ActionTimeLine")
        .Field("curIndexSection", &ActionTimeLine::curIndexSection)
        .Field("curTime", &ActionTimeLine::curTime)
        .Field("totalTime", &ActionTimeLine::totalTime)
        .Field("isFinish", &ActionTimeLine::isFinish)
        .Field("bufferDeltaTime", &ActionTimeLine::bufferDeltaTime)
        .Field("frameDeltaTime", &ActionTimeLine::frameDeltaTime)
        .Property("curSkillId", &ActionTimeLine::curSkillId)
        .Method("Update", &ActionTimeLine::Update)
        .Method("AddBufferDeltaTime", &ActionTimeLine::AddBufferDeltaTime)
        .Method("Stop", &ActionTimeLine::Stop);
    // Assigning `isRuning` changes the flag and nothing else: the timeline is not stopped and no
    // end notice is sent, so NowFinish is the call for ending a cast. NetUseSkill is overloaded,
    // and the cast picks the version that takes a FightData over the one that takes any Object.
    // UseSkillAni is given a null default for its last argument, the finish callback, so a script
    // may leave it out.
    types.Class<SkillControl>("SkillControl")
        .Field("helpFightData", &SkillControl::helpFightData)
        .Property("isRuning", +[](SkillControl& c) { return c.isRuning_; },
                  +[](SkillControl& c, bool value) { c.isRuning_ = value; })
        .Field("skTimeLine", &SkillControl::skTimeLine)
        .Field("owner", &SkillControl::owner)
        .Property("CurRuningSkillId", &SkillControl::CurRuningSkillId)
        .Property("CurRuningSkill", &SkillControl::CurRuningSkill)
        .Property("lastSkillId", &SkillControl::lastSkillId)
        .Method("UpdatePause", &SkillControl::UpdatePause)
        .Method("Update", &SkillControl::Update)
        .Method("UseSkill", &SkillControl::UseSkill)
        .Static("CanUseSkillByRole", &SkillControl::CanUseSkillByRole)
        .Method("CanUseSkill", &SkillControl::CanUseSkill)
        .Method("NetUseSkill", static_cast<void (SkillControl::*)(FightData&)>(&SkillControl::NetUseSkill))
        .Method("UseSkillAni", &SkillControl::UseSkillAni, {Value()})
        .Method("TestStartSkill", &SkillControl::TestStartSkill)
        .Method("TryInterruptSkill", &SkillControl::TryInterruptSkill)
        .Method("NowFinish", &SkillControl::NowFinish);
    // The fighter's own skill player, as the scripts reach it (when fighters are bound).
    if (!TypeSlot<FightCharacter>::info) return;
    // The slot is tested once, while the battle types are being registered, so the fighter class
    // has to be registered earlier or this property is left out. A fighter holds its player
    // through a base type, hence the dynamic cast; a fighter with no player, or with one of
    // another class, gives null.
    types.Extend<FightCharacter>().Property(
        "skillControl", +[](FightCharacter& f) { return dynamic_cast<SkillControl*>(f.skillControl.Get()); });
}

// Operations that take a filter or id list are wrapped in a lambda that converts the Lua table
// with Ids; the others are bound directly. The converted list is a temporary that lives until the
// end of the call expression, so the raw pointer is valid for the whole call. A function that
// wants the list afterwards must take its own reference.
void BindFightFacade(Types& types) {
    using M = GameSceneMgr;
    // `FightSpeed` goes through a getter and a setter, so a script's assignment runs SetFightSpeed
    // and does not just store a number. `isSkipCG` is bound as a plain field and is the same flag
    // that the cut-in window's close button raises, so scripts can both see a skip and clear it.
    types.Statics("GameSceneMgr")
        .StaticProperty("FightSpeed", &M::FightSpeed, &M::SetFightSpeed)
        .StaticField("isSkipCG", &M::isSkipCG)
        .StaticField("curtainName", &M::curtainName)
        .Static("SetCharactersAnimSpeedByFilter",
                +[](float speed, const LuaTableRef& filter) { M::SetCharactersAnimSpeedByFilter(speed, Ids(filter).Get()); })
        .Static("SetEffectsSpeedByFilter",
                +[](float speed, const LuaTableRef& filter) { M::SetEffectsSpeedByFilter(speed, Ids(filter).Get()); })
        .Static("SetEffectsShow", +[](bool show, const LuaTableRef& filter) { M::SetEffectsShow(show, Ids(filter).Get()); })
        .Static("SetEffectsPause", +[](bool pause, const LuaTableRef& filter) { M::SetEffectsPause(pause, Ids(filter).Get()); })
        .Static("SetEffectsRecover", +[](const LuaTableRef& ids) { M::SetEffectsRecover(Ids(ids).Get()); })
        .Static("SetDamageTipShow", +[](bool show, const LuaTableRef& filter) { M::SetDamageTipShow(show, Ids(filter).Get()); })
        .Static("SetDamageTipPause",
                +[](bool pause, const LuaTableRef& filter) { M::SetDamageTipPause(pause, Ids(filter).Get()); })
        .Static("SetBulletsShow", +[](bool show, const LuaTableRef& filter) { M::SetBulletsShow(show, Ids(filter).Get()); })
        .Static("SetBulletsPause", +[](bool pause, const LuaTableRef& filter) { M::SetBulletsPause(pause, Ids(filter).Get()); })
        .Static("SetSkillPause", +[](bool pause, const LuaTableRef& filter) { M::SetSkillPause(pause, Ids(filter).Get()); })
        .Static("SetInterruptSkill", +[](const LuaTableRef& filter) { M::SetInterruptSkill(Ids(filter).Get()); })
        .Static("InterruptFightRoleSkill", &M::InterruptFightRoleSkill)
        .Static("SetFightRolesShow", +[](bool show, const LuaTableRef& filter) { M::SetFightRolesShow(show, Ids(filter).Get()); })
        .Static("AddCharactersRenderQ", +[](bool add, const LuaTableRef& ids) { M::AddCharactersRenderQ(add, Ids(ids).Get()); })
        .Static("SetFightRolesPlayStun", +[](const LuaTableRef& ids) { M::SetFightRolesPlayStun(Ids(ids).Get()); })
        .Static("SetFightRolesDispaly", +[](bool show, const LuaTableRef& ids) { M::SetFightRolesDispaly(show, Ids(ids).Get()); })
        .Static("SetCheckCameraRotate", &M::SetCheckCameraRotate)
        .Static("OpenRotateCamera", &M::OpenRotateCamera)
        .Static("CanRotateCamera", &M::CanRotateCamera)
        .Static("RecordCameraPosAngle", &M::RecordCameraPosAngle)
        .Static("CloseCurtain", &M::CloseCurtain)
        .Static("UpdateFightCharacterInfo", &M::UpdateFightCharacterInfo)
        .Static("GetSkillActTotalTime", &M::GetSkillActTotalTime)
        .Static("SaveListInEventCreateModel", &M::SaveListInEventCreateModel)
        .Static("ClearListInEventCreateModel", &M::ClearListInEventCreateModel);
    // `Ids` builds and sorts a new list on every call, so a script that goes through it repeatedly
    // should keep the result. `Has` looks up a single id without building a list.
    types.Statics("SkillActTable")
        .Static("Ids", +[] {
            // The ids of every skill action record, in ascending order.
            auto ids = Make<List<int>>();
            // Without a table the result is an empty list and not nil, so scripts can loop over it
            // unchecked.
            if (ConfigRows* rows = SkillActTable::Rows()) {
                for (int i = 0; i < rows->Count(); ++i) ids->Add(rows->KeyAt(i).ToInt());
            }
            // The rows are read in the table's own order; sorting gives scripts the same sequence
            // however the rows are stored.
            std::sort(ids->items.begin(), ids->items.end());
            return ids;
        })
        .Static("Has", +[](int id) { return SkillActTable::Get(id) != nullptr; });
    // The cast selects the CreateHitEffect overload that works from a hit packet. It spells out
    // the full parameter list, so changing that signature means changing this line as well.
    types.Statics("HitScript")
        .Static("HandlerHit", &HitScript::HandlerHit)
        .Static("CreateHitEffect",
                static_cast<void (*)(HitPacketData&, float, float, int)>(&HitScript::CreateHitEffect))
        .Static("ShowHitHurtTips", &HitScript::ShowHitHurtTips);
}

}  // namespace

// Builds the whole battle section of the script API in one pass. It relies on the fighter class
// being registered already, because BindSkillPlayer adds the `skillControl` property only in that
// case.
void RegisterBattleTypes(Types& types) {
    auto tools = types.Statics("BattleTools");
    // The builder is passed by reference, so both helpers and the GetDefaultFightData line add to
    // the same set of statics.
    BindConstants(tools);
    BindOperations(tools);
    tools.Static("GetDefaultFightData", &BT::GetDefaultFightData);
    // Bound with a constructor and no members, so scripts can create one and pass it along but
    // reach none of its contents through this binding.
    types.Class<Factory_SkillActInfo>("Factory_SkillActInfo").Constructor<>();
    BindFightRecords(types);
    BindHitRecords(types);
    BindSkillPlayer(types);
    BindFightFacade(types);
}

}  // namespace mavo
