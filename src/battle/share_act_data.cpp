/*
 * Keeps the state that one timeline's events share, above all who is playing and with which cast.
 * The owner is held as a plain interface pointer beside a handle to the same object, and the
 * handle decides whether the pointer may still be used. `Clear` ends a cast's data, while `Reset`
 * just lowers the flags.
 */
#include "battle/share_act_data.h"

#include "battle/action_time_line.h"
#include "battle/fight_data.h"
#include "character/base_thing.h"
#include "character/fight_character.h"
#include "effects/effect_container.h"

namespace mavo {

ShareActData::ShareActData(ActionTimeLine& timeLine)
    : effectContainer(Make<EffectContainer>()), timeLine_(&timeLine) {}

ShareActData::~ShareActData() = default;

IFightThing* ShareActData::owner() const { return ownerObject_.Get() ? owner_ : nullptr; }

// An owner that is not an `Object` gives an empty handle, so `owner()` then returns null.
void ShareActData::SetOwner(IFightThing* owner) {
    owner_ = owner;
    auto* object = dynamic_cast<Object*>(owner);
    ownerObject_ = Handle<Object>(object);
    hero_ = Handle<FightCharacter>(dynamic_cast<FightCharacter*>(owner));
}

FightCharacter* ShareActData::heroCharacter() const { return hero_.Get(); }

ActionTimeLine* ShareActData::timeLine() const { return timeLine_.Get(); }

// The owner, the waiting trigger ids and `act_startTime` are left as they are.
void ShareActData::Clear() {
    fightData = Ref<FightData>();
    speedVec = Vector3();
    effectContainer->Clear();
    isSectionDone = false;
    callDestroyMe = false;
}

void ShareActData::Reset() {
    isSectionDone = false;
    callDestroyMe = false;
}

}  // namespace mavo
