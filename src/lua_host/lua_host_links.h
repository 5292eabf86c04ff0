#pragma once
// What the Lua host needs of folders that stand beside it: the resource loader that holds
// "Lua.txt", the start-up funnel reporter and the list of bound classes. The start-up sequence installs them; a link left empty is skipped
// (an empty `loadedData` finds no archive).

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/files.h"

namespace mavo {

class LuaMainState;

struct LuaHostLinks {
    /// The raw bytes of an item the loader has loaded, or null when it has not.
    static inline std::function<const Bytes*(std::string_view item)> loadedData;
    /// Asks the loader for an item; `done` runs once it is loaded.
    static inline std::function<void(std::string_view item, std::function<void()> done)> load;
    /// Releases an item's data in the loader, keeping what was loaded from it.
    static inline std::function<void(std::string_view item)> disposeData;
    /// Reports a start-up step to the funnel reporter.
    static inline std::function<void(int step)> printDot;
    /// Declares the bound classes in the type registry (the list of bound classes), in the
    /// second construction frame; the third binds whatever the registry holds.
    static inline std::function<void()> registerTypes;
    /// Registers "LuaIteration" in the state, in the second construction frame.
    static inline std::function<void(LuaMainState& state)> openIteration;
    /// The scripts cannot start (no archive, no "Main.lua", no "Main.Start"); `why` names
    /// what is missing. Start-up ends the run; unset, the failure is only logged.
    static inline std::function<void(const std::string& why)> startFailed;
};

}  // namespace mavo
