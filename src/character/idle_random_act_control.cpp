/*
 * Rolls at intervals while the fighter stands idle, cross-fades to the act from the hero template
 * on a hit, and times the return to the stand.
 */
#include "character/idle_random_act_control.h"

#include "character/character_constants.h"
#include "character/fight_character.h"
#include "config/config_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/time.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

constexpr const char* kHeroTemplateRow = "ConfigData.herotemplate";
constexpr float kChance = 0.3f;

std::string IdleActOf(int32_t heroTmpId) {
    Record* row = ConfigManager::GetConfigData_ItemById(kHeroTemplateRow, heroTmpId);
    return row ? row->Get("idleRandomAct").ToString() : std::string();
}

}  // namespace

bool IdleRandomActControl::HaveIdleRandomAct(int32_t temp_id) { return !IdleActOf(temp_id).empty(); }

void IdleRandomActControl::Init() {
    act = owner && owner->info ? IdleActOf(owner->info->heroTmpId) : std::string();
    rollInterval_ = 1;
}

void IdleRandomActControl::Update() {
    auto* fighter = dynamic_cast<FightCharacter*>(owner.Get());
    if (!fighter) return;
    const float dt = Time::deltaTime();
    if (playing_) {
        playTimeLeft_ -= dt;
        if (playTimeLeft_ < 0) {
            // If another animation has taken over meanwhile, it is not cut off by the stand.
            if (fighter->curAnimationName() == act) fighter->PlayStand(true);
            playing_ = false;
        }
        return;
    }
    intervalTime -= dt;
    // During other animations the timer stays below zero, so the roll falls on the first frame
    // back in the idle stand.
    if (intervalTime >= 0 || fighter->curAnimationName() != ActionType::Stand_Idle) return;
    intervalTime = rollInterval_;
    if (Random::value() >= kChance) return;
    // -1 marks a length not yet looked up; a length of 0 is kept and means the act never plays.
    if (actLength_ < 0) actLength_ = fighter->GetAnimationTime(act);
    if (actLength_ <= 0) return;
    playTimeLeft_ = actLength_;
    fighter->CrossFade(act, 0);
    playing_ = true;
}

}  // namespace mavo
