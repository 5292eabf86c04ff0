#pragma once
// The named integer constants of the skill configuration: what payload members and
// operations hold. Most groups are carried for content and read by nothing in the host.

namespace mavo {

struct HitSpeacialType {
    static constexpr int None = 0, BeakBack = 1, Buffer = 2;
};
struct UnderAttackMoveDirType {
    static constexpr int Attack = 0, AttackToUnderAttack = 1;
};
struct ComboInputKeyID {
    static constexpr int Attack = 0, Skill_1 = 1, Skill_2 = 2, Skill_3 = 3, Skill_4 = 4, Jump = 5, Collect = 6,
                         Attack2 = 7;
};
struct ComboInputExecuteType {
    static constexpr int UseSkill = 0;
};
struct ComboInputKeyAct {
    static constexpr int KeyDown = 0, keyUp = 1;
};
struct ExecuteActionType {
    static constexpr int GoToNextSection = 0, TriggerEvent = 1;
};
struct Skill_TargetType {
    static constexpr int self = 0, enemy = 1, friend_ = 2;  // "friend" in content
};
struct Skill_MasterType {
    static constexpr int normal = 0, collect = 6;
};
struct CameraAnimatorType {
    static constexpr int changeFollowDistance = 0, reset = 1;
};
struct TargetMode_ShootBullet {
    static constexpr int skillTarget = 0, randomTarget = 1, None = 2;
};
struct Skill_PreHandlerType {
    static constexpr int None = 0, SelectTargetBack = 1, SelectByForward = 2, SelectByForwardNoBlock = 3;
};
struct BezierMove_TweenType {
    static constexpr int Linear = 0, Ease_InQuad = 1, Ease_InCubic = 2;
};
struct Bullet_PosType {
    static constexpr int None = 0, WalkArea = 1, OnGround = 2, Air = 3;
};

}  // namespace mavo
