#pragma once
// Where the scripts are now: the traceback of the main Lua state while a script runs.

#include <string>

namespace mavo {

/// The frames now running in the main Lua state, innermost first, as a Lua traceback reads
/// ("stack traceback:" and a line a frame); "" when no script runs.
std::string RunningScriptTraceback();

}  // namespace mavo
