#pragma once
// `SkillControlUI`: the skill preview panel of the skill editor scene. It places line-ups of
// fighters through the editor scene logic, fills one cast description per click from the
// script-held "skill" and "buff" tables and hands it to the own fighter (always id 10000),
// and on each presented hit shows the skill's buff effects and a configurable hurt tip.
// `SkillActionControlUI` adds buttons that play lists of animations on the own fighter.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/behaviour_mediator.h"
#include "platform/runtime/maths.h"
#include "scene/base_scene_logic.h"

namespace mavo {

class DummyCharacter;
class FightData;
class SceneObject;
class Transform;

class SkillControlUI : public BehaviourMediator {
public:
    static constexpr uint32_t kOwnFighterId = 10000;
    static constexpr const char* kMediatorName = "SkillControlUI_Mediator";

    using RoleInfo = mavo::RoleInfo;
    using RolesInfo = mavo::RolesInfo;

    std::vector<RolesInfo> armyInfoList;
    std::array<Handle<SceneObject>, 5> btnsArmy;
    Handle<SceneObject> btnSkillType;
    Handle<SceneObject> btnSpeed;
    Handle<SceneObject> btnSkill1, btnSkill2, btnSkill3, btnSkill4, btnSkill5;
    std::vector<int32_t> skillIds;
    bool isTargetIdList = false;
    std::vector<uint32_t> targetIdList{10001, 10002, 10003};
    Handle<Transform> targetPosition;
    bool isShowNormalHit = false;
    int32_t normalHurtHp = 0;
    int32_t normalHurtType = 0;
    std::string specialTipWorld;
    int32_t specialHurtType = 0;
    bool spEasy = false;
    Ref<FightData> fightData;
    int32_t curArmyIndex = 0;

    SkillControlUI();

    const std::vector<RolesInfo>& ArmyInfoList() const { return armyInfoList; }
    int32_t CurArmyIndex() const { return curArmyIndex; }

    void OnCreate() override;
    void OnStart() override;
    std::string MediatorName() const override { return kMediatorName; }
    std::optional<std::vector<std::string>> GetListNotificationInterests() override;
    void HandleNotification(const mvc::Notification& notification) override;

    virtual void ShowAllBtn(bool show);
    virtual void PlaySkill(int32_t skillId);

    void OnBtnClick1(SceneObject*) { OnBtnClick(1); }
    void OnBtnClick2(SceneObject*) { OnBtnClick(2); }
    void OnBtnClick3(SceneObject*) { OnBtnClick(3); }
    void OnBtnClick4(SceneObject*) { OnBtnClick(4); }
    void OnBtnClick5(SceneObject*) { OnBtnClick(5); }
    void OnBtnSkillType(SceneObject* button);
    void OnBtnSpeed(SceneObject* button);
    void OnBtnArmyClick(SceneObject* button);

    void UpdateSpeed();
    void CameraControl();
    void ShowSpecialHit();
    void ShowBuff();
    /// The first entry of a table's array value that is a positive whole number; else 0.
    static int32_t GetBuffId(const std::string& tableName, int32_t skillId, const std::string& keyName);
    void AddBuff(int32_t buffId, uint32_t fighterId);

    /// The own fighter when it is a dummy character of the current map.
    static DummyCharacter* OwnFighter();

protected:
    /// Finds the named buttons under the panel and binds their clicks.
    void BindButtons();
    SceneObject* FindChild(const std::string& name) const;

private:
    void OnBtnClick(size_t k);
    /// An entry of an array value: the second when `spEasy` and there are two or more.
    Value ChosenEntry(const Value& arrayValue) const;
};

class SkillActionControlUI : public SkillControlUI {
public:
    struct ActionStruct {
        std::vector<std::string> list;
    };

    Handle<SceneObject> btnAction1, btnAction2, btnAction3;
    std::vector<Handle<SceneObject>> btnActionList;
    int32_t step = 0;
    std::vector<ActionStruct> actionList;

    void OnStart() override;
    void ShowAllBtn(bool show) override;
    void PlaySkill(int32_t skillId) override;

    void OnClickBtnAction1(SceneObject*) { OnClickBtnAction(0); }
    void OnClickBtnAction2(SceneObject*) { OnClickBtnAction(1); }
    void OnClickBtnAction3(SceneObject*) { OnClickBtnAction(2); }
    void OnClickBtnAction(int index);
    void PlayActionList(int index);
    void PlayAction(const std::vector<std::string>& list) { PlayAnimation(list); }
    void PlayAnimation(const std::vector<std::string>& list);
    void PlayRun(const std::vector<std::string>& list);
    /// Shows or hides "btnNode", the buttons hidden while something plays.
    void SetButtonState(bool state);
    void StartRecorder() {}
    void StopRecorder() {}

private:
    /// The shown line-up's own fighter, or null (logged) when there is none.
    DummyCharacter* ShownOwnFighter();
    void PlayStep(std::vector<std::string> list);
};

}  // namespace mavo
