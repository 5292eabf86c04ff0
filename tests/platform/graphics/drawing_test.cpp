// Pixels drawn by the frame's pass, read back from an off-screen context.
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/graphics/light.h"
#include "platform/graphics/render_settings.h"

namespace mavo::testing {
namespace {

// Builds small scenes of cameras, quads, lights and meshes, draws them with Frame() and compares
// single pixels with the colour worked out for them. A scene has to be complete before Frame(),
// since Centre() and Screen() read what the last frame left; a test that changes a setting
// therefore draws again before it looks. An unturned camera faces +z, so a quad with a larger z is
// farther away. Logged messages gather in errors across the frames of a test, which is how "once"
// is checked. RenderSettings and QualitySettings are static state, not part of one scene.
const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kMagenta{255, 0, 255, 255};

TEST_F(GlTest, UnlitQuadInFrontOfPerspectiveCameraCoversTheCentre) {
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test:
    // "OpenGL ES 3.0" and "OpenGL ES 3.2" both pass.
    EXPECT_EQ(GraphicsDevice::Instance().version().rfind("OpenGL ES 3", 0), 0u)
        << GraphicsDevice::Instance().version();
    AddCamera({0, 0, -5});
    auto red = Unlit(Color::red());
    AddQuad({0, 0, 0}, red.Get());
    Frame();
    EXPECT_EQ(Centre(), kRed);
    EXPECT_EQ(Screen(1, 1), kBlack);  // a unit quad at 5 units does not reach the corner
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GlTest, QuadBehindTheCameraOrCulledByBoundsIsNotDrawn) {
    AddCamera({0, 0, -5});
    auto red = Unlit(Color::red());
    AddQuad({0, 0, -10}, red.Get());
    Frame();
    EXPECT_EQ(Centre(), kBlack);
    // A black centre alone would also result from clipping on the GPU. The item count of 0 proves
    // that the quad was dropped before it was queued.
    EXPECT_EQ(RenderPipeline::Instance().lastItemCount, 0);
}

TEST_F(GlTest, OrthographicCameraWithCullingMaskSkipsALayer) {
    Camera& camera = AddCamera({0, 0, -5}, true);
    camera.orthographicSize = 2;
    // Every bit except bit 8 is set, so the camera takes all layers but the one of the green quad.
    camera.cullingMask = ~(1 << 8);
    auto red = Unlit(Color::red());
    auto green = Unlit(Color::green());
    AddQuad({0, 1, 0}, red.Get(), 1, 0);
    AddQuad({0, -1, 0}, green.Get(), 1, 8);
    Frame();
    // Orthographic size 2: the top quarter's centre holds the layer-0 quad.
    EXPECT_EQ(Screen(kWidth / 2, kHeight * 3 / 4), kRed);
    EXPECT_EQ(Screen(kWidth / 2, kHeight / 4), kBlack);
    // -1 has all 32 bits set. The scene is otherwise unchanged, so the green quad that now appears
    // was held back by the mask alone.
    camera.cullingMask = -1;
    Frame();
    EXPECT_EQ(Screen(kWidth / 2, kHeight / 4), kGreen);
}

TEST_F(GlTest, OverlayCameraDrawsOverItsBaseAndKeepsItsImage) {
    Camera& base = AddCamera({0, 0, -5});
    base.cullingMask = 1 << 0;
    Camera& overlay = AddCamera({0, 0, -5});
    // Both cameras stand in the same place and their masks do not overlap, so each quad can come
    // from one camera only: red from the base, green from the overlay.
    overlay.renderType = CameraRenderType::Overlay;
    overlay.cullingMask = 1 << 5;
    base.cameraStack().push_back(&overlay);
    auto red = Unlit(Color::red());
    auto green = Unlit(Color::green());
    AddQuad({0, 0, 0}, red.Get(), 3, 0);
    // Behind the red quad in depth, yet drawn over it: the overlay clears depth only.
    AddQuad({0, 0, 2}, green.Get(), 0.5f, 5);
    Frame();
    EXPECT_EQ(Centre(), kGreen);
    // With a 60 degree view over 160 pixels, the red quad reaches about 42 pixels from the middle
    // (1.5 units at distance 5) and the green one about 5 (0.25 units at distance 7). 25 pixels
    // out is thus red only, and it would be lost if the overlay cleared the colour.
    EXPECT_EQ(Screen(kWidth / 2 + 25, kHeight / 2), kRed);

    // An overlay that is not in any stack draws nothing of its own.
    base.cameraStack().clear();
    Frame();
    EXPECT_EQ(Centre(), kRed);
}

TEST_F(GlTest, CamerasDrawInDepthOrder) {
    // The camera with the higher depth is created first, so drawing in creation order would give
    // the wrong picture: the second camera would then put its red quad over the blue one.
    Camera& late = AddCamera({0, 0, -5});
    late.depth = 2;
    late.cullingMask = 1 << 8;
    // Clearing depth but not colour keeps the early camera's image and lets the blue quad at z = 1
    // pass the depth test behind the red one at z = 0.
    late.clearFlags = CameraClearFlags::Depth;
    Camera& early = AddCamera({0, 0, -5});
    early.depth = -1;
    early.cullingMask = 1 << 0;
    auto red = Unlit(Color::red());
    auto blue = Unlit(Color::blue());
    AddQuad({0, 0, 0}, red.Get(), 2, 0);
    AddQuad({0, 0, 1}, blue.Get(), 0.5f, 8);
    Frame();
    EXPECT_EQ(Centre(), kBlue);
}

TEST_F(GlTest, CameraRendersIntoTargetTextureThatReadsBack) {
    Camera& camera = AddCamera({0, 0, -5}, false, Color::black());
    auto target = Make<RenderTexture>(32, 48, 24);
    camera.targetTexture = target;
    auto blue = Unlit(Color::blue());
    AddQuad({0, 0, 0}, blue.Get());
    Frame();
    auto pixels = target->ReadPixels();
    // At() needs the row width to find a pixel in the flat array; (16, 24) is the middle of the 32
    // by 48 image.
    EXPECT_EQ(At(pixels, 32, 16, 24), kBlue);
    EXPECT_EQ(At(pixels, 32, 0, 0), kBlack);
    // The camera draws into its texture, not the screen.
    EXPECT_NE(Centre(), kBlue);
    // The camera's pixel size follows its target texture and no longer the screen.
    EXPECT_EQ(camera.pixelWidth(), 32);
}

TEST_F(GlTest, RenderOnDemandDrawsADisabledCamera) {
    Camera& camera = AddCamera({0, 0, -5});
    auto target = Make<RenderTexture>(16, 16, 24);
    camera.targetTexture = target;
    // The object and its target stay in place; only the camera's part in Frame() ends. Render()
    // further down must work in spite of this flag.
    camera.SetEnabled(false);
    auto red = Unlit(Color::red());
    AddQuad({0, 0, 0}, red.Get(), 4);
    Frame();
    // Only "not red" is checked, because no camera has drawn or cleared this texture yet and its
    // content is not defined by the test.
    EXPECT_NE(At(target->ReadPixels(), 16, 8, 8), kRed) << "a disabled camera is not part of the frame";
    camera.Render();
    EXPECT_EQ(At(target->ReadPixels(), 16, 8, 8), kRed);
}

TEST_F(GlTest, MissingShaderDrawsInSignalColourAndLogsOnce) {
    AddCamera({0, 0, -5});
    auto material =
        Material::Parse(R"({"shader": "Game/Does Not Exist", "properties": {"_Color": [0, 1, 0, 1]}})",
                        nullptr, "hero.material");
    // Parse still returns a material when the shader is unknown: the pointer is null, but the name
    // is kept so that the error can quote it.
    EXPECT_EQ(material->shader(), nullptr);
    EXPECT_EQ(material->shaderName(), "Game/Does Not Exist");
    AddQuad({0, 0, 0}, material.Get());
    // Two renderers over two frames make four draws with the same missing shader. One logged error
    // at the end shows that the message is not repeated per draw or per frame. Both quads cover
    // the centre, and the material's own green must not show there.
    AddQuad({0.2f, 0, 0}, material.Get());
    Frame();
    Frame();
    EXPECT_EQ(Centre(), kMagenta);
    // ASSERT rather than EXPECT: it ends the test here if the list is empty, so the next line
    // cannot index past its end.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Game/Does Not Exist"), std::string::npos) << errors[0];
}

TEST_F(GlTest, ShaderThatFailsToCompileLogsItsNameAndGlLogOnceAndDrawsMagenta) {
    // The vertex stage uses a_position and mavo_MatrixVP without declaring them, so the engine has
    // to supply both. The only mistake is the undeclared name in the fragment stage, which the GL
    // compiler repeats in its log; the last check searches for it.
    auto shader = Shader::Parse(R"({"name": "Broken/Thing", "passes": [{
        "vertex": "void main() { gl_Position = mavo_MatrixVP * vec4(a_position, 1.0); }",
        "fragment": "void main() { mavo_FragColor = undefinedThing; }"}]})",
                                "broken.shader");
    auto material = Material::Create(shader.Get());
    AddCamera({0, 0, -5});
    AddQuad({0, 0, 0}, material.Get());
    Frame();
    Frame();
    EXPECT_EQ(Centre(), kMagenta);
    // Asked after the frames, when a draw has already tried to use the shader.
    EXPECT_FALSE(shader->isSupported());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken/Thing"), std::string::npos);
    EXPECT_NE(errors[0].find("undefinedThing"), std::string::npos)
        << "the GL log is part of the message: " << errors[0];
}

TEST_F(GlTest, PropertyBlockChangesOnlyItsRendererAndIsCopiedOnSet) {
    AddCamera({0, 0, -5}, true);
    auto shared = Unlit(Color::red());
    auto& left = AddQuad({-1, 0, 0}, shared.Get());
    AddQuad({1, 0, 0}, shared.Get());
    auto block = Make<MaterialPropertyBlock>();
    block->SetColor("_Color", Color::green());
    // Both quads share one material, so a block that wrote through to it would turn the right quad
    // green as well. The last check reads the material itself to rule that out.
    left.SetPropertyBlock(*block);
    block->SetColor("_Color", Color::blue());  // after the set: no effect
    Frame();
    // The products come before the divisions because these are integers: 10 / 28 by itself would
    // be 0 and both samples would land on the middle column. rightX mirrors leftX, so each sample
    // falls inside its own quad.
    int leftX = kWidth / 2 - kWidth * 1 / 2 * 10 / 28, rightX = kWidth - leftX;
    EXPECT_EQ(Screen(leftX, kHeight / 2), kGreen);
    EXPECT_EQ(Screen(rightX, kHeight / 2), kRed);
    EXPECT_EQ(shared->GetColor("_Color"), Color::red());
}

TEST_F(GlTest, TransparentQueueDrawsAfterOpaqueAndBlends) {
    AddCamera({0, 0, -5});
    auto opaque = Unlit(Color::red());
    auto glass = Unlit(Color(0, 0, 1, 0.5f), "Mavo/Unlit Transparent");
    // The transparent quad is nearer, but it is added first and sorts later by queue.
    AddQuad({0, 0, -1}, glass.Get(), 2);
    AddQuad({0, 0, 0}, opaque.Get(), 2);
    Frame();
    Rgba c = Centre();
    // Half of the blue over half of the red: 255 * 0.5 is 127.5, hence 128 in both channels, with
    // a tolerance of 2 for rounding. Drawn first, the glass would have blended with the black
    // background instead of the red.
    EXPECT_TRUE(Near(c, {128, 0, 128, 255}, 2)) << c;
}

TEST_F(GlTest, KeywordVariantCompilesOnDemandAndChangesTheResult) {
    AddCamera({0, 0, -5});
    auto cut = Unlit(Color(1, 0, 0, 0.2f));
    cut->SetFloat("_Cutoff", 0.5f);
    AddQuad({0, 0, 0}, cut.Get());
    Frame();
    // Alpha 0.2 and the cut-off of 0.5 are already set, yet the quad is solid red: without the
    // keyword neither has an effect.
    EXPECT_EQ(Centre(), kRed);
    // Taken after a frame, so the variant without the keyword is already counted and the
    // difference below comes from the keyword alone. The count is static, so only the difference
    // means anything here.
    int compiled = Shader::CompiledVariantCount();
    cut->EnableKeyword("_ALPHATEST_ON");
    Frame();
    EXPECT_EQ(Shader::CompiledVariantCount(), compiled + 1);
    EXPECT_EQ(Centre(), kBlack) << "alpha 0.2 under the cut-off is discarded";
}

TEST_F(GlTest, LitSphereIsBrighterOnTheSideFacingTheLight) {
    AddCamera({0, 0, -3});
    auto lightObject = SceneObject::Create("sun");
    keep_.push_back(lightObject);
    lightObject->transform().SetEulerAngles({0, 90, 0});  // shining towards +x: lights the -x side
    auto& light = lightObject->AddComponent<Light>();
    light.intensity = 1;
    RenderSettings::ambientLight = Color(0.1f, 0.1f, 0.1f);
    auto lit = Material::Create(Shader::Find("Mavo/Lit"));
    auto o = SceneObject::Create("ball");
    keep_.push_back(o);
    o->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Sphere()));
    o->AddComponent<MeshRenderer>().SetSharedMaterial(lit.Get());
    Frame();
    // The camera looks along +z with +x to the right, so the lit -x side is on the left of the
    // picture.
    Rgba litSide = Screen(kWidth / 2 - 15, kHeight / 2);
    Rgba darkSide = Screen(kWidth / 2 + 15, kHeight / 2);
    EXPECT_GT(litSide.r, 150) << litSide;
    // Ambient light alone gives about 0.1 * 255, or 25, which lies between the two bounds of 10
    // and 40.
    EXPECT_LT(darkSide.r, 40) << darkSide;
    EXPECT_GT(darkSide.r, 10) << "ambient light reaches the dark side";
}

// A light reaches only the layers of its culling mask, and lights that reach nothing on a
// layer leave that layer's four slots to those that do: a model stage's light kept for one
// layer must not wash out the world.
TEST_F(GlTest, LightsReachOnlyTheLayersOfTheirCullingMask) {
    AddCamera({0, 0, -5});
    RenderSettings::ambientLight = Color(0.1f, 0.1f, 0.1f);
    auto lit = Material::Create(Shader::Find("Mavo/Lit"));
    AddQuad({-1, 0, 0}, lit.Get(), 1.5f, 0);
    AddQuad({1, 0, 0}, lit.Get(), 1.5f, 8);
    // keep_ holds the object after the local handle is gone, so the returned reference can still
    // be used to switch the light off and on later.
    auto addLight = [&](int mask) -> Light& {
        auto o = SceneObject::Create("light");
        keep_.push_back(o);  // facing +z: it lights the quads' sides that face the camera
        auto& light = o->AddComponent<Light>();
        light.intensity = 0.5f;
        light.cullingMask = mask;
        return light;
    };
    auto left = [&] { return Screen(kWidth / 2 - 40, kHeight / 2).r; };
    auto right = [&] { return Screen(kWidth / 2 + 40, kHeight / 2).r; };

    Light& model = addLight(1 << 8);
    // One light of 0.5 plus ambient 0.1 gives 0.6 * 255, or 153, on the right quad; the left one
    // keeps the ambient 25.
    Frame();
    EXPECT_LT(left(), 40) << "the default layer gets the ambient light only";
    EXPECT_GT(right(), 120);

    // Four lights of the default layer come first; the eighth layer's light still reaches it.
    for (int i = 0; i < 4; ++i) addLight(1 << 0);
    model.SetEnabled(false);
    model.SetEnabled(true);  // now the last in the list
    Frame();
    // Four lights of 0.5 plus the ambient come to 2.1, which is cut off at 255. The right quad
    // must stay near 153: a single stray light would lift it to 1.1 and so to 255, and a slot list
    // filled by the first four lights would leave it dark.
    EXPECT_EQ(left(), 255);
    EXPECT_GT(right(), 120);
    EXPECT_LT(right(), 160) << "the default layer's lights do not reach the eighth";
}

TEST_F(GlTest, FogTintsDistantObjects) {
    AddCamera({0, 0, -5});
    auto red = Unlit(Color::red());
    // The quad is 25 units from the camera, well past the fog's end at 10, so nothing of its own
    // red is left.
    AddQuad({0, 0, 20}, red.Get(), 20);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::blue();
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 10;
    Frame();
    EXPECT_EQ(Centre(), kBlue);
    // Fog is static state and would tint the scenes of later tests.
    RenderSettings::Reset();
}

TEST_F(GlTest, SkyboxFillsWhatNothingCovers) {
    Camera& camera = AddCamera({0, 0, -5});
    camera.clearFlags = CameraClearFlags::Skybox;
    auto sky = Material::Create(Shader::Find("Mavo/Skybox"));
    // Two unlike colours for the upper and lower half tell the directions apart; a sky drawn
    // upside down would swap them.
    sky->SetColor("_SkyTint", Color::blue());
    sky->SetColor("_GroundColor", Color::green());
    RenderSettings::skybox = sky;
    camera.transform().SetEulerAngles({-80, 0, 0});  // looking up
    Frame();
    Rgba up = Centre();
    camera.transform().SetEulerAngles({80, 0, 0});
    Frame();
    Rgba down = Centre();
    EXPECT_GT(up.b, 200) << up;
    EXPECT_GT(down.g, 200) << down;
    RenderSettings::Reset();
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

TEST_F(GlTest, RunTimeMeshWithThirtyTwoBitIndicesDraws) {
    AddCamera({0, 0, -5});
    // 70,000 vertices: the triangle that covers the centre uses indices past 65,535.
    std::vector<Vector3> vertices(70000, Vector3(50, 50, 0));
    // Cut to 16 bits, index 69997 would become 4461, and the other two 4462 and 4463. Those
    // vertices all sit at (50, 50, 0), so the triangle would shrink to a point and the centre
    // would stay black.
    vertices[69997] = {-1, -1, 0};
    vertices[69998] = {0, 1, 0};
    vertices[69999] = {1, -1, 0};
    auto mesh = Make<Mesh>();
    // The vector is moved from here, so all edits to it have to come before.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles({69997, 69998, 69999});
    auto o = SceneObject::Create("big");
    keep_.push_back(o);
    o->AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto red = Unlit(Color::red());
    o->AddComponent<MeshRenderer>().SetSharedMaterial(red.Get());
    Frame();
    EXPECT_EQ(Centre(), (Rgba{255, 0, 0, 255}));
}

TEST_F(GlTest, BrokenMeshIsNamedOnceAndTheFrameGoesOn) {
    AddCamera({0, 0, -5});
    auto mesh = Make<Mesh>();
    mesh->SetName("Hero_Body");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Index 99 points past the three vertices.
    mesh->SetTriangles({0, 1, 99});
    auto o = SceneObject::Create("broken");
    keep_.push_back(o);
    o->AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto red = Unlit(Color::red());
    o->AddComponent<MeshRenderer>().SetSharedMaterial(red.Get());
    auto green = Unlit(Color::green());
    // Stands behind the broken mesh. Green at the centre shows that the faulty item was left out
    // and that the rest of the frame was still drawn.
    AddQuad({0, 0, 1}, green.Get(), 3);
    Frame();
    Frame();
    EXPECT_EQ(Centre(), (Rgba{0, 255, 0, 255}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Hero_Body"), std::string::npos) << errors[0];
    errors.clear();
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

TEST_F(GlTest, DirectionalLightCastsShadowsUnlessQualityTurnsThemOff) {
    Camera& camera = AddCamera({0, 6, -0.01f});
    camera.transform().SetEulerAngles({90, 0, 0});  // looking straight down
    auto sunObject = SceneObject::Create("sun");
    keep_.push_back(sunObject);
    sunObject->transform().SetEulerAngles({90, 0, 0});  // shining straight down
    auto& sun = sunObject->AddComponent<Light>();
    sun.shadows = LightShadows::Hard;
    sun.shadowStrength = 0.8f;
    RenderSettings::ambientLight = Color(0.1f, 0.1f, 0.1f);
    auto lit = Material::Create(Shader::Find("Mavo/Lit"));
    auto& ground = AddQuad({0, 0, 0}, lit.Get(), 10);
    // A quad faces -z by default; a quarter turn about x points that side up, towards both the
    // camera and the sun.
    ground.transform().SetEulerAngles({90, 0, 0});  // facing up
    auto o = SceneObject::Create("blocker");
    keep_.push_back(o);
    o->transform().SetPosition({0, 2, 0});
    o->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Cube()));
    auto& blocker = o->AddComponent<MeshRenderer>();
    auto black = Unlit(Color::black());
    blocker.SetSharedMaterial(black.Get());
    // The camera does not see the blocker's layer, only the ground it shades.
    o->transform().SetLocalScale({1, 0.1f, 1});
    o->SetLayer(8);
    // The mask hides the blocker from the camera but must not stop it from casting a shadow. Seen
    // directly, the black blocker would cover the very pixel that is measured.
    camera.cullingMask = ~(1 << 8);
    Frame();
    Rgba open = Screen(5, kHeight / 2);
    EXPECT_GT(open.r, 200) << "beside the shadow: " << open;
    Rgba shaded = Centre();
    // For a light of intensity 1, strength 0.8 leaves 0.2; with the ambient 0.1 that is 0.3 * 255,
    // or about 76.
    EXPECT_LT(shaded.r, 100) << "under the blocker: " << shaded;
    EXPECT_GT(shaded.r, 10) << "strength 0.8 leaves a fifth of the light and the ambient";

    QualitySettings::SetShadows(ShadowQuality::Disable);
    Frame();
    EXPECT_GT(Centre().r, 200) << Centre();
    // Shadows are switched on again first, so the bright centre in the last frame can only come
    // from the renderer's own casting mode.
    QualitySettings::Reset();
    blocker.shadowCastingMode = ShadowCastingMode::Off;
    Frame();
    EXPECT_GT(Centre().r, 200) << "a renderer that casts no shadow";
}

}  // namespace
}  // namespace mavo::testing
