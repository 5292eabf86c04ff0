// The avatar on screen: a skinned figure drawn by a camera, wearing a sword on its hand bone,
// and its tint reaching every renderer of the body.

#include "avatar_equipment.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/texture.h"

namespace mavo::testing {
namespace {

constexpr int kWidth = 48, kHeight = 96;

struct Census {
    int blue = 0;    // the figure's coat
    int steel = 0;   // the blade: bright and nearly grey
    int lit = 0;     // anything but the black background
};

Census Count(const std::vector<uint8_t>& rgba) {
    Census c;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        if (r + g + b > 30) ++c.lit;
        if (b > 60 && b > r + 40 && b > g + 15) ++c.blue;
        if (r > 120 && g > 120 && b > 120 && std::abs(r - b) < 40) ++c.steel;
    }
    return c;
}

class AvatarPictureTest : public AvatarTest {
protected:
    void WriteSources(const fs::path& extra) override { WriteEquipmentSources(extra); }
    void SetUp() override {
        AvatarTest::SetUp();
        Lua(kEquipTable);
        auto eye = SceneObject::Create("eye");
        // From the side, where the blade held forward shows its length.
        eye->transform().SetPosition({-4.5f, 1.3f, 0});
        eye->transform().SetEulerAngles({0, 90, 0});
        camera = &eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        target = Make<RenderTexture>(kWidth, kHeight, 24);
        camera->targetTexture = target;
        auto sun = SceneObject::Create("sun");
        sun->transform().SetEulerAngles({30, 20, 0});
        sun->AddComponent<Light>();
    }
    Census Picture() {
        Frames(1);
        return Count(target->ReadPixels());
    }
    Camera* camera = nullptr;
    Ref<RenderTexture> target;
};

TEST_F(AvatarPictureTest, ASkinnedFigureWearsItsSwordAndTakesItsTint) {
    ASSERT_TRUE(Preload({kSword}));
    Lua(R"(
        c = AvatarControl.Create(true)
        c.objRoot = Engine.SceneObject("owner")
        c:CreateMain("AvatarRes/Model/Model_hero.mavo3d", "", 0)
        c:SetAvatarCell(3, 301)
        c:Play("Attack", nil, 0.35)   -- the sword arm raised
    )");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    Census armed = Picture();
    EXPECT_GT(armed.blue, 80) << "the figure's coat";
    EXPECT_GT(armed.steel, 10) << "the blade";
    Lua("c:SetAvatarCellVisible(3, false)");
    Census bare = Picture();
    EXPECT_LT(bare.steel, armed.steel / 4) << "the sword went with its cell";
    EXPECT_GT(bare.blue, 80);
    Lua("c.avatarMaterial:SetColor(Engine.Color(1, 0.2, 0.2, 1))");
    Census tinted = Picture();
    EXPECT_LT(tinted.blue, bare.blue / 10) << "the tint reaches the skinned body";
    EXPECT_GT(tinted.lit, bare.blue);
}

}  // namespace
}  // namespace mavo::testing
