// The sample's avatar demo on the generated models: three figures on the stage, the hero
// armed with its sword and swinging it.

#include "avatar_fixture.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/texture.h"

namespace mavo::testing {
namespace {

// Runs the sample's avatar script on the generated models and checks both its state and its
// picture. The test loads the script into the fixture's Lua state, steps frames until the sword,
// the other two animators and the hero's swing have appeared in turn, then renders one frame into
// a texture and counts coat colours.
class AvatarDemoTest : public AvatarTest {};

TEST_F(AvatarDemoTest, ThreeFiguresStandOnTheStageAndTheHeroWieldsItsSword) {
    auto source = files::ReadText(SourceRoot() / "sample/game/Lua/demos/avatar.lua");
    ASSERT_TRUE(source);
    // The look-up has to exist before the script starts; an unknown table or row answers nil
    // instead of raising an error.
    Lua("Base = Base or {db = {}}; function LuaPort_Get_DBSingleCfg(db, id) return Base.db[db] and Base.db[db][id] end");
    Lua("demo = (function() " + *source + " end)(); demo.Start()");
    ASSERT_TRUE(FramesUntil("demo.hero:FindBone('Weapon') ~= nil and demo.hero:FindBone('Weapon').childCount == 1"));
    ASSERT_TRUE(FramesUntil("demo.mage.mainAnimator ~= nil and demo.guard.mainAnimator ~= nil"));
    Frames(1);
    EXPECT_TRUE(LuaTrue("demo.mage.mainAnimator:GetCurrentAnimatorStateInfo(0):IsName('Run')"));
    ASSERT_TRUE(FramesUntil("demo.hero.curAnimationName == 'Attack'")) << "the hero swings within a few seconds";

    SceneObject* eye = SceneObject::Find("avatar camera");
    ASSERT_NE(eye, nullptr);
    auto target = Make<RenderTexture>(96, 64, 24);
    eye->GetComponent<Camera>()->targetTexture = target;
    Frames(1);
    std::vector<uint8_t> rgba = target->ReadPixels();
    int coats[3] = {0, 0, 0};  // blue hero, purple mage, red guard
    // Coats are told apart by margins between channels, and the classes overlap: a pixel of 100,
    // 50, 150 counts as both blue and purple.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        if (b > r + 40 && b > g + 20) ++coats[0];
        if (r > g + 30 && b > g + 30) ++coats[1];
        if (r > g + 40 && r > b + 40) ++coats[2];
    }
    for (int coat : coats) EXPECT_GT(coat, 10);
}

}  // namespace
}  // namespace mavo::testing
