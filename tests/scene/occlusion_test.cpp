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

// An occluder destroyed between two visits frees its memory after the frame; a new occluder
// that the allocator places at its address fades from its own material and gets it back.
TEST(Occlusion, AnOccluderAtTheAddressOfADestroyedOneKeepsItsOwnMaterial) {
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
    const SceneObject* address = nullptr;
    {
        Ref<SceneObject> first = Wall(red);
        address = first.Get();
        FrameLoop::Instance().RunFrame(1.0 / 30);
        trigger.OnTriggerEnter(first->GetComponent<BoxCollider>());
        trigger.OnTriggerExit(first->GetComponent<BoxCollider>());
        DestroyImmediate(first.Get());
    }
    FrameLoop::Instance().RunFrame(1.0 / 30);
    auto blue = Material::Create(nullptr);
    blue->SetColor("_Color", Color(0, 0, 1, 1));
    std::vector<Ref<SceneObject>> made;
    SceneObject* reused = nullptr;
    for (int i = 0; i < 1000 && !reused; ++i) {
        made.push_back(Wall(blue));
        if (made.back().Get() == address) reused = made.back().Get();
    }
    if (!reused) GTEST_SKIP() << "the allocator gave that address to no new object";
    FrameLoop::Instance().RunFrame(1.0 / 30);
    MeshRenderer& renderer = *reused->GetComponent<MeshRenderer>();
    trigger.OnTriggerEnter(reused->GetComponent<BoxCollider>());
    EXPECT_EQ(renderer.sharedMaterial()->GetColor("_Color"), Color(0, 0, 1, 1)) << "faded from another's material";
    trigger.OnTriggerExit(reused->GetComponent<BoxCollider>());
    EXPECT_EQ(renderer.sharedMaterial(), blue.Get());
}

}  // namespace
}  // namespace mavo::testing
