// Scene parts that fade while something stands in a trigger volume: each occluder's own
// material is recorded once, its transparent twin made once, and both swap back and forth.

#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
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

}  // namespace
}  // namespace mavo::testing
