/*
 * Pairs a list of effect handles without duplicates with a back link in each member.
 */
#include "effects/effect_container.h"

#include <algorithm>

#include "effects/effect_thing.h"

namespace mavo {

void EffectContainer::AddEffect(EffectThing* ef) {
    if (!ef) return;
    if (std::find(dic_.begin(), dic_.end(), Handle<EffectThing>(ef)) == dic_.end()) dic_.emplace_back(ef);
    ef->container = this;
}

void EffectContainer::RemoveEffect(EffectThing* ef) {
    if (!ef) return;
    // An effect since added to another container keeps its new link.
    if (ef->container.Get() == this) ef->container.Reset();
    // Matches the effect even when destroyed, and sweeps out empty handles in the same pass.
    std::erase_if(dic_, [ef](const Handle<EffectThing>& h) { return h.GetEvenDestroyed() == ef || !h.GetEvenDestroyed(); });
}

void EffectContainer::PauseAll(bool value) {
    for (const Handle<EffectThing>& member : dic_) {
        if (EffectThing* ef = member.Get()) ef->SetIsPause(value);
    }
}

void EffectContainer::Clear() {
    // Walks a copy, because a recovery can call RemoveEffect and shrink `dic_`.
    helpList = dic_;
    for (const Handle<EffectThing>& member : helpList) {
        if (EffectThing* ef = member.Get()) ef->Recover();
    }
    dic_.clear();
    helpList.clear();
}

void EffectContainer::OnPlayEnd(UEffectMovie* ef) { RemoveEffect(dynamic_cast<EffectThing*>(ef)); }

}  // namespace mavo
