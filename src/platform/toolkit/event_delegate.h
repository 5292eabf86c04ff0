#pragma once
// Event lists of widgets (a toggle's change, a button's click...): ordered entries, each a
// callback that may be one-shot (removed after it ran once). Handlers may add and remove
// entries of the list being run; removed entries do not run, added ones run next time.

#include <cstdint>
#include <vector>

#include "platform/runtime/callback.h"

namespace mavo {

class EventDelegate {
public:
    EventDelegate() = default;
    EventDelegate(Callback<void()> callback, bool oneShot = false);

    Callback<void()> callback;
    bool oneShot = false;
    bool isValid() const { return !callback.IsEmpty(); }

    using List = std::vector<EventDelegate>;
    /// Runs every valid entry in order; one-shot entries are removed after they ran.
    static void Execute(List& list);
    static bool IsValid(const List& list);
    static void Add(List& list, Callback<void()> callback, bool oneShot = false);
    static void Set(List& list, Callback<void()> callback);
    /// Removes the entries equal to `callback` (same identity); true when one was found.
    static bool Remove(List& list, const Callback<void()>& callback);

private:
    uint64_t serial_ = 0;
};

}  // namespace mavo
