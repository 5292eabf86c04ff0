// The image effects and the radial blur with the sample's own shaders, read back as pixels
// on the off-screen GL driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/graphics/gl_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "app/bound_types.h"
#include "assets/shader_manager.h"
#include "core/game_vars.h"
#include "harness.h"
#include "platform/engine/time.h"
#include "platform/graphics/light.h"
#include "platform/runtime/files.h"
#include "render/hdr_manager.h"
#include "render/image_effect_manager.h"
#include "render/image_effects.h"
#include "render/radial_blur.h"
#include "render/reflection.h"
#include "render/screen_ripple.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

/// The shaders the sample ships in its common shader bundle, registered by name.
void RegisterSampleShaders() {
    // Files come in no fixed order, so no shader here may count on another being registered before
    // it. A missing folder makes directory_iterator throw, which ends the test in SetUp.
    for (const auto& entry : fs::directory_iterator(SourceRoot() / "sample/base/Shader/S_Common.mavo3d")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        Shader::Register(Shader::Parse(text.str(), entry.path().filename().string()));
    }
}

class EffectTest : public GlTest {
protected:
    // The tag and GameVars both name this camera, because the managers under test are not handed
    // one and have to find it. A quad at z = 0 stands 5 units in front of it.
    void SetUp() override {
        GlTest::SetUp();
        app::RegisterBoundTypes();
        RegisterSampleShaders();
        camera = &AddCamera({0, 0, -5});
        camera->sceneObject().SetTag("MainCamera");
        camera->renderPostProcessing = true;
        GameVars::mainCamera = camera;
    }
    // The HDR manager refers to an effect on this camera, and both it and GameVars outlive a test,
    // so they let go before the fixture takes the scene down.
    void TearDown() override {
        HDRManager::ResetInstance();
        GameVars::Reset();
        GlTest::TearDown();
    }
    template <class T>
    T& Effect() {
        return camera->sceneObject().AddComponent<T>();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(1.0 / 30);
    }
    Camera* camera = nullptr;
};

TEST_F(EffectTest, GreyTakesTheColourOutAndCanBeSwitchedOff) {
    auto red = Unlit(Color::red());
    AddQuad({0, 0, 0}, red.Get(), 10);
    auto& grey = Effect<ImageEffect_Gray>();
    ASSERT_TRUE(grey.SetActive(true));
    // Grey weighs the channels by brightness: red counts 0.299, and 0.299 * 255 is about 76. A
    // plain average would give 85 and fail.
    Frame();
    Rgba c = Centre();
    EXPECT_TRUE(Near(c, {76, 76, 76, 255}, 2)) << c;
    grey.SetActive(false);
    Frame();
    EXPECT_EQ(Centre(), (Rgba{255, 0, 0, 255}));
}

TEST_F(EffectTest, AnEffectWithoutItsShaderCannotBeSwitchedOn) {
    ShaderManager::instance().Clear();
    // No bundle and no shader of that name: nothing is made, nothing switches on.
    struct Orphan final : BaseImageEffect {
        void Init() override { InitOnce("ImageEffect/NotShipped", "NotShipped"); }
        bool Supported() override { return ShaderSupported(); }
        void OnRenderImage(RenderTexture& s, RenderTexture& d) override { Graphics::Blit(&s, &d); }
    };
    auto& orphan = Effect<Orphan>();
    EXPECT_EQ(orphan.material, nullptr);
    EXPECT_FALSE(orphan.SetActive(true));
    EXPECT_FALSE(orphan.enabled());
    EXPECT_EQ(ShaderManager::instance().LoadShader("ImageEffect/ImgEF_Gray", ""), nullptr);
    // An unknown bundle name alone does not lose a registered shader, so the missing material
    // above comes from the shader's own name being unknown.
    EXPECT_NE(ShaderManager::instance().LoadShader("ImageEffect/ImgEF_Gray", "NotInAnyBundle"), nullptr);
}

TEST_F(EffectTest, HdrLiftsHighlightsByItsPowerAndLeavesDarkAlone) {
    auto light = Unlit({0.8f, 0.8f, 0.8f, 1});
    auto dark = Unlit({0.1f, 0.1f, 0.1f, 1});
    // The quads span -2.2 to -0.2 and 0.2 to 2.2, leaving a gap at the centre, hence the probes 20
    // pixels to each side. Light reads about 204 and has room to rise; dark reads about 26, and a
    // plain factor of 1.3 would make it 33, outside the tolerance of 2.
    AddQuad({-1.2f, 0, 0}, light.Get(), 2);
    AddQuad({1.2f, 0, 0}, dark.Get(), 2);
    Frame();
    Rgba lightBefore = Screen(kWidth / 2 - 20, kHeight / 2), darkBefore = Screen(kWidth / 2 + 20, kHeight / 2);

    HDRManager::ins().SetHdrLevel(100);
    HDRManager::ins().SetValid(true);
    ImageEffect_Mul_HDR* hdr = HDRManager::ins().hdr.Get();
    ASSERT_NE(hdr, nullptr);
    EXPECT_FLOAT_EQ(hdr->power, 1.3f);
    EXPECT_FLOAT_EQ(hdr->value, 0.3f);
    hdr->Update();  // the effect sends its values each frame
    Frame();
    EXPECT_GT(Screen(kWidth / 2 - 20, kHeight / 2).r, lightBefore.r + 30);
    EXPECT_TRUE(Near(Screen(kWidth / 2 + 20, kHeight / 2), darkBefore, 2));

    // Off and on again: the same component, with the current level.
    HDRManager::ins().SetValid(false);
    EXPECT_FALSE(hdr->enabled());
    // The level changes while the effect is off. Switching on has to hand the new power, 1 + 0.3 *
    // 50 / 100 = 1.15, to the component that is already there and not add a second one.
    HDRManager::ins().SetHdrLevel(50);
    HDRManager::ins().SetValid(true);
    EXPECT_EQ(HDRManager::ins().hdr.Get(), hdr);
    EXPECT_FLOAT_EQ(hdr->power, 1.15f);
    EXPECT_EQ(camera->sceneObject().GetComponents<ImageEffect_Mul_HDR>().size(), 1u);
}

TEST(HdrStrength, PowerFollowsTheLevelWithinItsRange) {
    struct Case {
        int level;
        float power;
    };
    // Inside the range the power is 1 + 0.003 * level. Unclamped, 250 would give 1.75 and -20
    // would give 0.94, so the last two cases test both ends.
    for (Case c : {Case{0, 1.0f}, Case{50, 1.15f}, Case{100, 1.3f}, Case{250, 1.3f}, Case{-20, 1.0f}}) {
        EXPECT_FLOAT_EQ(HDRManager::PowerOf(c.level), c.power) << c.level;
    }
}

TEST_F(EffectTest, BloomSpreadsABrightSpotOntoItsSurroundings) {
    auto white = Unlit(Color::white());
    AddQuad({0, 0, 0}, white.Get(), 0.6f);
    Frame();
    // The spot is 0.6 units wide and this pixel lies beside it. It has to be black beforehand, so
    // that red found there later is glow.
    Rgba besideBefore = Screen(kWidth / 2 + 12, kHeight / 2);
    ASSERT_EQ(besideBefore, (Rgba{0, 0, 0, 255}));
    auto& bloom = Effect<MobileBloom>();
    bloom.bloomThreshold = 0.8f;
    bloom.blurSize = 2;
    Frame();
    EXPECT_GT(Screen(kWidth / 2 + 12, kHeight / 2).r, 10);
    EXPECT_EQ(Centre(), (Rgba{255, 255, 255, 255}));

    // No blur steps: bright pass then the mix only, so the glow stays near the spot.
    bloom.iteration = 0;
    Frame();
    EXPECT_LT(Screen(kWidth / 2 + 12, kHeight / 2).r, 10);
}

TEST_F(EffectTest, DepthOfFieldBlursWhatLiesBehindTheFocus) {
    camera->farClipPlane = 100;
    auto red = Unlit(Color::red());
    auto green = Unlit(Color::green());
    // A sharp red/green edge far behind the focal plane.
    AddQuad({-5, 0, 40}, red.Get(), 10);
    AddQuad({5, 0, 40}, green.Get(), 10);
    Frame();
    // The quads meet at x = 0, the middle column, 45 units from the camera, while the focus is set
    // to 5. The probe sits one pixel into the green half, so red appearing there has bled across.
    int edge = kWidth / 2;
    Rgba before = Screen(edge + 1, kHeight / 2);
    auto& depth = Effect<ImageEffect_SceneDepth>();
    depth.focalDistance = 5;
    depth.samplerScale = 3;
    Frame();
    EXPECT_EQ(camera->depthTextureMode, DepthTextureMode::Depth);
    Rgba after = Screen(edge + 1, kHeight / 2);
    EXPECT_GT(after.r, before.r + 20) << before << " " << after;  // red bled over the edge
    EXPECT_NEAR(depth.FocalDistance01(5), (5 - camera->nearClipPlane) / (100 - camera->nearClipPlane), 1e-3);
}

TEST_F(EffectTest, WaveMaskTintsThePictureWithItsColour) {
    auto white = Unlit(Color::white());
    AddQuad({0, 0, 0}, white.Get(), 20);
    auto& wave = Effect<ImageEffect_WaveMask>();
    ASSERT_TRUE(wave.SetActive(true));
    Frame();
    Rgba c = Centre();
    EXPECT_GT(c.b, c.g + 30) << c;  // the default violet, where the mask is white
}

TEST_F(EffectTest, RadialBlurRunsOnlyWhileItsVolumeIsActive) {
    auto red = Unlit(Color::red());
    AddQuad({0, 0, 0}, red.Get(), 1);
    RadialBlurRenderPassFeature feature;
    feature.AddRenderPasses(RenderPipeline::Instance());
    RadialBlurPass& pass = *feature.m_ScriptablePass;
    auto& volume = camera->sceneObject().AddComponent<RadialBlur>();
    EXPECT_FALSE(pass.Setup(*camera));  // inactive: no pass queued
    Frame();
    Rgba sharpOutside = Screen(kWidth / 2 + 14, kHeight / 2);
    EXPECT_EQ(sharpOutside, (Rgba{0, 0, 0, 255}));

    volume.isActive = true;
    volume.blurStrength = 10;
    volume.blurWidth = 8;
    Frame();
    EXPECT_GT(Screen(kWidth / 2 + 14, kHeight / 2).r, 20);
    // The GL device hands width and height crossed; another device gets 1 and 1.
    ASSERT_TRUE(pass.m_isOpenGL);
    EXPECT_EQ(pass.lastImgHeight, static_cast<float>(kWidth));
    EXPECT_EQ(pass.lastImgWidth, static_cast<float>(kHeight));
    pass.m_isOpenGL = false;
    Frame();
    EXPECT_EQ(pass.lastImgHeight, 1);
    EXPECT_EQ(pass.lastImgWidth, 1);

    camera->renderPostProcessing = false;  // the blur is post-processing
    Frame();
    EXPECT_EQ(Screen(kWidth / 2 + 14, kHeight / 2), (Rgba{0, 0, 0, 255}));
    // The pipeline outlives this local feature, so the pass has to be taken out before the feature
    // is destroyed.
    feature.RemoveRenderPasses(RenderPipeline::Instance());
}

TEST_F(EffectTest, RippleBendsThePictureForItsTimeThenSwitchesOff) {
    // Stripes, so that a bend shows.
    auto red = Unlit(Color::red());
    auto blue = Unlit(Color::blue());
    // Thirteen stripes cover -3.25 to 3.25. For negative odd i the remainder is -1, which still
    // counts as true, so the colours alternate across zero without a break.
    for (int i = -6; i <= 6; ++i) AddQuad({i * 0.5f, 0, 0}, (i % 2 ? red : blue).Get(), 0.5f);
    Frame();
    auto before = GraphicsDevice::Instance().ReadPixels(0, 0, kWidth, kHeight);
    auto& ripple = Effect<ScreenRipple>();
    ripple.SetEnabled(false);
    ripple.Go(2);
    EXPECT_TRUE(ripple.enabled());
    ASSERT_NE(ripple.gradTexture, nullptr);
    EXPECT_EQ(ripple.gradTexture->width(), 512);
    EXPECT_NEAR(ripple.gradTexture->GetPixel(0, 0).a, 0.5f, 0.01f);
    // Ten steps are about 0.33 seconds into the 2 asked for, so the ripple is still running when
    // the picture is taken; the 60 later ones bring it to about 2.33, past its end. Time is
    // advanced by hand because no frame loop runs here.
    for (int i = 0; i < 10; ++i) {
        Time::BeginFrame(1.0 / 30);
        ripple.Update();
    }
    Frame();
    GraphicsDevice::Instance().SetRenderTarget(nullptr);
    EXPECT_NE(GraphicsDevice::Instance().ReadPixels(0, 0, kWidth, kHeight), before);
    for (int i = 0; i < 60; ++i) {
        Time::BeginFrame(1.0 / 30);
        ripple.Update();
    }
    EXPECT_FALSE(ripple.enabled());
}

TEST_F(EffectTest, ManagerAddsOneEffectPerTypeAndSwitchesBloomWithHdr) {
    ImageEffectManager* manager = ImageEffectManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(ImageEffectManager::instance(), manager);
    MobileBloom* bloom = manager->GetEffect<MobileBloom>();
    EXPECT_FALSE(bloom->enabled());  // the manager starts with its bloom off
    EXPECT_EQ(manager->GetEffect<MobileBloom>(), bloom);
    EXPECT_EQ(camera->sceneObject().GetComponents<MobileBloom>().size(), 1u);
    EXPECT_TRUE(manager->EnableBloomHDR(true));
    EXPECT_TRUE(bloom->enabled());
    EXPECT_TRUE(Shader::IsKeywordEnabled(ImageEffectManager::kHdrKeyword));
    // The result repeats the state that was asked for, so false is no failure here. The keyword is
    // global shader state, and ending with it off also keeps it out of later tests.
    EXPECT_FALSE(manager->EnableBloomHDR(false));
    EXPECT_FALSE(Shader::IsKeywordEnabled(ImageEffectManager::kHdrKeyword));
    EXPECT_FALSE(camera->allowHDR);
}

/// A red board standing on a reflecting water plane, seen from above and in front.
class ReflectionTest : public EffectTest {
protected:
    static constexpr int kWaterLayer = 4;
    void SetUp() override {
        EffectTest::SetUp();
        // Reflection leaves the layer of this name out of its camera's mask, so the name has to
        // exist before the component's first frame.
        LayerMask::SetLayerName(kWaterLayer, "Water");
        camera->transform().SetPosition({0, 1.5f, -4});
        camera->transform().SetEulerAngles({25, 0, 0});
        board = Unlit(Color::red());
        // The board is 2 high around y = 1, so its foot touches the water at y = 0 and its mirror
        // image runs from there down to -2.
        AddQuad({0, 1, 1}, board.Get(), 2);
        waterMaterial = Material::Create(Shader::Find("Scene/WaterReflection"));
        waterMaterial->SetFloat("_Reflectivity", 1);
        MeshRenderer& water = AddQuad({0, 0, 0}, waterMaterial.Get(), 12, kWaterLayer);
        water.transform().SetEulerAngles({90, 0, 0});  // lying flat, facing up
        reflection = &water.sceneObject().AddComponent<Reflection>();
        // The quad lies in its own xy plane; the reflecting plane's up is the world's up.
        auto panel = SceneObject::Create("panel");
        keep_.push_back(panel);
        reflection->Panel = &panel->transform();
    }
    void TearDown() override {
        // Layer names are static and would reach the next test.
        LayerMask::SetLayerName(kWaterLayer, "");
        EffectTest::TearDown();
    }
    /// The board's mirror image lies below the water line, under the board on screen.
    Rgba Mirror() {
        // This point mirrors y = 0.6 on the board. The line to it from the camera at (0, 1.5, -4)
        // crosses y = 0 at about z = -0.43, inside the water, which reaches 6 units each way.
        Vector3 below = camera->WorldToScreenPoint({0, -0.6f, 1});
        return Screen(static_cast<int>(below.x), static_cast<int>(below.y));
    }
    Ref<Material> board, waterMaterial;
    Reflection* reflection = nullptr;
};

TEST_F(ReflectionTest, TheWaterShowsTheSceneMirroredAcrossItsPlane) {
    Frames(1);
    ASSERT_TRUE(reflection->RefCamera);
    // Layer 4 is the bit of value 16, and the mask is everything but that bit, so the water does
    // not draw itself into its own reflection.
    EXPECT_EQ(reflection->RefCamera->cullingMask, ~(1 << kWaterLayer));
    Frame();
    if (const char* shot = std::getenv("MAVO_TEST_SCREENSHOTS")) {
        GraphicsDevice& d = GraphicsDevice::Instance();
        d.SetRenderTarget(nullptr);
        GraphicsDevice::WritePng(fs::path(shot) / "reflection.png", kWidth, kHeight, d.ReadPixels(0, 0, kWidth, kHeight));
    }
    Rgba mirrored = Mirror();
    EXPECT_GT(mirrored.r, 200) << mirrored;
    EXPECT_LT(mirrored.g, 40) << mirrored;
    // Three units to the side is past the board's half width of 1 but still over the water, so
    // what shows there is reflected background.
    Vector3 aside = camera->WorldToScreenPoint({3, -0.6f, 1});
    EXPECT_LT(Screen(static_cast<int>(aside.x), static_cast<int>(aside.y)).r, 60);  // only the board reflects
}

TEST_F(ReflectionTest, AMaskThatIncludesTheWaterDrawsTheReflectionOnceAFrame) {
    reflection->m_initLayer = -1;  // every layer but "Water", and none has that name
    LayerMask::SetLayerName(kWaterLayer, "");  // no layer is called "Water"
    Frames(1);
    ASSERT_EQ(reflection->RefCamera->cullingMask, -1);
    int draws = 0;
    // Added after the first frame, so the count covers the next Frame alone. Water seen by its own
    // reflection camera could ask for a further reflection from inside the first; a count of one
    // shows that it does not.
    reflection->RefCamera->onPostRender.Add([&](Camera*) { ++draws; });
    Frame();
    EXPECT_EQ(draws, 1);
    EXPECT_GT(Mirror().r, 200);
}

}  // namespace
}  // namespace mavo::testing
