#pragma once
// `MainApp`: the older entry behaviour with a shorter road: global state, the request
// mediator and "START_UP", the resource update, the UI layers, the start-up batch, then
// "START_UP". Nothing in the host adds it; a boot scene may carry it instead of `LMainApp`.

#include "platform/engine/component.h"

namespace mavo {

class MainApp final : public Behaviour {
public:
    void OnStart() override;
    void UpdateComplete();
    void LoadComplete();
};

}  // namespace mavo
