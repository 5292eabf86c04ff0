// The presentation side of the battle as the scripts and templates see it, and its wiring
// into the event factory, the fighters and the scene host.

#include "battle/battle_show_types.h"

#include "battle/add_effect_event.h"
#include "battle/animation_events.h"
#include "battle/avatar_display_events.h"
#include "battle/battle_links.h"
#include "battle/buff_impact_control.h"
#include "battle/create_model_event.h"
#include "battle/damage_tips.h"
#include "battle/damage_tips_manager.h"
#include "battle/em_battle_model_control.h"
#include "battle/fight_control.h"
#include "battle/follow_3d_obj.h"
#include "battle/joystick.h"
#include "battle/play_sound_event.h"
#include "battle/scene_curtain_event.h"
#include "battle/screen_notice_events.h"
#include "battle/shadow_event.h"
#include "battle/shadow_thing.h"
#include "battle/share_act_data.h"
#include "battle/skill_manager.h"
#include "battle/skill_video_player_ui.h"
#include "battle/video_cg_event.h"
#include "character/fight_character.h"
#include "character/fighter_links.h"
#include "effects/effect_thing.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/media/video_player.h"
#include "platform/records/record.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "scene/scene_links.h"

namespace mavo {

namespace {

// Registers the buff control and its enum first and the fighter's property last, because the early
// return before that property must not skip the others.
void RegisterBuffTypes(Types& types) {
    // The five levels are bound as getter and setter pairs, so a script's write goes through the
    // control's own setter and not straight into a field.
    types.Class<BuffImpactControl, BaseComControl>("BuffImpactControl")
        .Constructor<>()
        .Property(
            "DicEff",
            +[](BuffImpactControl& c) {
                // The effects still playing for this fighter, by effect id.
                auto map = Make<Map<int, Ref<EffectThing>>>();
                // Each read of the property builds a new map. A script that adds or removes
                // entries changes only its own copy, and a map it keeps does not follow later
                // changes of the control.
                for (const auto& [id, use] : c.DicEff) {
                    // An entry whose effect is gone gives null and is left out, so with three
                    // entries and one ended effect the script sees two. The Ref keeps the listed
                    // effects referenced for as long as the map lives.
                    if (EffectThing* effect = use.Get()) map->Set(id, Ref<EffectThing>(effect));
                }
                return map;
            })
        .Property("HidingLevel", &BuffImpactControl::HidingLevel, &BuffImpactControl::SetHidingLevel)
        .Property("JianYiSuLevel", &BuffImpactControl::JianYiSuLevel, &BuffImpactControl::SetJianYiSuLevel)
        .Property("CantMoveLevel", &BuffImpactControl::CantMoveLevel, &BuffImpactControl::SetCantMoveLevel)
        .Property("CantAttackLevel", &BuffImpactControl::CantAttackLevel,
                  &BuffImpactControl::SetCantAttackLevel)
        .Property("DizzinessLevel", &BuffImpactControl::DizzinessLevel, &BuffImpactControl::SetDizzinessLevel)
        .Method("Impact", &BuffImpactControl::Impact)
        .Method("Recover", &BuffImpactControl::Recover)
        .Method("ImpactForEffect", &BuffImpactControl::ImpactForEffect)
        .Method("RecoverForEffect", &BuffImpactControl::RecoverForEffect)
        .Method(
            "OnRemoveFromScene", +[](BuffImpactControl& c) { c.OnRemoveFromScene(); });
    // Scripts find the values by these strings, which must therefore stay the same when an
    // enumerator is renamed.
    types.Enum<BuffActionType>("BuffActionType", {{"YinShen", BuffActionType::YinShen},
                                                  {"XuanYun", BuffActionType::XuanYun},
                                                  {"DingShen", BuffActionType::DingShen},
                                                  {"ChenMo", BuffActionType::ChenMo},
                                                  {"AddEffect", BuffActionType::AddEffect},
                                                  {"JianSu", BuffActionType::JianSu}});
    // The fighter's own buff presentation, as the scripts reach it (when fighters are bound).
    if (!TypeSlot<FightCharacter>::info) return;
    // Extending needs the fighter's class to be registered already, so the fighters have to be
    // bound before this function runs; otherwise the property is silently absent. The fighter
    // holds its control by a base type, and the cast gives scripts null when there is none or it
    // is of another class.
    types.Extend<FightCharacter>().Property("buffImpactControl", +[](FightCharacter& f) {
        return dynamic_cast<BuffImpactControl*>(f.buffImpactControl.Get());
    });
}

void RegisterDamageTypes(Types& types) {
    // These are the same values that the showHurtNumber slot receives as a plain integer and casts
    // back to HURT_TYPE.
    types.Enum<HURT_TYPE>("HURT_TYPE", {{"HURT_TYPE_NORMAL", HURT_TYPE::HURT_TYPE_NORMAL},
                                        {"HURT_TYPE_BAO_JI", HURT_TYPE::HURT_TYPE_BAO_JI},
                                        {"HURT_TYPE_GE_DANG", HURT_TYPE::HURT_TYPE_GE_DANG},
                                        {"HURT_TYPE_DOT", HURT_TYPE::HURT_TYPE_DOT},
                                        {"HURT_TYPE_ZENG_YI", HURT_TYPE::HURT_TYPE_ZENG_YI},
                                        {"HURT_TYPE_JIAN_YI", HURT_TYPE::HURT_TYPE_JIAN_YI},
                                        {"HURT_TYPE_KONG_ZHI", HURT_TYPE::HURT_TYPE_KONG_ZHI},
                                        {"HURT_TYPE_ZHI_LIAO", HURT_TYPE::HURT_TYPE_ZHI_LIAO},
                                        {"HURT_TYPE_NENG_LIANG", HURT_TYPE::HURT_TYPE_NENG_LIANG},
                                        {"HURT_TYPE_SHEN_SHANG", HURT_TYPE::HURT_TYPE_SHEN_SHANG}});
    // Template fields of the number widget; the manager is host-side only.
    types.Class<DamageTips, Behaviour>("DamageTips")
        .Constructor<>()
        .Field("go", &DamageTips::go)
        .Field("label", &DamageTips::label)
        .Field("m_normal_font", &DamageTips::m_normal_font)
        .Field("m_baoji_font", &DamageTips::m_baoji_font)
        .Field("m_block_font", &DamageTips::m_block_font)
        .Field("m_dot_font", &DamageTips::m_dot_font)
        .Field("m_zengyi_font", &DamageTips::m_zengyi_font)
        .Field("m_jianyi_font", &DamageTips::m_jianyi_font)
        .Field("m_kongzhi_font", &DamageTips::m_kongzhi_font)
        .Field("m_cure_font", &DamageTips::m_cure_font)
        .Field("m_nengliang_font", &DamageTips::m_nengliang_font)
        .Field("m_shenshang_font", &DamageTips::m_shenshang_font)
        .Field("follow3DObj", &DamageTips::follow3DObj)
        .Field("ownerID", &DamageTips::ownerID);
    // The number widget above refers to this component through its follow3DObj field. It is
    // registered as a class of its own, so other templates can use it without a number.
    types.Class<Follow3DObj, Behaviour>("Follow3DObj")
        .Constructor<>()
        .Field("camera3D", &Follow3DObj::camera3D)
        .Field("camera2D", &Follow3DObj::camera2D)
        .Field("followTarget", &Follow3DObj::followTarget)
        .Field("followPosition", &Follow3DObj::followPosition)
        .Field("offset", &Follow3DObj::offset)
        .Field("showObj", &Follow3DObj::showObj)
        .Field("margins", &Follow3DObj::margins)
        .Method("CheckVisible", &Follow3DObj::CheckVisible);
}

void RegisterScreenTypes(Types& types) {
    // The three action members are bound as fields, so scripts can reach the control's callbacks
    // directly by name.
    types.Class<EmBattleModelControl, Behaviour>("EmBattleModelControl")
        .Constructor<>()
        .Field("bindCamera", &EmBattleModelControl::bindCamera)
        .Field("m_onPressAction", &EmBattleModelControl::m_onPressAction)
        .Field("m_onClickAction", &EmBattleModelControl::m_onClickAction)
        .Field("m_onTestPressAction", &EmBattleModelControl::m_onTestPressAction)
        .Method("OnClickCharacterByPos", &EmBattleModelControl::OnClickCharacterByPos);
    // The name comes from the class's own constant and not from a literal, so the registered name
    // and the C++ code that uses the constant cannot drift apart.
    types.Class<SkillVideoPlayerUI, Module>(SkillVideoPlayerUI::kModuleName).Constructor<>();
    // This is the component with the video's parts, separate from the module registered just above
    // under a similar name.
    types.Class<SkillVideoPlayer, Behaviour>("SkillVideoPlayer")
        .Constructor<>()
        .Field("bg", &SkillVideoPlayer::bg)
        .Field("videoPlayer", &SkillVideoPlayer::videoPlayer)
        .Field("targetRenderTexture", &SkillVideoPlayer::targetRenderTexture);
    // Registered with a dotted name that differs from the C++ class name; scripts and templates
    // have to use the full text. Ev_JsCont is a static field, so all joysticks share one value.
    types.Class<Joystick, Behaviour>("Modules.Fight.Joystick")
        .Constructor<>()
        .Field("tra_pre", &Joystick::tra_pre)
        .Field("boxCol_js", &Joystick::boxCol_js)
        .StaticField("Ev_JsCont", &Joystick::Ev_JsCont)
        .Method("Axis2Angle", &Joystick::Axis2Angle);
    // The two fields bound here are the ones the createShadow slot sets on each new shadow.
    types.Class<ShadowThing, Behaviour>("ShadowThing")
        .Constructor<>()
        .Field("lifeTime", &ShadowThing::lifeTime)
        .Field("isRecover", &ShadowThing::isRecover);
}

}  // namespace

// The early return inside the buff part ends only that part, so the damage and screen types are
// registered even when fighters are not bound.
void RegisterBattleShowTypes(Types& types) {
    RegisterBuffTypes(types);
    RegisterDamageTypes(types);
    RegisterScreenTypes(types);
}

// Files each event class under its kind in the same factory that the movement, bullet and camera
// events use. A kind must be paired with the class that reads that kind's payload: the avatar
// filter event, for instance, looks up data_DisplayAvatarFilter and ends at its first Update when
// that is missing.
void InstallBattleShowEvents() {
    SkillManager::AddEventClass<AEvent_PlayAnimation>(ActionEventKind::PlayAnimation);
    SkillManager::AddEventClass<AEvent_PlayClickAnimation>(ActionEventKind::PlayClickAnimation);
    // The retired kind stays registered so that a record which still carries it finds a class; its
    // event only warns.
    SkillManager::AddEventClass<AEvent_AnimationSpeed>(ActionEventKind::AnimationSpeed);
    SkillManager::AddEventClass<AEvent_AddEffect>(ActionEventKind::AddEffect);
    SkillManager::AddEventClass<AEvent_PlaySound>(ActionEventKind::PlaySound);
    SkillManager::AddEventClass<AEvent_Shadow>(ActionEventKind::Shadow);
    SkillManager::AddEventClass<AEvent_DisplayAvatarFilter>(ActionEventKind::DisplayAvatarFilter);
    SkillManager::AddEventClass<AEvent_DisplayAvatarLaunch>(ActionEventKind::DisplayAvatarLaunch);
    SkillManager::AddEventClass<AEvent_PlayVideoCG>(ActionEventKind::PlayVideoCG);
    SkillManager::AddEventClass<AEvent_PlayAndPause>(ActionEventKind::PlayAndPause);
    SkillManager::AddEventClass<AEvent_SceneCurtain>(ActionEventKind::SceneCurtain);
    SkillManager::AddEventClass<AEvent_HideHeadImg>(ActionEventKind::HideHeadImg);
    SkillManager::AddEventClass<AEvent_TalkDialog>(ActionEventKind::TalkDialog);
    SkillManager::AddEventClass<AEvent_CreateModel>(ActionEventKind::CreateModel);
}

// The slots let fighters, the battle facade and the scene host call this side without including
// its classes. The functions capture nothing: what they work on comes from their arguments or from
// the one DamageTipsManager.
void InstallBattleShowLinks() {
    // Hands the control back as its base type, which is why the buff slots below cast it to
    // BuffImpactControl again.
    FighterLinks::createBuffControl = [](FightCharacter& owner) -> BaseComControl* {
        return owner.GetCustomControl<BuffImpactControl>();
    };
    FighterLinks::impactForEffect = [](FightCharacter& owner, uint32_t buffId, bool isAdd) {
        // A fighter without a buff control, or with one of another class, is passed over without a
        // message.
        if (auto* control = dynamic_cast<BuffImpactControl*>(owner.buffImpactControl.Get())) {
            control->ImpactForEffect(static_cast<int>(buffId), isAdd);
        }
    };
    FighterLinks::buffsRemovedFromScene = [](FightCharacter& owner) {
        if (auto* control = dynamic_cast<BuffImpactControl*>(owner.buffImpactControl.Get()))
            control->OnRemoveFromScene();
    };
    FighterLinks::createShadow = [](FightCharacter& owner, float lifeTime) {
        // No shadow may come back, and then nothing is set. Otherwise both fields are written each
        // time, so the caller's lifetime replaces whatever value the shadow came with.
        if (ShadowThing* shadow = FightControl::CreateShadow(owner)) {
            shadow->isRecover = false;
            shadow->lifeTime = lifeTime;
        }
    };
    // The hurt type travels as an integer so that the link header does not need HURT_TYPE. The
    // cast below checks no range, so callers must pass one of the enum's values.
    BattleLinks::showHurtNumber = [](bool isSelf, const std::string& text, Vector3 position, int32_t hurtType,
                                     float disX, uint32_t ownerId, int32_t direction) {
        // Uses the manager without asking whether it exists, because a number has to appear even
        // if nothing created the manager earlier.
        DamageTipsManager::ins().ShowHurtNumber(isSelf, text, position, static_cast<HURT_TYPE>(hurtType),
                                                disX, ownerId, direction);
    };
    BattleLinks::setDamageTipShow = [](bool isShow, const List<uint32_t>* filterIdList) {
        // Asks for an existing manager first: with none there are no numbers to show or hide, and
        // creating one for that would be wasted work.
        if (DamageTipsManager::HasInstance())
            DamageTipsManager::ins().SetActiveListShowByFilter(isShow, filterIdList);
    };
    BattleLinks::setDamageTipPause = [](bool isPause, const List<uint32_t>* filterIdList) {
        if (DamageTipsManager::HasInstance())
            DamageTipsManager::ins().SetActiveListPause(isPause, filterIdList);
    };
    // The returned manager is ignored; the call is made so that it exists before the first hit
    // needs it.
    SceneLinks::createDamageTips = [] { DamageTipsManager::ins(); };
    SceneLinks::setDamageTipsPause = [](bool isPause) {
        // Passes no filter, unlike the battle facade's slot above, and leaves that argument to its
        // default.
        if (DamageTipsManager::HasInstance()) DamageTipsManager::ins().SetActiveListPause(isPause);
    };
}

}  // namespace mavo
