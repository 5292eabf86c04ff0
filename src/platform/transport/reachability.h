#pragma once
// How the device reaches the network, as the update screens ask before a large download.
// A replaceable fact: the platform layer reports a local network unless told otherwise,
// and a test or the phone's bridge sets what holds.

#include <cstdint>

namespace mavo::transport {

enum class Reachability : uint8_t {
    NotReachable = 0,
    ViaCarrierNetwork = 1,  // mobile data
    ViaLocalNetwork = 2,    // Wi-Fi or cable
};

Reachability CurrentReachability();
void SetReachability(Reachability reachability);
/// Back to the default, a local network.
void ResetReachability();

}  // namespace mavo::transport
