/*
 * Spawns afterimages of the casting fighter while its time lasts. `Start` sets two countdowns, the
 * event's remaining time and the wait for the next image, and `Update` lowers both. The images
 * fade on their own once created, so ending the event does not remove them.
 */
#include "battle/shadow_event.h"

#include "battle/share_act_data.h"

#include <algorithm>
#include <limits>

#include "battle/fight_control.h"
#include "battle/shadow_thing.h"
#include "character/fight_character.h"
#include "platform/engine/scene_object.h"
#include "platform/records/record.h"

namespace mavo {

void AEvent_Shadow::Start() {
    ignoreWaitEnd = true;
    time = 0;
    Record* data = Payload("data_Shadow");
    const float recorded = data ? static_cast<float>(data->GetNumber("duration")) : 0.0f;
    // A recorded 0 means no time limit: frame-sized steps are too small to change the largest
    // float, so the countdown never reaches 0.
    duration = recorded == 0 ? std::numeric_limits<float>::max() : recorded;
}

bool AEvent_Shadow::Update(float, float deltaTime) {
    Record* data = Payload("data_Shadow");
    FightCharacter* hero = heroCharacter();
    if (!data || !hero) return false;
    duration -= deltaTime;
    if (duration <= 0) return false;
    // `time` starts at 0, so the first image appears on the first update that gets this far.
    time -= deltaTime;
    if (time > 0) return true;
    // An `internalTime` of 0.05 is raised to 0.08, and one of 0.3 stays 0.3.
    time = std::max(static_cast<float>(data->GetNumber("internalTime")), kMinInterval);
    if (ShadowThing* shadow = FightControl::CreateShadow(*hero)) {
        shadow->lifeTime = static_cast<float>(data->GetNumber("shadowLifeTime")) + kExtraLife;
    }
    return true;
}

}  // namespace mavo
