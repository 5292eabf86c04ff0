#pragma once
// A per-character control component: one concern of a character's behaviour (state bits,
// sounds, dead-body removal, following...), sitting on the character's object beside the
// character class and registered in its `dicCom` by class.
#include "platform/engine/component.h"

namespace mavo {

class BaseCharacter;

class BaseComControl : public Behaviour {
public:
    /// Set by `GetCustomControl` right after the component is added.
    Handle<BaseCharacter> owner;

    /// Enables the component.
    virtual void Go() { SetEnabled(true); }
    /// Runs right after `owner` is set.
    virtual void Init() {}
    /// For the scripts.
    virtual void Reset() {}
};

}  // namespace mavo
