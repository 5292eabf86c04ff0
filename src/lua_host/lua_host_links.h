#pragma once
// What the Lua host needs of folders that stand beside it: the resource loader that holds
// "Lua.txt", the start-up funnel reporter and the list of bound classes. The start-up sequence installs them; a link left empty is skipped
// (an empty `loadedData` finds no archive).

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/files.h"
#include "platform/runtime/link.h"

namespace mavo {

class LuaMainState;

struct LuaHostLinks {
    /// The raw bytes of an item the loader has loaded, or null when it has not.
    static inline Link<const Bytes*(std::string_view item)> loadedData{"LuaHostLinks::loadedData"};
    /// Asks the loader for an item; `done` runs once it is loaded.
    static inline Link<void(std::string_view item, std::function<void()> done)> load{"LuaHostLinks::load"};
    /// Releases an item's data in the loader, keeping what was loaded from it.
    static inline Link<void(std::string_view item)> disposeData{"LuaHostLinks::disposeData"};
    /// Reports a start-up step to the funnel reporter.
    static inline Link<void(int step)> printDot{"LuaHostLinks::printDot"};
    /// Declares the bound classes in the type registry (the list of bound classes), in the
    /// second construction frame; the third binds whatever the registry holds.
    static inline Link<void()> registerTypes{"LuaHostLinks::registerTypes"};
    /// Registers "LuaIteration" in the state, in the second construction frame.
    static inline Link<void(LuaMainState& state)> openIteration{"LuaHostLinks::openIteration"};
    /// The scripts cannot start (no archive, no "Main.lua", no "Main.Start"); `why` names
    /// what is missing. Start-up ends the run; unset, the failure is only logged.
    static inline Link<void(const std::string& why)> startFailed{"LuaHostLinks::startFailed"};
};

}  // namespace mavo
