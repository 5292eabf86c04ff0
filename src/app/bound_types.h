#pragma once
// The list of classes bound for scripts, in the order their bases need.

namespace mavo::app {
/// Fills the type tables once for the process; later calls do nothing.
void RegisterBoundTypes();
}  // namespace mavo::app
