/*
 * Names three layers, binds the types and opens a fresh Lua state before each test. Afterwards one
 * more frame runs while that state is still alive, and then the state goes. In between, tests run
 * checked Lua chunks, step frames and place boxes by their top face.
 */
#include "battle_fixture.h"

#include "app/bound_types.h"
#include "lua_checks.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace mavo::test {

void BattleTest::SetUp() {
    LayerMask::SetLayerName(kGroundLayer, "Ground");
    LayerMask::SetLayerName(kCharacterLayer, "Character");
    LayerMask::SetLayerName(kBearBoxLayer, "BearBox");
    // The type tables are the process's: bound once, as the host binds them, whichever
    // fixture comes first.
    app::RegisterBoundTypes();
    lua_ = std::make_unique<LuaState>();
    lua_->BindTypes();
    lua_->DoStringOrThrow(testing::kLuaChecks, "checks");
}

void BattleTest::TearDown() {
    Frames(1);
    lua_.reset();
}

void BattleTest::Lua(const std::string& code) { testing::RunLuaChecked(*lua_, code); }

void BattleTest::Frames(int count, double step) {
    for (int i = 0; i < count; ++i) FrameLoop::Instance().RunFrame(step);
}

Ref<SceneObject> BattleTest::Slab(float top, int layer, Vector3 size, float x, float z) {
    auto slab = SceneObject::Create("Slab");
    slab->SetLayer(layer);
    // The position is the box's centre: top 5 and height 1 give y 4.5.
    slab->transform().SetPosition({x, top - size.y / 2, z});
    slab->AddComponent<BoxCollider>().SetSize(size);
    return slab;
}

}  // namespace mavo::test
