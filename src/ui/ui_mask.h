#pragma once
// `UIMask`: the full-screen dimmer behind a modal window.

#include "platform/engine/component.h"

namespace mavo {

class UIMask : public Behaviour {
public:
    /// The mask's appearing effect; the toolkit's mask has none.
    void ShowMaskEffect() {}
};

}  // namespace mavo
