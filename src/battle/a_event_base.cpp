/*
 * Supplies the defaults and helpers that action events build on. Owner, cast and timeline are all
 * reached through `shareData`, and payloads through `eventData`; Done drops both, after which
 * these helpers return null and MoveThing and SetSectionDone do nothing.
 */
#include "battle/a_event_base.h"

#include "battle/action_time_line.h"
#include "battle/share_act_data.h"
#include "character/base_thing.h"
#include "character/fight_character.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/records/record.h"

namespace mavo {

AEvent_Base::AEvent_Base() = default;

AEvent_Base::~AEvent_Base() = default;

// A kind that does not override this ends at its first update.
bool AEvent_Base::Update(float, float) { return false; }

bool AEvent_Base::IsDone(float) { return true; }

void AEvent_Base::Done() {
    shareData = Ref<ShareActData>();
    eventData = Ref<Record>();
}

void AEvent_Base::MoveThing(Vector3 v, bool useLocalDirection, bool needCollider) {
    // Squared, so the limit is a length of 0.00001.
    if (v.SqrMagnitude() < 1e-10f) return;
    IFightThing* thing = owner();
    if (!thing) return;
    Transform& transform = thing->transform();
    // Turns the owner's frame into world space, which both ways of moving below expect.
    if (useLocalDirection) v = transform.rotation() * v;
    CharacterController* controller = thing->characterController();
    if (controller && needCollider) {
        controller->Move(v);
    } else {
        // Without a controller, or when collisions are not wanted, the position is set directly
        // and obstacles do not stop the move.
        transform.SetPosition(transform.position() + v);
    }
}

void AEvent_Base::SetSectionDone() {
    if (shareData) shareData->isSectionDone = true;
}

IFightThing* AEvent_Base::owner() const { return shareData ? shareData->owner() : nullptr; }

FightCharacter* AEvent_Base::heroCharacter() const { return shareData ? shareData->heroCharacter() : nullptr; }

FightData* AEvent_Base::fightData() const { return shareData ? shareData->fightData.Get() : nullptr; }

ActionTimeLine* AEvent_Base::timeLine() const { return shareData ? shareData->timeLine() : nullptr; }

Record* AEvent_Base::Payload(std::string_view member) const { return eventData ? eventData->GetRecord(member) : nullptr; }

Vector3 AEvent_Base::ReadVector(const Record& payload, std::string_view member) {
    const Record* v = payload.GetRecord(member);
    // A missing vector is a zero one, which MoveThing ignores.
    if (!v) return {};
    return {static_cast<float>(v->GetNumber("x")), static_cast<float>(v->GetNumber("y")),
            static_cast<float>(v->GetNumber("z"))};
}

bool AEvent_Base::ReadFlag(const Record& payload, std::string_view member) { return payload.GetInt(member) == 1; }

}  // namespace mavo
