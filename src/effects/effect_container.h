#pragma once
// `EffectContainer`: the effects of one skill run, so that they pause and end with it.

#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

class EffectThing;
class UEffectMovie;

class EffectContainer final : public Object {
public:
    void AddEffect(EffectThing* ef);
    void RemoveEffect(EffectThing* ef);
    void PauseAll(bool value);
    /// Recovers every member; each recovery leaves the set by itself.
    void Clear();
    void OnPlayEnd(UEffectMovie* ef);
    int Count() const { return static_cast<int>(dic_.size()); }

private:
    static inline std::vector<Handle<EffectThing>> helpList;
    std::vector<Handle<EffectThing>> dic_;  // in the order added
};

}  // namespace mavo
