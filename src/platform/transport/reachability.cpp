/*
 * Keeps one process-wide answer in an atomic, so any thread can read or replace it without a lock.
 */
#include "platform/transport/reachability.h"

#include <atomic>

namespace mavo::transport {

namespace {
std::atomic<Reachability> current{Reachability::ViaLocalNetwork};
}

Reachability CurrentReachability() {
    return current.load();
}
void SetReachability(Reachability reachability) {
    current.store(reachability);
}
void ResetReachability() {
    current.store(Reachability::ViaLocalNetwork);
}

}  // namespace mavo::transport
