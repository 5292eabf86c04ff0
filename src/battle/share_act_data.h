#pragma once
// `ShareActData`: the blackboard of one timeline, shared by the events of the record it
// plays: who plays it, the cast, the effects that belong to the cast and the velocity the
// speed-driven move publishes.

#include <vector>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class ActionTimeLine;
class EffectContainer;
class FightCharacter;
class FightData;
class IFightThing;

// The timeline reads the flags and the trigger ids every step: they share the first line.
class alignas(64) ShareActData final : public Object {
public:
    explicit ShareActData(ActionTimeLine& timeLine);
    ~ShareActData() override;

    /// The fighter or bullet playing the record; null once it is gone.
    IFightThing* owner() const;
    void SetOwner(IFightThing* owner);

    /// Set by an event: the section ends after this step.
    bool isSectionDone = false;
    /// Set by an event: the step ends by telling the owner `OnSkillDestroyMe`.
    bool callDestroyMe = false;
    /// Trigger ids waiting to fire.
    std::vector<int> triggerIdList;
    Vector3 speedVec;
    /// When the cast started: real time for fighters, game time for bullets. Nothing reads it.
    float act_startTime = 0;
    /// The cast: the owner's own record, never the scripts' one.
    Ref<FightData> fightData;
    /// The cast's effects: they pause with it and go back to the pool when it is cleared.
    Ref<EffectContainer> effectContainer;

    /// The owner when it is a fight character, else null.
    FightCharacter* heroCharacter() const;
    bool isCharacter() const { return heroCharacter() != nullptr; }
    /// The owner as a `T`; null without an owner. The owner must be a `T`.
    template <class T>
    T* GetOwner() const;
    /// The timeline this blackboard belongs to (to run ahead, say); null once it is gone.
    ActionTimeLine* timeLine() const;

    /// Drops the cast, zeroes the velocity, recovers the cast's effects, lowers both flags.
    void Clear();
    void Reset();

private:
    Handle<ActionTimeLine> timeLine_;
    Handle<Object> ownerObject_;  // the owner's liveness; `owner_` is read only while it lives
    IFightThing* owner_ = nullptr;
    Handle<FightCharacter> hero_;
};

template <class T>
T* ShareActData::GetOwner() const {
    IFightThing* thing = owner();
    if (!thing) return nullptr;
    T* typed = dynamic_cast<T*>(thing);
    if (!typed) throw ArgumentError("the timeline's owner is not of the asked kind");
    return typed;
}

}  // namespace mavo
