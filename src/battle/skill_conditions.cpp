/*
 * Evaluates conditions against a timeline's blackboard, alone or as a group.
 * `ConditionGroup::FillData` picks a class by the record's `type` and lets it read its own
 * parameters, and `IsOk` then asks the conditions in list order. `Condition_CycleTime` changes its
 * clock when asked, so how often and in what order conditions are asked affects later results.
 */
#include "battle/skill_conditions.h"

#include "battle/battle_tools.h"
#include "battle/share_act_data.h"
#include "character/fight_character.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/records/record.h"

namespace mavo {

bool BaseCondition::IsOK(const ShareActData&, float) { return true; }

void BaseCondition::FillData(const Record&) {}

bool Condition_OnGround::IsOK(const ShareActData& shareData, float) {
    // A velocity of 0 or upwards is not on the ground, even when the hero stands at ground height.
    if (!(shareData.speedVec.y < 0)) return false;
    FightCharacter* hero = shareData.heroCharacter();
    if (!hero) return false;
    Vector3 at = hero->transform().position();
    if (at.y - BattleTools::GetGroundHeight(at.x, at.z) <= BattleTools::onGroundHeight) return true;
    // The controller is asked second, for a hero who stands on something above the ground height.
    CharacterController* controller = hero->characterController();
    return controller && controller->isGrounded();
}

bool Condition_Drop::IsOK(const ShareActData& shareData, float) { return shareData.speedVec.y < 0; }

void Condition_CycleTime::FillData(const Record& data) {
    tInterval = static_cast<float>(data.GetNumber("param1"));
    totalTime = 0;
}

bool Condition_CycleTime::IsOK(const ShareActData&, float deltaTime) {
    totalTime -= deltaTime;
    if (totalTime > 0) return false;
    // Adding the interval, instead of setting it, keeps the overshoot so the rhythm does not
    // drift. With an interval of 1 and steps of 0.4, the first check holds at -0.4 and leaves 0.6;
    // the next gives 0.2, and the third holds at -0.2 and leaves 0.8.
    totalTime += tInterval;
    return true;
}

void ConditionGroup::FillData(const Record& group) {
    conditionList.clear();
    conditionCombType = static_cast<int>(group.GetInt("conditionCombType"));
    const RecordList& list = group.GetList("conditionList");
    for (int i = 0; i < list.Count(); ++i) {
        const Record& data = list.At(i);
        Ref<BaseCondition> condition;
        switch (data.GetInt("type")) {
            case 0: condition = Make<Condition_OnGround>(); break;
            case 1: condition = Make<Condition_Drop>(); break;
            case 2: condition = Make<Condition_CycleTime>(); break;
            // An unknown type is skipped: the `continue` belongs to the loop, so no null condition
            // enters the list.
            default: continue;
        }
        condition->FillData(data);
        conditionList.push_back(condition);
    }
}

bool ConditionGroup::IsOk(const ShareActData& shareData, float deltaTime) {
    for (const Ref<BaseCondition>& condition : conditionList) {
        bool ok = condition->IsOK(shareData, deltaTime);
        // The first failure ends the round, so a `Condition_CycleTime` further down does not count
        // this step's time. An empty list holds.
        if (conditionCombType == 0 && !ok) return false;
        if (conditionCombType == 1 && ok) break;
    }
    return true;
}

}  // namespace mavo
