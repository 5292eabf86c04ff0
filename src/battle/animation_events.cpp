/*
 * Plays a clip on the hero and can cross-fade to a follow-up clip after a delay. The two playing
 * events share `PlayFirst` but time the follow-up differently: one waits for the clip's end
 * callback before counting the delay, the other works out the whole wait at its start. Each keeps
 * its record from `Start` to `Done`, and an update without a record or hero ends the event.
 */
#include "battle/animation_events.h"

#include "battle/share_act_data.h"

#include "character/fight_character.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {

/// The transition to the follow-up clip, a fraction of the current state's length.
constexpr float kNextActFade = 0.15f;

// Only `playMode` 1 cross-fades; any other value plays the clip directly and ignores
// `crossFadeTime`.
void PlayFirst(FightCharacter& hero, const Record& data, FightCharacter::PlayEndFn onEnd) {
    const std::string& actName = data.GetText("actName");
    if (data.GetInt("playMode") == 1) {
        hero.CrossFade(actName, static_cast<float>(data.GetNumber("crossFadeTime")), std::move(onEnd));
    } else {
        hero.Play(actName, std::move(onEnd));
    }
}

}  // namespace

void AEvent_PlayAnimation::Start() {
    totalTime = 0;
    startDelay = false;
    data = Ref<Record>(Payload("data_PlayAnimation"));
    ++use_;
    FightCharacter* hero = heroCharacter();
    if (!data || !hero) return;
    FightCharacter::PlayEndFn onEnd;
    if (!data->GetText("nextActName").empty()) {
        // The clip may end after this use of the pooled event is over: only the use that
        // asked for it counts the end.
        Handle<AEvent_PlayAnimation> self(this);
        // Suppose `use_` is 5 when this is captured: `Done` raises it to 6, so a late clip end
        // compares 5 with 6 and changes nothing.
        onEnd = [self, use = use_] {
            AEvent_PlayAnimation* event = self.Get();
            if (event && event->use_ == use && event->isLive()) event->startDelay = true;
        };
    }
    PlayFirst(*hero, *data, std::move(onEnd));
}

bool AEvent_PlayAnimation::Update(float, float deltaTime) {
    if (!data || !heroCharacter()) return false;
    // Without a `nextActName` no callback is set, so the event stays live until the timeline ends
    // it or the hero is gone.
    if (!startDelay) return true;
    totalTime += deltaTime;
    if (totalTime < static_cast<float>(data->GetNumber("delayNextActTime"))) return true;
    heroCharacter()->CrossFade(data->GetText("nextActName"), kNextActFade);
    return false;
}

// Dropping the record keeps the pooled event from holding it, and raising `use_` cuts off
// callbacks still pending.
void AEvent_PlayAnimation::Done() {
    data = nullptr;
    ++use_;
    AEvent_Base::Done();
}

void AEvent_PlayClickAnimation::Start() {
    totalTime = 0;
    duration = 0;
    data = Ref<Record>(Payload("data_PlayClickAnimation"));
    FightCharacter* hero = heroCharacter();
    if (!data || !hero) return;
    duration = hero->GetAnimationTime(data->GetText("actName")) +
               static_cast<float>(data->GetNumber("delayNextActTime"));
    PlayFirst(*hero, *data, {});
}

bool AEvent_PlayClickAnimation::Update(float, float deltaTime) {
    if (!data || !heroCharacter()) return false;
    totalTime += deltaTime;
    // A clip of 1.2 s with a delay of 0.3 s waits 1.5 s from the start, counting the catch-up time
    // passed to the first update.
    if (duration > totalTime) return true;
    const std::string& next = data->GetText("nextActName");
    if (!next.empty()) heroCharacter()->CrossFade(next, kNextActFade);
    return false;
}

void AEvent_PlayClickAnimation::Done() {
    data = nullptr;
    AEvent_Base::Done();
}

// Changes no speed: it logs a warning and returns false, so the timeline ends the event at its
// first update.
bool AEvent_AnimationSpeed::Update(float, float) {
    Log::Warning("卡牌项目禁用");
    return false;
}

}  // namespace mavo
