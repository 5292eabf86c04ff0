#pragma once
// Action event 2: places an effect on the caster, the main target, the target point or every
// target of the cast. Effects outlive the event; the ones hung on the caster belong to the
// cast and end with it.

#include <vector>

#include "battle/a_event_base.h"

namespace mavo {

class EffectThing;

class AEvent_AddEffect final : public AEvent_Base {
public:
    bool isEffectRotateWithTarget = false;
    bool isFaceScreen = false;

    /// Refilled at every start; an entry of null stands for the cast's target point.
    static inline std::vector<IFightThing*> targetList;

    void Start() override;
    /// False only when the launcher is in the scene and hidden.
    bool needShow() const;
    EffectThing* CreateEffect(IFightThing* target);

private:
    void FillTargets(int targetType);
};

}  // namespace mavo
