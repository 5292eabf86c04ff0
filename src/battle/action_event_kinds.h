/*
 * Resolves the integer type id of an action event to a fixed row holding its class name and
 * payload member. The enum supplies the ids, the table keeps one row per id in the same order, and
 * the lookup picks a row by position alone, never comparing the row's own `kind`. All of it is
 * compile-time data, so there is no set-up order and nothing to free. A change to the enum
 * therefore has to be matched in the table.
 */
#pragma once
// The 31 kinds of action event: type id, class name and the payload member of
// `PBSkillEventData` each reads. Each family of kinds installs its classes into the event
// factory from its own files (`SkillManager::AddEventClass`); the hit kinds install
// themselves when the factory is made.

#include <array>
#include <string_view>

namespace mavo {

// The ids run from 1 to 31 without a gap, and the positional lookup depends on that. No kind has
// the value 0, so a type id of 0 finds nothing. A new kind continues at 32; a skipped number would
// put every later row out of step with its id.
enum class ActionEventKind : int {
    PlayAnimation = 1,
    AddEffect = 2,
    MoveToDestination = 3,
    ShootBullet = 4,
    ShakeCamera = 5,
    Shadow = 6,
    Jump = 7,
    PlaySound = 8,
    MoveBySpeed = 9,
    AnimationSpeed = 10,
    AutoGravity = 11,
    MoveToTarget = 12,
    BezierMove = 13,
    DisplayAvatarFilter = 14,
    CameraAnimator = 15,
    BezierMoveByArrow = 16,
    TimeOutHit = 17,
    TimeOutSplitHit = 18,
    PlayVideoCG = 19,
    PlayAndPause = 20,
    SceneCurtain = 21,
    HitEffect = 22,
    CameraBack = 23,
    TalkDialog = 24,
    FightRoleBack = 25,
    CreateModel = 26,
    AlignLookAt = 27,
    DisplayAvatarLaunch = 28,
    BezierCurveBullet = 29,
    HideHeadImg = 30,
    PlayClickAnimation = 31,
};

// The views own no text; the table's rows point at string literals, which live as long as the
// program. The payload member is stored rather than built from the class name because the two can
// differ: `AEvent_TimeOutSplitHit` goes with `data_TimeSplitOutHit`.
struct ActionEventKindInfo {
    ActionEventKind kind;
    std::string_view className;      // "AEvent_Jump"
    std::string_view payloadMember;  // "data_Jump"
};

// Row order is part of the contract: the row for id n sits at index n - 1. The size is written by
// hand, so an extra row fails to compile until it is raised, while a size larger than the rows
// leaves blank entries with kind 0 and empty names.
inline constexpr std::array<ActionEventKindInfo, 31> kActionEventKinds{{
    {ActionEventKind::PlayAnimation, "AEvent_PlayAnimation", "data_PlayAnimation"},
    {ActionEventKind::AddEffect, "AEvent_AddEffect", "data_AddEffect"},
    {ActionEventKind::MoveToDestination, "AEvent_MoveToDestination", "data_MoveToDestination"},
    {ActionEventKind::ShootBullet, "AEvent_ShootBullet", "data_ShootBullet"},
    {ActionEventKind::ShakeCamera, "AEvent_ShakeCamera", "data_ShakeCamera"},
    {ActionEventKind::Shadow, "AEvent_Shadow", "data_Shadow"},
    {ActionEventKind::Jump, "AEvent_Jump", "data_Jump"},
    {ActionEventKind::PlaySound, "AEvent_PlaySound", "data_PlaySound"},
    {ActionEventKind::MoveBySpeed, "AEvent_MoveBySpeed", "data_MoveBySpeed"},
    {ActionEventKind::AnimationSpeed, "AEvent_AnimationSpeed", "data_AnimationSpeed"},
    {ActionEventKind::AutoGravity, "AEvent_AutoGravity", "data_AutoGravity"},
    {ActionEventKind::MoveToTarget, "AEvent_MoveToTarget", "data_MoveToTarget"},
    {ActionEventKind::BezierMove, "AEvent_BezierMove", "data_BezierMove"},
    {ActionEventKind::DisplayAvatarFilter, "AEvent_DisplayAvatarFilter", "data_DisplayAvatarFilter"},
    {ActionEventKind::CameraAnimator, "AEvent_CameraAnimator", "data_CameraAnimator"},
    {ActionEventKind::BezierMoveByArrow, "AEvent_BezierMoveByArrow", "data_BezierMoveByArrow"},
    {ActionEventKind::TimeOutHit, "AEvent_TimeOutHit", "data_TimeOutHit"},
    {ActionEventKind::TimeOutSplitHit, "AEvent_TimeOutSplitHit", "data_TimeSplitOutHit"},
    {ActionEventKind::PlayVideoCG, "AEvent_PlayVideoCG", "data_PlayVideoCG"},
    {ActionEventKind::PlayAndPause, "AEvent_PlayAndPause", "data_PlayAndPause"},
    {ActionEventKind::SceneCurtain, "AEvent_SceneCurtain", "data_SceneCurtain"},
    {ActionEventKind::HitEffect, "AEvent_HitEffect", "data_HitEffect"},
    {ActionEventKind::CameraBack, "AEvent_CameraBack", "data_CameraBack"},
    {ActionEventKind::TalkDialog, "AEvent_TalkDialog", "data_TalkDialog"},
    {ActionEventKind::FightRoleBack, "AEvent_FightRoleBack", "data_FightRoleBack"},
    {ActionEventKind::CreateModel, "AEvent_CreateModel", "data_CreateModel"},
    {ActionEventKind::AlignLookAt, "AEvent_AlignLookAt", "data_AlignLookAt"},
    {ActionEventKind::DisplayAvatarLaunch, "AEvent_DisplayAvatarLaunch", "data_DisplayAvatarLaunch"},
    {ActionEventKind::BezierCurveBullet, "AEvent_BezierCurveBullet", "data_BezierCurveBullet"},
    {ActionEventKind::HideHeadImg, "AEvent_HideHeadImg", "data_HideHeadImg"},
    {ActionEventKind::PlayClickAnimation, "AEvent_PlayClickAnimation", "data_PlayClickAnimation"},
}};

/// The kind's entry, or null for a type id that names no kind.
constexpr const ActionEventKindInfo* FindActionEventKind(int type) {
    // The range is checked before the cast, since 0 - 1 turned into `size_t` would be a huge
    // index. Type 7 gives index 6, the Jump row; 31 gives index 30, the last; 0, 32 and negatives
    // give null.
    return type >= 1 && type <= static_cast<int>(kActionEventKinds.size())
               ? &kActionEventKinds[static_cast<size_t>(type - 1)]
               : nullptr;
}

}  // namespace mavo
