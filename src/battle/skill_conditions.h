#pragma once
// Conditions over a timeline's blackboard, built from the configuration's `PCondition` and
// `PGroupCondition` records. The host keeps them for content that names them; no record
// of the shipped table holds one, so nothing creates or asks them.

#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

class Record;
class ShareActData;

class BaseCondition : public Object {
public:
    virtual bool IsOK(const ShareActData& shareData, float deltaTime);
    virtual void FillData(const Record& data);
};

/// Falling, and on the ground or reported grounded by the controller.
class Condition_OnGround final : public BaseCondition {
public:
    bool IsOK(const ShareActData& shareData, float deltaTime) override;
};

/// Falling.
class Condition_Drop final : public BaseCondition {
public:
    bool IsOK(const ShareActData& shareData, float deltaTime) override;
};

/// Holds at its first check and then once every `tInterval` seconds.
class Condition_CycleTime final : public BaseCondition {
public:
    float tInterval = 0;
    float totalTime = 0;
    bool IsOK(const ShareActData& shareData, float deltaTime) override;
    void FillData(const Record& data) override;
};

class ConditionGroup final : public Object {
public:
    std::vector<Ref<BaseCondition>> conditionList;
    int conditionCombType = 0;

    void FillData(const Record& group);
    /// Combination 0: every condition must hold. Otherwise each is asked (1 stops at the
    /// first that holds) and the group holds.
    bool IsOk(const ShareActData& shareData, float deltaTime);
};

}  // namespace mavo
