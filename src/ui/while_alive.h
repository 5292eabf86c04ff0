#pragma once
// Handlers that controls put into event lists of other objects: those lists may outlive the
// control, so each entry is skipped once its owner is destroyed.

#include <utility>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

template <class F>
Callback<void()> WhileAlive(Component* owner, F run) {
    Callback<void()> callback;
    callback.Add(CallbackIdentity{}, Callback<void()>::Function(std::move(run)), owner);
    return callback;
}

}  // namespace mavo
