#pragma once
// The host's own call stack as text, for timing steps and for the stack of a logged error.

#include <string>
#include <string_view>

#include "platform/runtime/log_stack.h"

namespace mavo {

/// The calling thread's frames beyond the innermost run of frames whose function names begin
/// with `below` (every frame but this function's own when none does), innermost first, one
/// "file::function [line]" a line.
std::string HostStack(std::string_view below);

/// The same frames, taken now as return addresses and named on the stack's first read: taking
/// them costs microseconds, while the first naming of a run reads the debug information.
LogStack DeferredHostStack(std::string_view below);

}  // namespace mavo
