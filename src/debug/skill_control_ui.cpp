/*
 * Previews skills and animations on placed fighters. A line-up button puts the fighters in the
 * scene; a skill button fills the shared `fightData` and hands it to the own fighter. The same
 * object is read again when the hit notice arrives, so the buffs and the tip come from the cast
 * last prepared. Start-up is a timed chain: bind and hide the buttons, place the first line-up,
 * start the camera, show the buttons. The action panel joins in through the virtual `ShowAllBtn`
 * and `PlaySkill`, and plays its animation lists by letting each finished step start the next.
 */
#include "debug/skill_control_ui.h"

#include <charconv>

#include "battle/action_time_line.h"
#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/game_scene_mgr.h"
#include "battle/hit_script.h"
#include "battle/skill_control.h"
#include "character/fighter_kinds.h"
#include "character/move_control.h"
#include "character/things_container.h"
#include "core/game_vars.h"
#include "core/notice_const.h"
#include "core/tick_utils.h"
#include "effects/effect_manager.h"
#include "lua_host/lua_config_help.h"
#include "lua_host/lua_tools.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/mvc/notification.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/script/lua_ref.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "render/camera_rotate.h"
#include "scene/main_city_module.h"

namespace mavo {
namespace {

constexpr const char* kHitNotice = "FIGHT_HIT_EFFECT_DELAY_DO_TO_LUA";
constexpr const char* kSpriteHard = "zi_bt_icon_dazhaojian_1";
constexpr const char* kSpriteEasy = "zi_bt_icon_dazhaofan_1";
constexpr float kFirstLineupDelay = 3;
constexpr float kButtonsAfterCamera = 2;
constexpr float kStepPause = 0.1f;
constexpr float kRunLength = 15;

/// The entries of a Lua array value; empty for a missing or non-table value.
std::vector<Value> ArrayOf(const Value& value) {
    auto* lua = value.As<LuaValueObject>();
    if (!lua) return {};
    LuaTableRef table;
    // Assigns only the `LuaRef` base of the table reference, so the value's existing reference is
    // viewed as a table.
    static_cast<LuaRef&>(table) = lua->ref;
    return LuaArrayValues(table);
}

// The step may run after the panel has been destroyed, so callers that need the panel capture a
// `Handle` and test it. Without the timer service the step runs before this call returns, so a
// caller must have its state ready beforehand.
void Delay(float seconds, std::function<void()> then) {
    if (TickUtils* tick = GameVars::tickUtils.Get()) {
        tick->SetTimeOut(seconds, [then = std::move(then)](const Value&) { then(); });
    } else {
        Log::Warning("SkillControlUI: no timer service; running a delayed step at once");
        then();
    }
}

void Show(const Handle<SceneObject>& object, bool show) {
    if (SceneObject* o = object.Get()) o->SetActive(show);
}

/// The speed label's text for a fight speed; empty for a speed outside the cycle.
const char* SpeedCaption(float speed) {
    // Exact comparison works here because 0.5, 1, 1.25 and 1.5 all have exact binary float values.
    if (speed == 1.0f) return "速度1";
    if (speed == 1.25f) return "速度1.25";
    if (speed == 1.5f) return "速度1.5";
    if (speed == 0.5f) return "速度0.5";
    return "";
}

}  // namespace

// One description object serves all casts of the panel; `PlaySkill` clears and refills it.
SkillControlUI::SkillControlUI() : fightData(Make<FightData>()) {}

void SkillControlUI::OnCreate() {
    RegisterMediator();
}

std::optional<std::vector<std::string>> SkillControlUI::GetListNotificationInterests() {
    return std::vector<std::string>{kHitNotice};
}

SceneObject* SkillControlUI::FindChild(const std::string& name) const {
    // The scene-wide lookup wins, so an object of the same name outside the panel is taken before
    // one below it. The result is null when neither search finds the name, and the binding code
    // then leaves that button out.
    if (SceneObject* found = SceneObject::Find(name)) return found;
    for (Transform* t : sceneObject().GetComponentsInChildren<Transform>(true)) {
        if (t->sceneObject().name() == name) return &t->sceneObject();
    }
    return nullptr;
}

void SkillControlUI::BindButtons() {
    if (SceneObject* target = FindChild("TargetPosition")) targetPosition = &target->transform();
    // The two arrays are paired by index: entry 0 ties "btnSkill1" to `OnBtnClick1`, and so on.
    // Reordering one without the other would make buttons play the wrong skill.
    Handle<SceneObject>* skills[] = {&btnSkill1, &btnSkill2, &btnSkill3, &btnSkill4, &btnSkill5};
    void (SkillControlUI::*clicks[])(SceneObject*) = {
        &SkillControlUI::OnBtnClick1, &SkillControlUI::OnBtnClick2, &SkillControlUI::OnBtnClick3,
        &SkillControlUI::OnBtnClick4, &SkillControlUI::OnBtnClick5};
    for (size_t k = 0; k < 5; ++k) {
        *skills[k] = FindChild("btnSkill" + std::to_string(k + 1));
        if (SceneObject* b = skills[k]->Get()) UIEventListener::Get(*b).onClick.Add(this, clicks[k]);
    }
    btnSkillType = FindChild("btnSkillType");
    if (SceneObject* b = btnSkillType.Get())
        UIEventListener::Get(*b).onClick.Add(this, &SkillControlUI::OnBtnSkillType);
    btnSpeed = FindChild("btnSpeed");
    if (SceneObject* b = btnSpeed.Get())
        UIEventListener::Get(*b).onClick.Add(this, &SkillControlUI::OnBtnSpeed);
}

void SkillControlUI::OnStart() {
    BindButtons();
    // Runs the toggle once without a click, so that `spEasy` and the sprite agree from the start.
    // The sprite is therefore swapped once before the user sees the panel.
    OnBtnSkillType(btnSkillType.Get());
    for (size_t k = 0; k < btnsArmy.size(); ++k) {
        btnsArmy[k] = FindChild("btnArmy" + std::to_string(k + 1));
        if (SceneObject* b = btnsArmy[k].Get())
            UIEventListener::Get(*b).onClick.Add(this, &SkillControlUI::OnBtnArmyClick);
    }
    // The buttons stay hidden until the first line-up and the camera have had their time: 3
    // seconds here and 2 more in `CameraControl`, so about 5 in all.
    ShowAllBtn(false);
    Handle<SkillControlUI> self(this);
    Delay(kFirstLineupDelay, [self] {
        if (SkillControlUI* panel = self.Get()) {
            // Goes through the same handler as a real click, so the name "btnArmy1" selects the
            // line-up and sets `curArmyIndex`.
            panel->OnBtnArmyClick(panel->btnsArmy[0].Get());
            panel->CameraControl();
        }
    });
}

void SkillControlUI::CameraControl() {
    SceneObject* root = SceneObject::Find("SceneRoot");
    Animator* animator = root ? root->GetComponent<Animator>() : nullptr;
    const auto& names = CameraRotate::cameraFightAnimName();
    if (animator && !names.empty()) animator->Play(names.front());
    // A scene without a camera animation still gets its buttons.
    Handle<SkillControlUI> self(this);
    Delay(kButtonsAfterCamera, [self] {
        if (SkillControlUI* panel = self.Get()) {
            panel->ShowAllBtn(true);
            // Turned on together with the buttons, once the pause for the opening camera animation
            // is over.
            GameSceneMgr::SetCheckCameraRotate(true);
        }
    });
}

// Virtual, and called from the base start-up code, so a derived panel's own buttons are hidden and
// shown at the same moments.
void SkillControlUI::ShowAllBtn(bool show) {
    for (const auto* b :
         {&btnSkill1, &btnSkill2, &btnSkill3, &btnSkill4, &btnSkill5, &btnSkillType, &btnSpeed})
        Show(*b, show);
    for (const auto& b : btnsArmy) Show(b, show);
}

void SkillControlUI::OnBtnSkillType(SceneObject* button) {
    UISprite* sprite = button ? button->GetComponentInChildren<UISprite>(true) : nullptr;
    // The sprite's name is the stored state of the toggle. If it is `kSpriteHard`, it changes to
    // `kSpriteEasy` and `spEasy` becomes false; any other name changes to `kSpriteHard` and makes
    // it true. Without a sprite, `spEasy` is true after each call.
    bool hard = sprite && sprite->spriteName() == kSpriteHard;
    if (sprite) sprite->SetSpriteName(hard ? kSpriteEasy : kSpriteHard);
    spEasy = !hard;
}

void SkillControlUI::OnBtnSpeed(SceneObject*) {
    UpdateSpeed();
}

void SkillControlUI::UpdateSpeed() {
    float speed = GameSceneMgr::fightSpeed;
    // The cycle is 0.5, 1, 1.25, 1.5 and back to 0.5. A speed outside it maps to itself, so the
    // function returns without touching the speed or the label.
    float next = speed == 0.5f    ? 1.0f
                 : speed == 1.0f  ? 1.25f
                 : speed == 1.25f ? 1.5f
                 : speed == 1.5f  ? 0.5f
                                  : speed;
    if (next == speed) return;
    GameSceneMgr::fightSpeed = next;
    SceneObject* button = btnSpeed.Get();
    // The caption is expected on the button's first child. The new speed is already stored by now,
    // so a missing label costs only the text.
    if (!button || button->transform().childCount() == 0) return;
    if (auto* label = button->transform().GetChild(0).sceneObject().GetComponent<UILabel>())
        label->SetText(SpeedCaption(next));
}

void SkillControlUI::OnBtnArmyClick(SceneObject* button) {
    int index = 0;
    std::string name = button ? button->name() : std::string();
    // Skips the seven letters of "btnArmy". "btnArmy3" yields "3", which picks `armyInfoList[2]`;
    // a null button or a name of seven letters or fewer leaves no digits and is refused.
    const char* digits = name.size() > 7 ? name.data() + 7 : nullptr;
    auto parsed =
        digits ? std::from_chars(digits, name.data() + name.size(), index) : std::from_chars_result{};
    // The parse must end exactly at the end of the name, so "btnArmy3x" is refused rather than
    // taken as 3.
    if (!digits || parsed.ec != std::errc() || parsed.ptr != name.data() + name.size()) {
        Log::Error("截取下标报错");
        return;
    }
    if (index < 1 || index > static_cast<int>(armyInfoList.size())) {
        Log::Error("数组越界");
        return;
    }
    auto* logic = MainCityModule::instance
                      ? dynamic_cast<EditorSceneLogic*>(MainCityModule::instance->sceneLogic.Get())
                      : nullptr;
    if (!logic) {
        Log::Error("SkillControlUI: the scene has no editor scene logic");
        return;
    }
    // Stored only after the checks have passed, so a refused click keeps the line-up chosen
    // before. The value counts from 1, and 0 means that none has been chosen yet.
    curArmyIndex = index;
    logic->ShowSceneRole(armyInfoList[size_t(index - 1)]);
}

void SkillControlUI::OnBtnClick(size_t k) {
    // `k` counts from 1. With two ids configured, buttons 1 and 2 play and buttons 3 to 5 do
    // nothing.
    if (skillIds.size() >= k) PlaySkill(skillIds[k - 1]);
}

DummyCharacter* SkillControlUI::OwnFighter() {
    return dynamic_cast<DummyCharacter*>(FightControl::GetFightRole(kOwnFighterId));
}

Value SkillControlUI::ChosenEntry(const Value& arrayValue) const {
    std::vector<Value> entries = ArrayOf(arrayValue);
    if (entries.empty()) return {};
    // A single entry is used whatever the mode; an empty array gives a null value, which the
    // callers treat as 0.
    return spEasy && entries.size() >= 2 ? entries[1] : entries[0];
}

void SkillControlUI::PlaySkill(int32_t skillId) {
    DummyCharacter* launcher = OwnFighter();
    if (!launcher) {
        Log::Error("当前阵容没有己方角色=>阵容:" + std::to_string(curArmyIndex));
        return;
    }
    FightData& cast = *fightData;
    // Clearing first keeps targets and hits of the previous cast out of this one.
    cast.Clear();
    cast.skillId = skillId;
    // The id list is used when asked for, and also when the scene offers no target object.
    // Otherwise the cast aims at a bare position.
    if (!targetPosition || isTargetIdList) {
        // The panel aims at the id list; without ids there is nothing to aim at.
        if (targetIdList.empty()) {
            Log::Error("SkillControlUI: the target id list is empty");
            return;
        }
        for (uint32_t id : targetIdList) cast.AddTarget(id, false);
        // The first id is the main target: its position becomes the aim, and the foe buff and the
        // hurt tip use it later. The other ids are only in the target list.
        cast.targetId = targetIdList.front();
        if (FightCharacter* target = FightControl::GetFightRole(cast.targetId)) {
            cast.tPosition = target->transform().position();
        } else {
            Log::Error("当前阵容没有敌方角色=>>阵容:" + std::to_string(curArmyIndex));
        }
    } else {
        // Id 0 stands for no fighter; `AddBuff` skips it, so a cast at a bare position shows no
        // foe buff.
        cast.targetId = 0;
        cast.tPosition = targetPosition->position();
    }
    cast.launchId = kOwnFighterId;
    cast.sPosition = launcher->transform().position();
    cast.mPosition = cast.tPosition;
    cast.lookEuler = launcher->transform().eulerAngles();
    // The current speed goes into the cast and onto the fighter's animation, so a speed change
    // takes effect here with the next cast.
    cast.actOutSpeed = GameSceneMgr::fightSpeed;
    launcher->SetAnimationSpeed(GameSceneMgr::fightSpeed);

    Value playIds = LuaConfigHelp::GetDBTableSingleConfigValue("skill", skillId, "play_id_own");
    if (playIds.IsNull()) {
        Log::Error("当前技能找不到，技能typeId:" + std::to_string(skillId));
        return;
    }
    Value playId = ChosenEntry(playIds);
    // A missing entry becomes 0 and is caught by the check below, together with ids that are zero
    // or negative.
    cast.playID = playId.IsNull() ? 0 : static_cast<int32_t>(playId.ToDouble());
    Log::Info(text::Format("FightData.playID : {0}", cast.playID));
    if (cast.playID <= 0) {
        Log::Error("当前技能playID为0，技能typeId：" + std::to_string(skillId));
        return;
    }
    // In this mode the hits travel inside the cast, one for each listed id, and
    // `HandleNotification` ignores the hit notice. In the other mode the cast carries none, and
    // the notice brings up the buffs and the special tip.
    if (isShowNormalHit) {
        for (uint32_t id : targetIdList) cast.AddHitInfoList(id, normalHurtHp, normalHurtType, 1, false);
        cast.showHitEffect = true;
    }
    Value pauseTimes = LuaConfigHelp::GetDBTableSingleConfigValue("skill", skillId, "pause_time");
    if (pauseTimes.IsNull()) {
        Log::Error("当前技能找不到pause_time，技能typeId:" + std::to_string(skillId));
        return;
    }
    Value pause = ChosenEntry(pauseTimes);
    // The table's time is for speed 1, so it shrinks as the fight runs faster: a pause of 3 locks
    // the camera for 2 seconds at speed 1.5 and for 6 at speed 0.5.
    float lock = (pause.IsNull() ? 0.0f : pause.ToFloat()) / GameSceneMgr::fightSpeed;
    if (lock > 0) {
        GameSceneMgr::CanRotateCamera(false);
        // Captures nothing from the panel, so the camera is released even if the panel is
        // destroyed during the lock.
        Delay(lock, [] { GameSceneMgr::CanRotateCamera(true); });
    }
    launcher->UseSkill(cast);
}

void SkillControlUI::HandleNotification(const mvc::Notification& notification) {
    if (notification.Name() != kHitNotice || isShowNormalHit) return;
    // Both calls read `fightData` as `PlaySkill` left it, and the buffs come first because they
    // need no change to it.
    ShowBuff();
    ShowSpecialHit();
}

int32_t SkillControlUI::GetBuffId(const std::string& tableName, int32_t skillId, const std::string& keyName) {
    for (const Value& entry :
         ArrayOf(LuaConfigHelp::GetDBTableSingleConfigValue(tableName, skillId, keyName))) {
        if (!entry.IsNumber()) continue;
        double id = entry.ToDouble();
        // Comparing with the truncated value drops fractions: of the entries 0, 2.5 and 7, the
        // result is 7.
        if (id > 0 && id == static_cast<double>(static_cast<int32_t>(id))) return static_cast<int32_t>(id);
    }
    return 0;
}

void SkillControlUI::ShowBuff() {
    if (int32_t own = GetBuffId("skill", fightData->skillId, "to_owner_buff"); own > 0)
        AddBuff(own, fightData->launchId);
    if (int32_t foe = GetBuffId("skill", fightData->skillId, "to_foe_buff"); foe > 0)
        AddBuff(foe, fightData->targetId);
}

void SkillControlUI::AddBuff(int32_t buffId, uint32_t fighterId) {
    // The buff's own row is read by the same rule, so only its first valid effect is shown.
    int32_t effectId = GetBuffId("buff", buffId, "add_effect_ids");
    if (fighterId == 0 || effectId <= 0) return;
    FightCharacter* fighter = FightControl::GetFightRole(fighterId);
    if (!fighter) {
        Log::Warning("SkillControlUI: no fighter " + std::to_string(fighterId) + " for buff " +
                     std::to_string(buffId));
        return;
    }
    EffectManager::ins().CreateEffectCommon(
        effectId, static_cast<IBaseThing*>(static_cast<BaseCharacter*>(fighter)), true, fighterId);
}

void SkillControlUI::ShowSpecialHit() {
    FightData& cast = *fightData;
    cast.showHitEffect = false;
    // The tip shows over the launcher's head: let the main target stand in for it.
    const uint32_t launcher = cast.launchId;
    // With launcher 10000 and main target 10001, `FillData` sees 10001 as the launcher, and the
    // tip appears over the target.
    cast.launchId = cast.targetId;
    Ref<HitPacketData> packet = Make<HitPacketData>();
    packet->FillData(cast);
    // Put back at once, because a later hit notice of the same cast reads `launchId` again for the
    // owner's buff and for this swap.
    cast.launchId = launcher;
    // Set after `FillData`, so that the panel's configured type and words are the ones shown.
    packet->hurtType = specialHurtType;
    packet->tipWords = specialTipWorld;
    HitScript::ShowHitHurtTips(*packet);
}

// ---- the action panel ----

void SkillActionControlUI::OnStart() {
    Handle<SceneObject>* actions[] = {&btnAction1, &btnAction2, &btnAction3};
    void (SkillActionControlUI::*clicks[])(SceneObject*) = {&SkillActionControlUI::OnClickBtnAction1,
                                                            &SkillActionControlUI::OnClickBtnAction2,
                                                            &SkillActionControlUI::OnClickBtnAction3};
    for (size_t k = 0; k < 3; ++k) {
        *actions[k] = FindChild("btnAction" + std::to_string(k + 1));
        if (SceneObject* b = actions[k]->Get()) UIEventListener::Get(*b).onClick.Add(this, clicks[k]);
    }
    // The base start-up comes last because it calls the virtual `ShowAllBtn(false)`. The action
    // buttons must be found by then, or they would stay visible while the others are hidden.
    SkillControlUI::OnStart();
}

void SkillActionControlUI::ShowAllBtn(bool show) {
    SkillControlUI::ShowAllBtn(show);
    for (const auto* b : {&btnAction1, &btnAction2, &btnAction3}) Show(*b, show);
}

void SkillActionControlUI::SetButtonState(bool state) {
    if (Transform* node = transform().Find("btnNode")) node->sceneObject().SetActive(state);
}

void SkillActionControlUI::PlaySkill(int32_t skillId) {
    SetButtonState(false);
    SkillControlUI::PlaySkill(skillId);
    DummyCharacter* own = OwnFighter();
    auto* player = own ? dynamic_cast<SkillControl*>(own->skillControl.Get()) : nullptr;
    if (!player || !player->skTimeLine) return;
    Handle<SkillActionControlUI> self(this);
    // Set after the base call has handed the cast to the fighter; the finish of the skill is what
    // brings the buttons back. The handle covers a panel destroyed while the skill still plays.
    player->skTimeLine->fnSkillFinish = Callback<void()>([self] {
        if (SkillActionControlUI* panel = self.Get()) panel->SetButtonState(true);
    });
}

void SkillActionControlUI::OnClickBtnAction(int index) {
    // `step` is a member shared by the whole chain of callbacks, so a new list has to start it
    // from 0 again.
    step = 0;
    SetButtonState(false);
    PlayActionList(index);
}

void SkillActionControlUI::PlayActionList(int index) {
    if (actionList.empty()) return;
    if (index < 0 || index >= static_cast<int>(actionList.size())) {
        Log::Error("SkillActionControlUI: no action list " + std::to_string(index));
        SetButtonState(true);
        return;
    }
    PlayAnimation(actionList[size_t(index)].list);
}

DummyCharacter* SkillActionControlUI::ShownOwnFighter() {
    // `curArmyIndex` counts from 1, so 0, the value before any line-up was placed, is refused as
    // well. After a non-null result, callers may index `armyInfoList` with `curArmyIndex - 1`
    // without checking again.
    if (curArmyIndex < 1 || curArmyIndex > static_cast<int>(armyInfoList.size())) {
        Log::Error("数组越界");
        return nullptr;
    }
    ThingsContainer* things = ThingsContainer::Current();
    // The id comes from the line-up's own data, unlike `OwnFighter`, which looks for the fixed
    // `kOwnFighterId`.
    uint32_t id = static_cast<uint32_t>(armyInfoList[size_t(curArmyIndex - 1)].selfInfo.roleId);
    auto* own = things ? dynamic_cast<DummyCharacter*>(things->GetCharacter(id)) : nullptr;
    if (!own) Log::Error("当前阵容没有己方角色=>阵容:" + std::to_string(curArmyIndex));
    return own;
}

void SkillActionControlUI::PlayAnimation(const std::vector<std::string>& list) {
    PlayStep(list);
}

// Takes the list by value and copies it into the callbacks, which run after the caller's list may
// have changed or gone. With three entries, steps 0 and 1 each start the next, and step 2 brings
// the buttons back.
void SkillActionControlUI::PlayStep(std::vector<std::string> list) {
    DummyCharacter* own = ShownOwnFighter();
    // Also catches an empty list, where step 0 is already past the end. The buttons come back at
    // once, since no animation will finish to do it.
    if (!own || step < 0 || step >= static_cast<int>(list.size())) {
        if (own) Log::Error("SkillActionControlUI: no animation at step " + std::to_string(step));
        SetButtonState(true);
        return;
    }
    Handle<SkillActionControlUI> self(this);
    own->Play(list[size_t(step)], Callback<void()>([self, list] {
                  Delay(kStepPause, [self, list] {
                      SkillActionControlUI* panel = self.Get();
                      if (!panel) return;
                      if (panel->step < static_cast<int>(list.size()) - 1) {
                          panel->step += 1;
                          panel->PlayStep(list);
                      } else {
                          panel->SetButtonState(true);
                      }
                  });
              }));
}

void SkillActionControlUI::PlayRun(const std::vector<std::string>& list) {
    DummyCharacter* own = ShownOwnFighter();
    if (!own) {
        SetButtonState(true);
        return;
    }
    Vector3 end = armyInfoList[size_t(curArmyIndex - 1)].selfInfo.position;
    // The run covers 15 units along x and ends on the fighter's line-up place: an end at x 40
    // means a start at x 25.
    Vector3 start = end - Vector3(kRunLength, 0, 0);
    own->SetPosition(start);
    Handle<SkillActionControlUI> self(this);
    // The fighter has a handle of its own because it can vanish during the pause while the panel
    // lives on, for instance when another line-up is placed.
    Handle<DummyCharacter> runner(own);
    Delay(kStepPause, [self, runner, start, end, list] {
        DummyCharacter* fighter = runner.Get();
        if (!fighter || !fighter->moveControl) return;
        auto path = Make<MoveControl::PathList>();
        path->Add(start);
        path->Add(end);
        // Set before the move starts, so that even an immediate arrival finds its callback. After
        // a further short pause it carries on with the animation list.
        fighter->moveControl->callFun_Arrive = Callback<void()>([self, list] {
            Delay(kStepPause, [self, list] {
                if (SkillActionControlUI* panel = self.Get()) panel->PlayStep(list);
            });
        });
        fighter->moveControl->StartMoveByPath(path);
    });
}

}  // namespace mavo
