/*
 * Runs a skill's video as a timed wait. Start reads the two times and opens the window, Update
 * counts up and returns true while the cast has to wait, and Done takes down what is left and
 * moves the skill timeline ahead. holdsWindow_ links the three: it is true from the opening until
 * an update lets the window go, so Done can tell a cast that was cut off from one that ended by
 * itself.
 */
#include "battle/video_cg_event.h"

#include "battle/share_act_data.h"

#include "battle/action_time_line.h"
#include "battle/fight_windows.h"
#include "battle/game_scene_mgr.h"
#include "battle/skill_control.h"
#include "character/fight_character.h"
#include "core/main_view.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

bool WindowShown() {
    MainView* view = MainView::ins.Get();
    return view && view->CheckUIIsShow(AEvent_PlayVideoCG::kWindow);
}

}  // namespace

void AEvent_PlayVideoCG::Start() {
    // The flag is static, so a skip left from an earlier video would end this one in its first
    // update.
    GameSceneMgr::isSkipCG = false;
    data = Ref<Record>(Payload("data_PlayVideoCG"));
    // Without a video nothing is waited for: the event ends in its first update.
    _cgTime = 0;
    atmostCgTime = 0;
    _cgPlayingTime = 0;
    holdsWindow_ = false;
    if (data && !data->GetText("cgUrl").empty()) {
        _cgTime = static_cast<float>(data->GetNumber("cgTime"));
        atmostCgTime = static_cast<float>(data->GetNumber("atmostCgTime"));
        PlayerVideo(*data);
    }
    ownerFightRole = heroCharacter();
}

void AEvent_PlayVideoCG::PlayerVideo(const Record& record) {
    FightWindows::Open(kWindow, Value(Ref<Object>(const_cast<Record*>(&record))));
    holdsWindow_ = true;
}

bool AEvent_PlayVideoCG::Update(float, float deltaTime) {
    _cgPlayingTime += deltaTime;
    if (GameSceneMgr::isSkipCG) {
        GameSceneMgr::isSkipCG = false;
        holdsWindow_ = false;
        return false;
    }
    // With times 2 and 5: up to 2 s the cast waits whatever the window does, from 2 s to 5 s only
    // while the window still shows, and from 5 s on the window is closed here.
    if (_cgPlayingTime < _cgTime) return true;
    if (_cgPlayingTime < atmostCgTime) {
        if (WindowShown()) return true;
        holdsWindow_ = false;
        return false;
    }
    holdsWindow_ = false;
    FightWindows::Close(kWindow);
    return false;
}

void AEvent_PlayVideoCG::SetSkillTimeLine(float endTime) {
    // Ended at 2 s of 5, the timeline gains 3 s; after a full run the result is zero or negative
    // and nothing is added.
    const float ahead = endTime - _cgPlayingTime;
    FightCharacter* hero = ownerFightRole.Get();
    auto* skills = hero ? dynamic_cast<SkillControl*>(hero->skillControl.Get()) : nullptr;
    if (ahead > 0 && skills && skills->skTimeLine) skills->skTimeLine->AddBufferDeltaTime(ahead);
}

void AEvent_PlayVideoCG::Done() {
    if (holdsWindow_ && WindowShown()) FightWindows::Close(kWindow);
    holdsWindow_ = false;
    // Has to come before the resets below, since it reads the playing time and the owner.
    SetSkillTimeLine(atmostCgTime);
    atmostCgTime = 0;
    _cgPlayingTime = 0;
    data = nullptr;
    ownerFightRole = nullptr;
    AEvent_Base::Done();
}

}  // namespace mavo
