// Scene parts that fade while something stands in a trigger volume: each occluder's own
// material is recorded once, its transparent twin made once, and both swap back and forth.

#include "harness.h"
#include "lua_checks.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/physics/collider.h"
#include "render/scene_transparent_occlusion.h"
#include "scene/scene_alpha_builder_trigger.h"
#include "scene_world.h"

namespace mavo::testing {
namespace {

TEST(Occlusion, ATriggerSwapsOccludersToOneTransparentTwinAndBack) {
    RoutineRunner::Instance().Reset();
    SceneManager::Reset();
    FrameLoop::Instance().Reset();
    Ref<SceneObject> volume = SceneObject::Create("Volume");
    auto& trigger = volume->AddComponent<SceneAlphaBuilderTrigger>();
    Ref<SceneObject> wall = SceneObject::Create("Wall");
    auto own = Material::Create(nullptr);
    own->SetColor("_Color", Color(1, 0, 0, 0.25f));
    wall->AddComponent<MeshRenderer>().SetSharedMaterial(own.Get());
    wall->AddComponent<SceneTransparentOcclusion>();
    auto& collider = wall->AddComponent<BoxCollider>();
    // An occluder without a renderer keeps whatever it has.
    Ref<SceneObject> bare = SceneObject::Create("Bare");
    bare->transform().SetParent(&wall->transform(), false);
    bare->AddComponent<SceneTransparentOcclusion>();
    FrameLoop::Instance().RunFrame(1.0 / 30);

    MeshRenderer& renderer = *wall->GetComponent<MeshRenderer>();
    trigger.OnTriggerEnter(&collider);
    Material* twin = renderer.sharedMaterial();
    ASSERT_NE(twin, own.Get());
    EXPECT_EQ(twin->renderQueue(), 3000);
    EXPECT_EQ(twin->GetColor("_Color"), Color(1, 0, 0, 1));
    trigger.OnTriggerExit(&collider);
    EXPECT_EQ(renderer.sharedMaterial(), own.Get());
    trigger.OnTriggerEnter(&collider);
    EXPECT_EQ(renderer.sharedMaterial(), twin) << "the twin is made once";
    EXPECT_EQ(trigger.materials.m_dicItemOldMat.size(), 1u);
    EXPECT_EQ(trigger.materials.m_dicOldMatAlphaMat.size(), 1u);
    EXPECT_EQ(wall->GetComponent<SceneTransparentOcclusion>()->TriggerObject(), wall.Get());
    trigger.OnTriggerExit(&collider);
    EXPECT_EQ(renderer.sharedMaterial(), own.Get());
}

// Occluders destroyed between two visits free their memory after the frame; new occluders that
// the allocator places at those addresses fade from their own material and get it back.
TEST(Occlusion, OccludersWhereDestroyedOnesStoodFadeFromTheirOwnMaterial) {
    RoutineRunner::Instance().Reset();
    SceneManager::Reset();
    FrameLoop::Instance().Reset();
    Ref<SceneObject> volume = SceneObject::Create("Volume");
    auto& trigger = volume->AddComponent<SceneAlphaBuilderTrigger>();
    auto Wall = [](const Ref<Material>& own) {
        Ref<SceneObject> wall = SceneObject::Create("Wall");
        wall->AddComponent<MeshRenderer>().SetSharedMaterial(own.Get());
        wall->AddComponent<SceneTransparentOcclusion>();
        wall->AddComponent<BoxCollider>();
        return wall;
    };
    auto red = Material::Create(nullptr);
    red->SetColor("_Color", Color(1, 0, 0, 1));
    // Occluders that were faded once are destroyed; their memory is freed after the frame.
    for (int i = 0; i < 8; ++i) {
        Ref<SceneObject> gone = Wall(red);
        FrameLoop::Instance().RunFrame(1.0 / 30);
        trigger.OnTriggerEnter(gone->GetComponent<BoxCollider>());
        trigger.OnTriggerExit(gone->GetComponent<BoxCollider>());
        DestroyImmediate(gone.Get());
    }
    FrameLoop::Instance().RunFrame(1.0 / 30);
    // New occluders, some soon at those addresses, each fade from their own material.
    auto blue = Material::Create(nullptr);
    blue->SetColor("_Color", Color(0, 0, 1, 1));
    std::vector<Ref<SceneObject>> walls;
    for (int i = 0; i < 200; ++i) walls.push_back(Wall(blue));
    FrameLoop::Instance().RunFrame(1.0 / 30);
    for (const Ref<SceneObject>& wall : walls) {
        MeshRenderer& renderer = *wall->GetComponent<MeshRenderer>();
        trigger.OnTriggerEnter(wall->GetComponent<BoxCollider>());
        EXPECT_EQ(renderer.sharedMaterial()->GetColor("_Color"), Color(0, 0, 1, 1)) << "faded from another's material";
        trigger.OnTriggerExit(wall->GetComponent<BoxCollider>());
        EXPECT_EQ(renderer.sharedMaterial(), blue.Get());
    }
}

struct Pixel {
    int r, g, b;
};

/// The pixel at the middle of the screen, as the last frame left it.
Pixel ScreenCentre(const std::string& shot) {
    GraphicsDevice& d = GraphicsDevice::Instance();
    d.SetRenderTarget(nullptr);
    std::vector<uint8_t> all = d.ReadPixels(0, 0, d.screenWidth, d.screenHeight);
    if (const char* folder = std::getenv("MAVO_TEST_SCREENSHOTS")) {
        GraphicsDevice::WritePng(fs::path(folder) / (shot + ".png"), d.screenWidth, d.screenHeight, all);
    }
    size_t at = (static_cast<size_t>(d.screenHeight / 2) * static_cast<size_t>(d.screenWidth) + static_cast<size_t>(d.screenWidth / 2)) * 4;
    return {all[at], all[at + 1], all[at + 2]};
}

// In the sample game, a red wall in front of the main camera with a blue backdrop behind it
// fades while a trigger volume stands over it: the backdrop shows through the wall's
// transparent twin, and the wall is its own red again once the volume has moved away.
TEST(OcclusionInAGame, AnOccluderInTheTriggerShowsWhatStandsBehindIt) {
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    game.Lua(kLuaChecks);
    game.Lua(R"lua(
        CloseModule("HomeUI")
        local V3 = Engine.Vector3
        local eye = GameVars.mainCamera.transform
        local function Block(name, distance, scale, colour)
            local o = Engine.SceneObject(name)
            o.transform.position = eye.position + eye.forward * distance
            o.transform.rotation = eye.rotation
            o.transform.localScale = scale
            o:AddComponent("Engine.MeshFilter").sharedMesh = Engine.Mesh.cube
            local material = Engine.Material(Engine.Shader.Find("Mavo/Unlit"))
            material.color = colour
            o:AddComponent("Engine.MeshRenderer").sharedMaterial = material
            return o
        end
        Block("Backdrop", 14, V3(60, 60, 1), Engine.Color(0, 0, 1, 1))
        wall = Block("Wall", 6, V3(3, 3, 0.5), Engine.Color(1, 0, 0, 1))
        wall:AddComponent("SceneTransparentOcclusion")
        wall:AddComponent("Engine.BoxCollider")
        wall:AddComponent("Engine.Rigidbody").isKinematic = true
        over = wall.transform.position
        volume = Engine.SceneObject("Volume")
        volume.transform.position = over + V3(0, 100, 0)
        local box = volume:AddComponent("Engine.BoxCollider")
        box.isTrigger = true
        box.size = V3(5, 5, 5)
        volume:AddComponent("SceneAlphaBuilderTrigger")
    )lua");
    game.Frames(3);
    Pixel own = ScreenCentre("occluder_own");
    EXPECT_GT(own.r, 200);
    EXPECT_LT(own.b, 30);

    game.Lua("volume.transform.position = over");
    game.Frames(3);
    Pixel faded = ScreenCentre("occluder_faded");
    EXPECT_FALSE(faded.r > 200 && faded.g < 40 && faded.b > 200) << "magenta: the twin has no shader";
    EXPECT_GT(faded.b, 100) << "the backdrop shows through";
    EXPECT_LT(faded.b, 200) << "the wall still covers part of it";
    game.Lua(R"lua(
        local twin = wall:GetComponent("Engine.MeshRenderer").sharedMaterial
        expectEq("Legacy Shaders/Diffuse Alpha", twin.shader and twin.shader.name, "the twin's shader")
    )lua");

    game.Lua("volume.transform.position = over + Engine.Vector3(0, 100, 0)");
    game.Frames(3);
    Pixel back = ScreenCentre("occluder_back");
    EXPECT_GT(back.r, 200);
    EXPECT_LT(back.b, 30);
}

}  // namespace
}  // namespace mavo::testing
