#pragma once
// "LuaIteration": a library module with which scripts walk host collections.
//
//   local e = LuaIteration.CreateIteration(map)
//   local more, key, value = LuaIteration.MoveNext(e)   -- lists give more, item
//
// A finished walk releases its enumerator from the pool of host objects.

namespace mavo {

class LuaState;

class LuaIteration {
public:
    /// Sets the global table "LuaIteration" of the state.
    static void Open(LuaState& state);
};

}  // namespace mavo
