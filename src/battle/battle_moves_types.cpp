// The bullets as the scripts see them (their spawn record and the component on each bullet
// object), and the start-up wiring of the movement, bullet and camera events.

#include "battle/battle_moves_types.h"

#include "battle/bezier_move_events.h"
#include "battle/bullet_events.h"
#include "battle/bullet_thing.h"
#include "battle/camera_events.h"
#include "battle/fight_data.h"
#include "battle/motion_events.h"
#include "battle/move_events.h"
#include "battle/share_act_data.h"
#include "battle/skill_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/script/types.h"
#include "platform/tween/tweener.h"

namespace mavo {

// The text names are what scripts use, so a C++ member can be renamed together with its pointer
// here, but changing a string breaks the scripts that use it.
void RegisterBattleMoveTypes(Types& types) {
    // The record has a registered constructor, so scripts can make one themselves and fill it in.
    types.Class<BulletThingInfo>("BulletThingInfo")
        .Constructor<>()
        .Field("heroId", &BulletThingInfo::heroId)
        .Field("id", &BulletThingInfo::id)
        .Field("pos", &BulletThingInfo::pos)
        .Field("fight_heroPos", &BulletThingInfo::fight_heroPos)
        .Field("temp_Id", &BulletThingInfo::temp_Id)
        .Field("angle", &BulletThingInfo::angle)
        .Field("fight_TargetId", &BulletThingInfo::fight_TargetId)
        .Field("fight_tPosition", &BulletThingInfo::fight_tPosition)
        .Field("isLocal", &BulletThingInfo::isLocal)
        .Field("realSkillId", &BulletThingInfo::realSkillId);
    // No constructor is registered here, unlike the record above. The info and helpFightData
    // properties have a getter and no setter: they hand out the pointer the bullet holds, so
    // scripts can reach into those objects but cannot put others in their place through these
    // names.
    types.Class<BulletThing, Behaviour>("BulletThing")
        .Property(
            "info", +[](BulletThing& bullet) { return bullet.info.Get(); })
        .Field("lifeTime", &BulletThing::lifeTime)
        .Field("isRunSkill", &BulletThing::isRunSkill)
        .Field("isPause", &BulletThing::isPause)
        .Property(
            "helpFightData", +[](BulletThing& bullet) { return bullet.helpFightData.Get(); })
        .Static("CreateBulletInfo", &BulletThing::CreateBulletInfo)
        .Method("StopSkill", &BulletThing::StopSkill)
        .Method("SetShow", &BulletThing::SetShow);
}

// Each line pairs one event class with the kind it is filed under in SkillManager. Class and kind
// must be changed together, since the compiler accepts a class paired with another event's kind.
void InstallBattleMoveLinks() {
    SkillManager::AddEventClass<AEvent_MoveToDestination>(ActionEventKind::MoveToDestination);
    SkillManager::AddEventClass<AEvent_MoveToTarget>(ActionEventKind::MoveToTarget);
    SkillManager::AddEventClass<AEvent_MoveBySpeed>(ActionEventKind::MoveBySpeed);
    SkillManager::AddEventClass<AEvent_Jump>(ActionEventKind::Jump);
    SkillManager::AddEventClass<AEvent_AutoGravity>(ActionEventKind::AutoGravity);
    SkillManager::AddEventClass<AEvent_BezierMove>(ActionEventKind::BezierMove);
    SkillManager::AddEventClass<AEvent_BezierMoveByArrow>(ActionEventKind::BezierMoveByArrow);
    SkillManager::AddEventClass<AEvent_FightRoleBack>(ActionEventKind::FightRoleBack);
    SkillManager::AddEventClass<AEvent_AlignLookAt>(ActionEventKind::AlignLookAt);
    // The two bullet kinds are filed here like the rest, but the bullets themselves come from the
    // registry, which the last call of this function prepares.
    SkillManager::AddEventClass<AEvent_ShootBullet>(ActionEventKind::ShootBullet);
    SkillManager::AddEventClass<AEvent_BezierCurveBullet>(ActionEventKind::BezierCurveBullet);
    SkillManager::AddEventClass<AEvent_CameraAnimator>(ActionEventKind::CameraAnimator);
    SkillManager::AddEventClass<AEvent_CameraBack>(ActionEventKind::CameraBack);
    SkillManager::AddEventClass<AEvent_ShakeCamera>(ActionEventKind::ShakeCamera);
    // Lets the registry create bullets. It belongs in the same set-up as the event kinds, so that
    // the shooting events and the bullet factory are installed together.
    InstallBulletLinks();
}

}  // namespace mavo
