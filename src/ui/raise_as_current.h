#pragma once
// Components that run an event list name themselves in their class's static `current` while
// it runs, so that script handlers can find the sender.

#include "platform/toolkit/event_delegate.h"

namespace mavo {

/// Runs `list` (when it holds a valid entry) with `T::current` = `self`, restoring the
/// previous value afterwards, also when a handler throws. False when nothing ran.
template <class T>
bool RaiseAsCurrent(T* self, const Ref<EventList>& list) {
    if (!EventDelegate::IsValid(list)) return false;
    struct Restore {
        T* previous;
        ~Restore() { T::current = previous; }
    } restore{T::current};
    T::current = self;
    Ref<EventList> keep = list;
    keep->Execute();
    return true;
}

}  // namespace mavo
