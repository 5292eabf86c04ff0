#pragma once
// What the handlers of the log can learn of the line being handed out (its stack trace), how
// a handler is kept from re-entering itself, and the relay of the engine's own log event.

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/runtime/link.h"
#include "platform/runtime/log.h"
#include "platform/runtime/log_stack.h"

namespace mavo {

class LogLine {
public:
    /// The stack trace of the line now being handed to the handlers, "" outside them. An error
    /// or exception whose text carries a script traceback ("\nstack traceback:" and its frames)
    /// hands that part out as its stack and the text before it as its message; another error
    /// or exception gets what the stack source tells. Other lines carry none.
    static const std::string& Stack();
    /// The same stack before it is read: a handler that may never show it passes this on, so
    /// that the host's frames are named only if somebody reads them.
    static const LogStack& CurrentStack();
    /// Tells where an error line without a traceback of its own was logged from.
    static inline Link<LogStack()> stackSource{"LogLine::stackSource"};
    /// Hears every line that passes the filter, even one that a handler logs: it hands lines
    /// on to handlers of its own, which guard themselves (`InvokeSkippingRunning`).
    static inline Link<void(LogLevel, const std::string&)> relay{"LogLine::relay"};
};

namespace detail {
/// An entry now running through `InvokeSkippingRunning`: its identity and the type of its
/// function, so that anonymous entries of different functions stay apart.
struct RunningCallbackEntry {
    CallbackIdentity identity;
    const std::type_info* function = nullptr;
    friend bool operator==(const RunningCallbackEntry&, const RunningCallbackEntry&) = default;
};
inline std::vector<RunningCallbackEntry>& RunningCallbackEntries() {
    thread_local std::vector<RunningCallbackEntry> running;
    return running;
}
}  // namespace detail

/// Calls every live entry of `callback` from a snapshot, except an entry that is already
/// running through this function further up the thread's stack: what an entry raises from
/// inside its own call reaches every other entry, but not that one again.
template <class... Args>
void InvokeSkippingRunning(const Callback<void(Args...)>& callback, const std::type_identity_t<Args>&... args) {
    if (callback.Entries().empty()) return;
    const auto snapshot = callback.Entries();
    auto& running = detail::RunningCallbackEntries();
    for (const auto& entry : snapshot) {
        if (!entry.IsLive()) continue;
        detail::RunningCallbackEntry self{entry.identity, &entry.call.target_type()};
        if (std::find(running.begin(), running.end(), self) != running.end()) continue;
        running.push_back(self);
        struct Leave {
            std::vector<detail::RunningCallbackEntry>& running;
            ~Leave() { running.pop_back(); }
        } leave{running};
        entry.call(args...);
    }
}

}  // namespace mavo
