#pragma once
// `LuaBinder`: the registration of every class bound for the scripts, in the second
// construction frame of the Lua state. The list of bound classes belongs to the start-up
// wiring, which hands it over with `Install`; the classes written for the scripts in this
// folder are declared here after it.

#include <functional>

#include "platform/runtime/link.h"

namespace mavo {

class LuaState;
class Types;

class LuaBinder {
public:
    /// Installs the list of bound classes and points the Lua host's links at `Bind` and at
    /// "LuaIteration".
    static void Install(std::function<void()> classList);
    /// Declares every bound class (once per process) and logs
    /// "Register lua type cost time: {0}" with the seconds it took.
    static void Bind(LuaState& state);
    /// `CsInfoToLuaUtil`, `LuaTools` and `MavoEditorDefine`.
    static void RegisterApiTypes(Types& types);

private:
    static inline Link<void()> classList_{"LuaBinder::Install"};
};

}  // namespace mavo
