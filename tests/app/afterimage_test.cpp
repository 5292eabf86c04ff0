// After-images over the running sample: a fighter of the town asked for a copy of its model
// by a script, the copy placed beside it, and the colours drawn where each stands.

#include "character/avatar_control.h"
#include "character/fight_character.h"
#include "character/scene_character_info_to_lua.h"
#include "core/game_vars.h"
#include "live_sample.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"

namespace mavo::testing {
namespace {

using Afterimage = LiveSample;

TEST_F(Afterimage, ACopyOfAFighterIsDrawnInTheAfterimageShaderNotItsOwnLook) {
    // The tour's walk: the town, and fighters placed in it with the sample's figure.
    game->Lua("Walk = require('tour.stages'); WalkRun = Walk.Begin(Walk.Find('walk'))");
    auto fighter = [] { return SceneCharacterInfoToLua::GetFightCharacter(102); };
    ASSERT_TRUE(FramesUntil([&] {
        return fighter() && fighter()->avatarControl && fighter()->avatarControl->mainAnimator();
    })) << "the fighter's model loads"
        << errors;
    game->Lua(R"(
        local fighter = SceneCharacterInfoToLua.GetFightCharacter(102)
        Copy = fighter:CreateShadow()
        Copy.transform.position = fighter.transform.position + Engine.Vector3(2, 0, 0)
    )");
    game->Frames(2);

    Draw("afterimage");
    Camera* camera = GameVars::mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    auto chestOf = [&](Vector3 feet) {
        const Vector3 at = camera->WorldToScreenPoint(feet + Vector3(0, 1.65f, 0));
        return PixelAt(at.x, at.y);
    };
    const Vector3 feet = fighter()->transform().position();
    const Pixel own = chestOf(feet);
    const Pixel copy = chestOf(feet + Vector3(2, 0, 0));
    EXPECT_GT(own.b, own.r + 40) << "the fighter's own coat is lit blue";
    // The after-image shader is unlit and takes neither the figure's colours nor its light:
    // white, at full strength until something fades it.
    EXPECT_GT(copy.r, 235);
    EXPECT_GT(copy.g, 235);
    EXPECT_GT(copy.b, 235);
    EXPECT_TRUE(errors.empty()) << errors;
}

}  // namespace
}  // namespace mavo::testing
