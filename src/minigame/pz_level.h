#pragma once
// `PZ_Level`, on the root of a level: lets the hero walk once the key pin has finished
// opening, and turns the hero's "LevelSuccess" and "LevelFail" messages into one call of the
// finish callback that the host sets.

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

class PZ_Mechanism;
class PZ_Role;

class PZ_Level : public Behaviour {
public:
    Handle<PZ_Mechanism> keyPin;
    Handle<PZ_Role> role;
    Callback<void(bool)> actionLevelFinish;

    void TouchKeyPin(bool isOpen);
    void LevelSuccess();
    void LevelFail();
    void OnStart() override;
};

}  // namespace mavo
