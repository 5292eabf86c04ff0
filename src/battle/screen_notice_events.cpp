/*
 * Turns three kinds of skill event into messages for the user interface. The play or pause event
 * sends one notification from `Start` and keeps no clock of its own. The portrait and dialog
 * events act in `Start`, count time in `Update` and undo their effect when it runs out. Launcher
 * data comes from the cast on the timeline's blackboard, which may be absent.
 */
#include "battle/screen_notice_events.h"

#include "battle/share_act_data.h"

#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/fight_windows.h"
#include "character/character_info.h"
#include "character/fight_character.h"
#include "core/app_facade.h"
#include "lua_host/lua_facade.h"
#include "platform/records/record.h"

namespace mavo {

void AEvent_PlayAndPause::Start() {
    Record* data = Payload("data_PlayAndPause");
    // A missing payload and any value other than 1 both count as pause.
    isPlay = data && data->GetInt("isPlayOrPause") == 1;
    LuaFacade::SendNotification("FIGHT_SKILL_PLAY_CG_STATE_NOTIFY", Value(isPlay));
}

void AEvent_HideHeadImg::Start() {
    timeCount = 0;
    Record* data = Payload("data_HideHeadImg");
    duration = data ? static_cast<float>(data->GetNumber("duration")) : 0;
    SetShow(false);
}

bool AEvent_HideHeadImg::Update(float, float deltaTime) {
    timeCount += deltaTime;
    // With a duration of 1 and steps of 0.4, the counts 0.4 and 0.8 keep the portrait hidden and
    // 1.2 shows it. A duration of 0 shows it again at the first update.
    if (duration > timeCount) return true;
    SetShow(true);
    return false;
}

void AEvent_HideHeadImg::SetShow(bool isShow) {
    FightData* cast = fightData();
    // The body is positional: the shown flag, the launcher's id (0 without a cast) and an empty
    // value. The scripts and the facade get the same list.
    Ref<ValueList> body = Make<ValueList>();
    body->Add(Value(isShow));
    body->Add(Value(cast ? cast->launchId : 0u));
    body->Add(Value());
    const Value notice{Ref<Object>(body)};
    LuaFacade::SendNotification("CONTROL_UI_NOTIFY_HIDE_HEAD_IMG", notice);
    // The scripts may have stopped this cast meanwhile; the facade is told all the same.
    if (AppFacade* facade = AppFacade::instance())
        facade->SendNotification("CONTROL_UI_NOTIFY_HIDE_HEAD_IMG", notice);
}

void AEvent_TalkDialog::Start() {
    Record* data = Payload("data_TalkDialog");
    FightData* cast = fightData();
    closeTime = data ? static_cast<float>(data->GetNumber("stateTime")) : 0;
    FightCharacter* launcher = cast ? FightControl::GetFightRole(cast->launchId) : nullptr;
    auto* info = launcher ? dynamic_cast<CCharacterInfo_Fight*>(launcher->info.Get()) : nullptr;
    // A launcher that is gone, or whose info is not fight info, counts as not own-side.
    isSelf = info && info->camp == 1;
    if (!isSelf || !data) {
        isSelf = false;
        // Zeroed so that the first update ends the event; with `isSelf` false it leaves the window
        // alone.
        closeTime = 0;
        return;
    }
    Ref<ValueList> body = Make<ValueList>();
    body->Add(Value(static_cast<int>(data->GetInt("effID"))));
    body->Add(Value(data->GetText("aniName")));
    body->Add(Value(static_cast<float>(data->GetNumber("stateTime"))));
    body->Add(Value(data->GetText("dialogContentId")));
    body->Add(Value(static_cast<int>(data->GetInt("isWarship"))));
    body->Add(Value(true));
    FightWindows::Open(kWindow, Value(Ref<Object>(body)));
}

bool AEvent_TalkDialog::Update(float, float deltaTime) {
    closeTime -= deltaTime;
    if (closeTime > 0) return true;
    // `isSelf` also records that `Start` opened the window, so another launcher's event does not
    // close a dialog it never opened.
    if (isSelf) FightWindows::Close(kWindow);
    return false;
}

}  // namespace mavo
