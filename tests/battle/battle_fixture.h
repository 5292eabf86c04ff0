#pragma once
// What the battle tests share: the battle tools bound into a Lua state with the test checks,
// the package's layers named, ground boxes, and frames through the engine's frame loop.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/script/lua_state.h"

namespace mavo::test {

class BattleTest : public ::testing::Test {
protected:
    static constexpr int kGroundLayer = 9;
    static constexpr int kCharacterLayer = 10;
    static constexpr int kBearBoxLayer = 16;

    void SetUp() override;
    void TearDown() override;

    /// Runs a chunk with `expectEq` and `expectError` at hand; a Lua error fails the test.
    void Lua(const std::string& code);
    static void Frames(int count, double step = 0.02);
    /// A box whose top face lies at `top`, on `layer`.
    static Ref<SceneObject> Slab(float top, int layer, Vector3 size = {20, 1, 20}, float x = 0, float z = 0);

    std::unique_ptr<LuaState> lua_;
};

}  // namespace mavo::test
