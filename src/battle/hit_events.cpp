#include "battle/hit_events.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/action_time_line.h"
#include "battle/fight_data.h"
#include "battle/hit_script.h"
#include "battle/share_act_data.h"
#include "battle/skill_control.h"
#include "battle/skill_manager.h"
#include "character/fight_character.h"
#include "lua_host/lua_facade.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

constexpr const char* kHitStartNotify = "FIGHT_HIT_EFFECT_START_DO_TO_LUA";
constexpr const char* kHitDelayNotify = "FIGHT_HIT_EFFECT_DELAY_DO_TO_LUA";

}  // namespace

void InstallHitEventClasses() {
    SkillManager::AddEventClass<AEvent_TimeOutHit>(ActionEventKind::TimeOutHit);
    SkillManager::AddEventClass<AEvent_TimeOutSplitHit>(ActionEventKind::TimeOutSplitHit);
    SkillManager::AddEventClass<AEvent_HitEffect>(ActionEventKind::HitEffect);
}

// ---- the split hit -----------------------------------------------------------------------------

void AEvent_HitEffect::Start() {
    // Pooled events keep last use's state: everything read below is set here.
    updateDataList.clear();
    fightData = Ref<FightData>(AEvent_Base::fightData());
    ownerFightRole = Handle<FightCharacter>(heroCharacter());
    timeCount = 0;
    curStartTime = eventData ? static_cast<float>(eventData->GetNumber("startTime")) : 0;
    const Record* payload = Payload("data_HitEffect");
    // Without its payload or its cast the event has nothing to split: it ends at once.
    if (!payload || !fightData) {
        section = 1;
        sectionDelay = targetsDelay = 0;
        hitPacketData = Ref<HitPacketData>();
        earliestDelay_ = EarliestDelay();
        return;
    }
    isEffectRotateWithTarget = ReadFlag(*payload, "isRotateWithTarget");
    section = static_cast<int32_t>(payload->GetInt("section"));
    if (section < 2) section = 1;
    sectionDelay = static_cast<float>(payload->GetNumber("sectionDelay"));
    targetsDelay = static_cast<float>(payload->GetNumber("targetsDelay"));

    hitPacketData = Make<HitPacketData>();
    hitPacketData->FillData(*fightData);
    hitPacketData->hitEffectId = static_cast<int32_t>(payload->GetInt("hitEffectId"));

    const float percent = static_cast<float>(payload->GetNumber("changeHpPercent"));
    const double share = percent > 0 ? percent : 1.0;
    // A speed of 0 or less would spread the targets over no time or negative time.
    const float speed = fightData->actOutSpeed > 0 ? fightData->actOutSpeed : 1.0f;
    const auto& hits = fightData->hitInfoList->items;
    for (size_t i = 0; i < hits.size(); ++i) {
        const FightData::HitInfo& hit = hits[i];
        HitEffectUpdataData entry;
        entry.targetId = hit.targetId;
        entry.hurtType = hit.hurtType;
        entry.groupIdx = hit.groupIdx;
        entry.section = 1;
        entry.sectionTimeCount = 0;
        entry.targetsDelay = targetsDelay * static_cast<float>(i) / speed;
        // Truncated toward zero: -1000 over three hits is -333 each. In doubles, so that a
        // change above 2^24 is not rounded on its way to the screen.
        entry.changeHp = static_cast<int32_t>(share * hit.changeHp / section);
        updateDataList.push_back(entry);
    }
    earliestDelay_ = EarliestDelay();
    const float hitCount = static_cast<float>(hits.size());
    curHitLastTime = curStartTime + sectionDelay * static_cast<float>(section - 1) + targetsDelay * (hitCount - 1);
    allLastStartTime = (ownerFightRole.Get() ? std::max(LastHitEventStart(), curHitLastTime) : curHitLastTime) - 0.01f;

    LuaFacade::SendNotification(kHitStartNotify, Value(hitPacketData.Get()));
}

float AEvent_HitEffect::LastHitEventStart() const {
    FightCharacter* fighter = ownerFightRole.Get();
    auto* control = fighter ? dynamic_cast<SkillControl*>(fighter->skillControl.Get()) : nullptr;
    const Record* record = control ? control->skTimeLine->skActData.Get() : nullptr;
    float latest = 0;
    if (!record) return latest;
    const RecordList& sections = record->GetList("sectionList");
    for (int s = 0; s < sections.Count(); ++s) {
        const RecordList& events = sections.At(s).GetList("eventList");
        for (int e = 0; e < events.Count(); ++e) {
            const Record& event = events.At(e);
            if (event.GetInt("eventType") != static_cast<int>(ActionEventKind::HitEffect)) continue;
            latest = std::max(latest, static_cast<float>(event.GetNumber("startTime")));
        }
    }
    return latest;
}

float AEvent_HitEffect::EarliestDelay() const {
    float earliest = std::numeric_limits<float>::infinity();
    for (const HitEffectUpdataData& entry : updateDataList) {
        // A delay that is no number compares as due: the walk below does not skip it.
        if (std::isnan(entry.targetsDelay)) return -std::numeric_limits<float>::infinity();
        earliest = std::min(earliest, entry.targetsDelay);
    }
    return earliest;
}

bool AEvent_HitEffect::Update(float, float deltaTime) {
    // The start notice may already have cut this event off.
    if (!isLive() || !fightData || !hitPacketData) return false;
    if (fightData->targetList->Count() == 0 && fightData->ownTargetList->Count() == 0) return false;
    timeCount += deltaTime;
    if (earliestDelay_ > timeCount) {
        // Nobody is due before then: the steps until then only count time.
        SleepUntil(timeCount, earliestDelay_, fightData.Get());
        return !updateDataList.empty();
    }
    // Last to first, as content is tuned to: the later targets of a step are hit first.
    for (size_t i = updateDataList.size(); i-- > 0;) {
        HitEffectUpdataData& entry = updateDataList[i];
        if (entry.targetsDelay > timeCount) continue;
        entry.sectionTimeCount += deltaTime;
        if (entry.sectionTimeCount < sectionDelay && entry.section != 1) continue;
        if (!FireHit(i)) return false;
    }
    return !updateDataList.empty();
}

bool AEvent_HitEffect::FireHit(size_t index) {
    HitEffectUpdataData& entry = updateDataList[index];
    HitPacketData& record = *hitPacketData;
    record.targetId = entry.targetId;
    record.changeHp = entry.changeHp;
    record.hurtType = entry.hurtType;
    record.groupIdx = entry.groupIdx;
    record.isLastHit = false;
    entry.sectionTimeCount = 0;
    entry.section += 1;
    if (entry.section > section) {
        record.isLastHit = curStartTime + timeCount >= allLastStartTime;
        updateDataList.erase(updateDataList.begin() + static_cast<std::ptrdiff_t>(index));
        earliestDelay_ = EarliestDelay();
    }
    // Both run script code that may stop, restart or kill this fighter: the hold keeps the
    // record alive through them, the hit shown is still reported, and a cut-off event shows
    // no further hit.
    Ref<HitPacketData> hold = hitPacketData;
    HitScript::HandlerHit(record, isEffectRotateWithTarget);
    LuaFacade::SendNotification(kHitDelayNotify, Value(hold.Get()));
    return isLive();
}

// ---- the time-out kinds: their payload read, nothing shown ------------------------------------

void AEvent_TimeOutHit::Start() {
    const Record* payload = Payload("data_TimeOutHit");
    showRatio = payload ? static_cast<float>(payload->GetNumber("showRatio")) : 0;
}

void AEvent_TimeOutSplitHit::Start() {
    showTimes.clear();
    showRatios.clear();
    const Record* payload = Payload("data_TimeSplitOutHit");
    if (!payload) return;
    const RecordList& times = payload->GetList("showTimes");
    for (int i = 0; i < times.Count(); ++i) showTimes.push_back(static_cast<float>(times.Number(i)));
    const RecordList& ratios = payload->GetList("showRatios");
    for (int i = 0; i < ratios.Count(); ++i) showRatios.push_back(static_cast<float>(ratios.Number(i)));
}

}  // namespace mavo
