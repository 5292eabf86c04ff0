#pragma once
// `FightNodeLookup`: one event object's handle on the scripts' "LuaPort_GetFightNodePosition",
// the world position of a node of the fight grid. The function is looked up on first use and
// kept; while none is found it is looked up again at each call.

#include "platform/runtime/maths.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class FightNodeLookup {
public:
    /// The kept function (looked up when none is kept yet); null without one.
    const LuaFunctionRef& FuncGetFightNodePosition();
    /// The node's world position; the zero vector without the function or a table from it.
    Vector3 GetFightNodePosition(int x, int y, int z);

    /// The node whose x is the mirror line of camp-2 map positions.
    static constexpr int kMirrorRow = 5;
    static constexpr int kMirrorColumn = 7;
    /// `position` reflected about the x of `node`: x becomes 2 node.x - x.
    static Vector3 MirrorX(Vector3 position, Vector3 node) {
        return {2 * node.x - position.x, position.y, position.z};
    }

private:
    LuaFunctionRef _funcGetFightNodePosition;
};

/// One event object's handle on "LuaPort_GetFightOffCameraPos", the offset added to the
/// recorded camera pose when the camera returns.
class FightOffCameraLookup {
public:
    const LuaFunctionRef& FunGetFightOffCameraPos();
    /// The scripts' offset; the zero vector without the function or a table from it.
    Vector3 GetFightOffCameraPos();

private:
    LuaFunctionRef _funGetFightOffCameraPos;
};

}  // namespace mavo
