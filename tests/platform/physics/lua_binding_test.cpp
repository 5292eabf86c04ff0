// The physics classes as scripts see them: queries with out results, lazily bound
// components and navigation paths, through a real Lua state.

#include <gtest/gtest.h>

#include "platform/engine/engine_types.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/register_types.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"

namespace mavo {
namespace {

// A failing assert raises a Lua error, and DoStringOrThrow passes it on as an exception, so the
// script's own checks decide the test without an EXPECT.
TEST(PhysicsLua, ScriptsCastRaysAndReachLazyClasses) {
    Types types;
    RegisterScriptTypes(types);
    RegisterEngineTypes(types);
    RegisterPhysicsTypes(types);
    LuaState lua;
    lua.BindTypes();

    // The box keeps its default size, which must be one unit deep: its centre at z 5 less 0.5
    // gives the 4.5 the script expects.
    auto wall = SceneObject::Create("Wall");
    wall->transform().SetPosition({0, 0, 5});
    wall->AddComponent<BoxCollider>();
    // In scripts the C++ out parameter becomes a second return value: the flag comes first, then
    // the hit.
    lua.DoStringOrThrow(R"(
        local ok, hit = Engine.Physics.Raycast(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 1), 100)
        assert(ok, "the ray misses")
        assert(math.abs(hit.distance - 4.5) < 1e-3, "distance " .. hit.distance)
        assert(hit.collider.name == "Wall", "collider")
        local missed = Engine.Physics.Raycast(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, -1), 100)
        assert(not missed, "a ray backwards hits")
        assert(Engine.BoxCollider ~= nil and Engine.CharacterController ~= nil and Engine.Rigidbody ~= nil)
        local path = Engine.NavMeshPath()
        assert(path.status == Engine.NavMeshPathStatus.PathInvalid)
        assert(not Engine.NavMesh.CalculatePath(Engine.Vector3(0, 0, 0), Engine.Vector3(1, 0, 0), -1, path))
    )");
}

}  // namespace
}  // namespace mavo
