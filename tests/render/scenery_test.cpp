// The look of a scene: material levels, the water grid, the environment stack, cube texture
// binders and the rotating backdrop.
#include <gtest/gtest.h>

#include "../platform/engine/engine_fixture.h"
#include "app/bound_types.h"
#include "core/game_vars.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/renderer.h"
#include "platform/runtime/log.h"
#include "render/cube_texture_binders.h"
#include "render/environment_color_control.h"
#include "render/game_scene_always_rotation.h"
#include "render/game_scene_rotation.h"
#include "render/lod_material.h"
#include "render/water_lake_mesh.h"

namespace mavo::testing {
namespace {

// Builds small scene objects, sets the public fields of their rendering components, then steps
// frames or switches objects on and reads back the materials, meshes, render settings and angles.
// Both fixtures register the bound types and clear the state that outlives one component: the
// render settings and the list of environment controls. The drum fixture adds two themes and a
// light root, which Build hands to a rotation component. Order matters throughout: fields are
// filled in before the frame or activation that first uses them.
class SceneryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterBoundTypes();
        RenderSettings::Reset();
        // The list is reached through the class, not through a scene, so a control left behind by
        // another test would still be stacked here and could decide the colours.
        EnvironmentColorControl::listEcc().clear();
    }
    void TearDown() override {
        RenderSettings::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(SceneryTest, AnyLevelAppliesTheHighSetOrTheFirstThatExists) {
    auto shared = Material::Create(nullptr);
    shared->SetRenderQueue(2600);
    auto high = Material::Create(nullptr), medium = Material::Create(nullptr);
    // All four renderers start from the same shared material, so a later difference comes from the
    // level component alone. Without withHigh the high slot stays empty, which forces the fallback
    // to the medium one.
    auto make = [&](const char* name, bool withHigh, int layer) -> LODMaterial& {
        auto o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->AddComponent<MeshRenderer>().SetSharedMaterial(shared.Get());
        auto& lod = o->AddComponent<LODMaterial>();
        if (withHigh) lod.high_Material = high;
        lod.medium_Material = medium;
        return lod;
    };
    LODMaterial& a = make("with high", true, 0);
    LODMaterial& b = make("medium only", false, 0);
    LODMaterial& c = make("own copy", true, 8);
    LODMaterial& split = make("split", true, 0);
    // Takes this component out of the common level change that follows, so its renderer must still
    // hold the shared material at the end.
    split.SplitLODDic();
    // Low is requested but high is stored: the level passed in does not choose the set. A
    // component with no high material then falls to the first one it has.
    LODMaterial::SetLOD(0, LODMaterial_Level::low);
    EXPECT_EQ(LODMaterial::dicSetting[0], LODMaterial_Level::high);
    EXPECT_EQ(a.cacheRender->sharedMaterial(), high.Get());
    EXPECT_EQ(high->renderQueue(), 2600);  // takes the queue of what it replaces
    EXPECT_EQ(b.cacheRender->sharedMaterial(), medium.Get());
    EXPECT_NE(c.cacheRender->sharedMaterial(), high.Get());  // layer 8 draws its own copy
    EXPECT_NE(c.cacheRender->sharedMaterial(), shared.Get());
    EXPECT_EQ(split.cacheRender->sharedMaterial(), shared.Get());
}

TEST_F(SceneryTest, WaterGridHasItsSizeVertexPatternAndTriangles) {
    auto water = SceneObject::Create("water");
    auto& filter = water->AddComponent<MeshFilter>();
    auto& lake = water->AddComponent<WaterLakeMesh>();
    // row_num counts the points along x and lin_num the lines along y, so 3 by 2 gives 6 vertices.
    // Both must be set before the frame that builds the mesh.
    lake.row_num = 3;
    lake.lin_num = 2;
    Frames(1);
    Mesh* mesh = filter.sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 6);
    // Positions are spread over 0 to 1 whatever the counts: the middle of three columns lies at 1
    // / 2 = 0.5, and the last point of the last line at (1, 1).
    EXPECT_EQ(mesh->vertices()[1], Vector3(0.5f, 0, 0));
    EXPECT_EQ(mesh->vertices()[5], Vector3(1, 1, 0));
    // With three points a line, the neighbour of point p on the next line is p + 3. The first cell
    // has corners 0, 1, 3 and 4 and gives 0-4-1 and 0-3-4; the second is the same shifted by one.
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<uint32_t>{0, 4, 1, 0, 3, 4, 1, 5, 2, 1, 4, 5}));
    EXPECT_EQ(lake.colors[4], (VertexColor32{238, 238, 238, 255}));

    // Sides are kept within 2 ... 1000; colours repeat every 12 lines and columns.
    auto big = SceneObject::Create("big water");
    big->AddComponent<MeshFilter>();
    auto& wide = big->AddComponent<WaterLakeMesh>();
    wide.row_num = 1;
    wide.lin_num = 5000;
    Frames(1);
    EXPECT_EQ(wide.row_num, 2);
    EXPECT_EQ(wide.lin_num, 1000);
    // A grid has one cell fewer than points on each side, and each cell takes two triangles of
    // three indices: 6 * (2 - 1) * (1000 - 1) = 5994.
    EXPECT_EQ(wide.indexs.size(), 6u * 1 * 999);
    EXPECT_EQ(wide.colors[13 * 2 + 1], (VertexColor32{238, 238, 238, 255}));
    auto grid = SceneObject::Create("grid");
    grid->AddComponent<MeshFilter>();
    auto& cells = grid->AddComponent<WaterLakeMesh>();
    cells.row_num = cells.lin_num = 14;
    Frames(1);
    EXPECT_EQ(cells.colors[13 * 14 + 2], (VertexColor32{238, 68, 238, 255}));
}

TEST_F(SceneryTest, EnvironmentControlsStackAndTheTopOneApplies) {
    auto make = [](Color ambient, bool fog) -> EnvironmentColorControl& {
        auto o = SceneObject::Create("environment");
        // The object stays inactive while the fields are filled in, so the control joins the stack
        // with its final colours when the test activates it.
        o->SetActive(false);
        auto& c = o->AddComponent<EnvironmentColorControl>();
        c.ambientColor = ambient;
        c.fog = fog;
        c.fogColort = Color::red();
        return c;
    };
    EnvironmentColorControl& a = make({0.1f, 0, 0, 1}, true);
    EnvironmentColorControl& b = make({0, 0.2f, 0, 1}, false);
    a.sceneObject().SetActive(true);
    b.sceneObject().SetActive(true);
    // The control activated last is on top, so its ambient colour and its switched-off fog replace
    // those of the first.
    EXPECT_EQ(RenderSettings::ambientLight, Color(0, 0.2f, 0, 1));
    EXPECT_FALSE(RenderSettings::fog);
    // Removing the top control brings back the whole look of the one below, fog included, without
    // that one being enabled again.
    b.SetEnabled(false);
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.1f, 0, 0, 1));
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor, Color::red());
    a.SetEnabled(false);
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.1f, 0, 0, 1));  // an empty stack keeps the look

    // A control that does not edit fog leaves it as it was.
    EnvironmentColorControl& c = make({0, 0, 0.3f, 1}, false);
    // Fog is still on from the first control, and this one carries fog = false. Seeing fog on
    // afterwards proves that the flag was skipped, while the ambient mode was still applied.
    c.isEditorFog = false;
    c.ambientMode = EnvironmentModel::Gradient;
    c.sceneObject().SetActive(true);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Trilight);
}

TEST_F(SceneryTest, SkyboxBinderWithoutASkyboxLogsAndBindsNothing) {
    std::vector<std::string> logged;
    // The sink writes into a local vector by reference, so it has to be removed before this test
    // returns.
    Log::SetSink([&](LogLevel, const std::string& line) { logged.push_back(line); });
    auto o = SceneObject::Create("sky binder");
    auto& renderer = o->AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(Material::Create(nullptr).Get());
    o->AddComponent<BindSkyBoxTexToShaderCubeTex>().meshRender = &renderer;
    Frames(1);
    // Reset ahead of the assertions, because a failing ASSERT leaves the function at once and
    // would keep a sink that refers to a dead vector.
    Log::SetSink(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(BindSkyBoxTexToShaderCubeTex::kFailure), std::string::npos);
    EXPECT_EQ(renderer.sharedMaterial()->GetTexture("_Cubemap"), nullptr);
}

TEST(BackdropAngles, NormaliseIntoHalfTurns) {
    struct Case {
        float in, out;
    };
    // The range excludes -180 and includes 180: 180 stays as it is, 190 becomes 190 - 360 = -170,
    // and -200 becomes -200 + 360 = 160.
    for (Case c : {Case{350, -10}, Case{180, 180}, Case{190, -170}, Case{400, 40}, Case{-200, 160}, Case{10, 10}}) {
        EXPECT_NEAR(GameSceneAlwaysRotation::NormaliseZ(c.in), c.out, 1e-4) << c.in;
    }
}

/// A drum with two themes of plain segments (the second with an opening segment), lit from
/// a root whose light blends to the theme's.
class BackdropTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        drum = SceneObject::Create("drum");
        for (int t = 0; t < 2; ++t) {
            auto theme = Make<RotationNode>();
            theme->loopNode = Template("loop " + std::to_string(t));
            if (t == 1) {
                theme->aniNode = Template("opening 1");
                // This lamp has the same name as the live one under the light root. The blend
                // should carry the live lamp from its intensity of 1 to the 3 set here.
                auto lamp = SceneObject::Create("Lamp");
                lamp->transform().SetParent(&theme->aniNode->transform(), false);
                lamp->AddComponent<Light>().intensity = 3;
            }
            // A frame lasts a thirtieth of a second, so this turns the drum 24 degrees a frame and
            // lets one segment pass the front in each.
            theme->rotationSpeed = 24.0f * 30;  // a little over one spacing a frame
            themes.push_back(theme);
        }
        lightRoot = SceneObject::Create("lights");
        auto lamp = SceneObject::Create("Lamp");
        lamp->transform().SetParent(&lightRoot->transform(), false);
        liveLamp = &lamp->AddComponent<Light>();
        liveLamp->intensity = 1;
    }
    SceneObject* Template(const std::string& name) {
        auto o = SceneObject::Create(name);
        o->transform().SetParent(&drum->transform(), false);
        return o.Get();
    }
    // No frame runs between adding the component and filling in its themes, lights and ring size,
    // so the drum starts with all of them. Callers must step a frame before they look at the ring.
    GameSceneAlwaysRotation& Build(int loopCount = 3) {
        auto& rotation = drum->AddComponent<GameSceneAlwaysRotation>();
        for (auto& t : themes) rotation.rotationNodes->Add(t);
        rotation.lightRoot = lightRoot.Get();
        rotation.SetRotationNodesLoopCount(loopCount);
        rotation.lerpTime = 0.1f;
        return rotation;
    }
    std::vector<std::string> RingNames(GameSceneAlwaysRotation& r) {
        std::vector<std::string> names;
        // A missing node still yields an entry, so the positions in the list match those in the
        // ring.
        for (auto& [k, node] : r.nodeGOList) names.push_back(node ? node->name() : "?");
        return names;
    }
    Ref<SceneObject> drum, lightRoot;
    Light* liveLamp = nullptr;
    std::vector<Ref<RotationNode>> themes;
};

TEST_F(BackdropTest, AThemeChangeRunsThroughOpeningAndOrdinarySegments) {
    auto& rotation = Build();
    std::vector<RotationType> seen;
    std::vector<std::string> backs;
    for (int i = 0; i < 4; ++i) {
        Frames(1);  // the first also starts the drum: a ring of three of the first theme
        ASSERT_EQ(rotation.nodeGOList.size(), 3u);
        seen.push_back(rotation.rotationType);
        backs.push_back(RingNames(rotation).back());
    }
    EXPECT_FALSE(themes[0]->loopNode->activeSelf());  // templates stay hidden
    // The first passage starts the change: the opening joins at the back, then two ordinary
    // segments, and a third that ends the change.
    using R = RotationType;
    EXPECT_EQ(seen, (std::vector<R>{R::PrepareFirst, R::PrepareSecond, R::PrepareThird, R::Looping}));
    for (size_t i = 0; i < backs.size(); ++i) {
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test: a segment's name may continue after the template's.
        EXPECT_EQ(backs[i].rfind(i == 0 ? "opening 1" : "loop 1", 0), 0u) << i << ": " << backs[i];
    }
    EXPECT_EQ(rotation.nodeIndex, 1);
}

TEST_F(BackdropTest, TheOpeningBlendsTheLightsToTheThemeOnce) {
    auto& rotation = Build();
    // The blend takes 0.1 seconds, about three frames. Twelve leave room for the opening segment
    // to travel from the back of the ring to the front first.
    Frames(12);
    // The opening segment came to the front: the blend ran for its tenth of a second.
    EXPECT_NEAR(liveLamp->intensity, 3, 1e-3);
    EXPECT_GE(rotation.lerpValue, 1);
}

TEST_F(BackdropTest, PausedDrumFreezesAndAZeroRingIsEmpty) {
    auto& rotation = Build();
    Frames(1);
    rotation.SetMulSpeed(0);
    float z = drum->transform().localEulerAngles().z;
    Frames(5);
    // Compared exactly, since a speed factor of zero must add nothing at all, not even a rounding
    // error.
    EXPECT_EQ(drum->transform().localEulerAngles().z, z);

    // Zero and negative sizes must both give an empty ring, and the frames that follow must cope
    // with having no segment to turn.
    for (int count : {0, -2}) {
        auto other = SceneObject::Create("other drum");
        auto& empty = other->AddComponent<GameSceneAlwaysRotation>();
        for (auto& t : themes) empty.rotationNodes->Add(t);
        empty.SetRotationNodesLoopCount(count);
        Frames(3);
        EXPECT_TRUE(empty.nodeGOList.empty()) << count;
    }
}

TEST_F(BackdropTest, StartAngleAddsTheAngleBetweenTwoPoints) {
    auto& rotation = Build();
    Frames(1);
    // Stops the drum so that the angles below come from SetStartAngle alone.
    rotation.SetMulSpeed(0);
    float z = drum->transform().localEulerAngles().z;
    rotation.SetStartAngle({0, 2, 0}, {2, 0, 0});
    EXPECT_NEAR(drum->transform().localEulerAngles().z, std::fmod(z + 90, 360.0f), 1e-3);
    // The points are swapped, yet another 90 degrees is added instead of taken away: the angle
    // between them is unsigned, and each call builds on the last.
    rotation.SetStartAngle({2, 0, 0}, {0, 2, 0});
    EXPECT_NEAR(drum->transform().localEulerAngles().z, std::fmod(z + 180, 360.0f), 1e-3);
}

TEST_F(SceneryTest, TwoSegmentDrumSendsTheFrontSegmentBehindOnceItPassed) {
    auto drum = SceneObject::Create("drum");
    drum->SetActive(false);  // the component reads its segments when it is created
    auto front = SceneObject::Create("front");
    auto behind = SceneObject::Create("behind");
    front->transform().SetParent(&drum->transform(), false);
    behind->transform().SetParent(&drum->transform(), false);
    behind->transform().SetLocalEulerAngles({0, 0, 20});
    auto& rotation = drum->AddComponent<GameSceneRotation>();
    rotation.frontNode = front.Get();
    rotation.behindNode = behind.Get();
    rotation.speed = 30;  // a degree a frame
    drum->SetActive(true);
    // The spacing is the difference between the two segments' z angles, 20 - 0, and is already
    // known on activation, before a frame has run.
    EXPECT_FLOAT_EQ(rotation.disRotationZ, 20);
    Frames(4);  // a fifth of the spacing: not yet
    EXPECT_EQ(rotation.frontNode.Get(), front.Get());
    // The fifth degree, a quarter of the spacing, completes the passage and swaps the two roles.
    Frames(1);
    EXPECT_EQ(rotation.frontNode.Get(), behind.Get());
    // The passed segment moves from 0 to 0 - 2 * 20 = -40, read back as 320, which puts it one
    // spacing behind the new front.
    EXPECT_NEAR(front->transform().localEulerAngles().z, 320, 1e-3);  // two spacings back
}

}  // namespace
}  // namespace mavo::testing
