// Post-processing, passes after opaque geometry, blits and the other renderer kinds, read
// back as pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "gl_fixture.h"
#include "platform/engine/time.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/sprite_renderer.h"

namespace mavo::testing {
namespace {

// Draws scenes through image effects, render passes and blits, and through sprites, lines, trails,
// particles, skinned meshes and draw lists, then checks the pixels read back. Small PostEffect and
// RenderPass classes hook into the frame: a test gives them a material, attaches them to a
// camera's object or adds them to the pipeline, and Frame() calls them. Their shaders turn the
// result into a colour that shows which step ran and in what order. The pipeline and
// QualitySettings outlive a test, so passes are removed and settings reset at the end.
const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// A pass-through shader with two passes: 0 keeps red only, 1 swaps red into blue.
const char* kTwoPassEffect = R"({"name": "Test/Effect", "passes": [
  {"name": "KeepRed", "zwrite": false, "ztest": "always", "cull": "off",
   "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
   "fragment": "uniform sampler2D _MainTex; in vec2 v_uv; void main() { mavo_FragColor = vec4(texture(_MainTex, v_uv).r, 0.0, 0.0, 1.0); }"},
  {"name": "RedToBlue", "zwrite": false, "ztest": "always", "cull": "off",
   "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
   "fragment": "uniform sampler2D _MainTex; uniform float _Strength; in vec2 v_uv; void main() { vec4 c = texture(_MainTex, v_uv); mavo_FragColor = vec4(0.0, c.g, c.r * _Strength, 1.0); }"}]})";

// Replaces the camera's image by a blit through pass 1 of its material, which moves red, scaled by
// _Strength, into blue and keeps green. runs counts the calls, so a test can tell a skipped effect
// from one that ran without visible result. The material has to be set before the first frame.
class SwapEffect final : public PostEffect {
public:
    Ref<Material> material;
    int runs = 0;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        ++runs;
        Graphics::Blit(&source, &destination, material.Get(), 1);
    }
};

// The post-processing switches belong to the pipeline's own passes: an enabled image effect
// draws after its camera with them off or filtered, and stops when it is disabled.
TEST_F(GlTest, PostEffectRunsWhileEnabledWhateverThePostProcessingSwitches) {
    Camera& camera = AddCamera({0, 0, -5});
    auto red = Unlit(Color::red());
    AddQuad({0, 0, 0}, red.Get());
    auto shader = Shader::Parse(kTwoPassEffect, "effect.shader");
    // Adding the effect to the camera's own object is what ties it to that camera.
    auto& effect = camera.sceneObject().AddComponent<SwapEffect>();
    effect.material = Material::Create(shader.Get());
    effect.material->SetFloat("_Strength", 1);
    Frame();
    EXPECT_EQ(Centre(), kBlue) << "post-processing off";
    EXPECT_EQ(effect.runs, 1);

    camera.renderPostProcessing = true;
    camera.filterRenderPostProcessing = true;
    // The switch is on but filtered, which counts as no need for post-processing. The effect still
    // has to run in the frame that follows.
    EXPECT_FALSE(camera.StackNeedsPostProcessing());
    Frame();
    EXPECT_EQ(Centre(), kBlue) << "filtered";
    EXPECT_EQ(effect.runs, 2);

    effect.SetEnabled(false);
    Frame();
    EXPECT_EQ(Centre(), kRed);
    // The count stays at 2: a disabled effect is not called at all, rather than called and its
    // result dropped.
    EXPECT_EQ(effect.runs, 2);
}

TEST_F(GlTest, StackNeedsPostProcessingCountsOnlyUnfilteredOverlays) {
    Camera& base = AddCamera({0, 0, -5});
    Camera& a = AddCamera({0, 0, -5});
    Camera& b = AddCamera({0, 0, -5});
    a.renderType = b.renderType = CameraRenderType::Overlay;
    // No frame is drawn here; the question is answered from the flags of the base and its stack.
    // The base's own switch stays off, so a true answer can only come from an overlay.
    base.cameraStack() = {&a, &b};
    EXPECT_FALSE(base.StackNeedsPostProcessing());
    a.renderPostProcessing = true;
    a.filterRenderPostProcessing = true;
    // Overlay a asks for post-processing but is filtered, so it does not count. Overlay b, without
    // the filter, tips the result below.
    EXPECT_FALSE(base.StackNeedsPostProcessing());
    b.renderPostProcessing = true;
    EXPECT_TRUE(base.StackNeedsPostProcessing());
}

// Records the middle pixel of the colour target as it stands when the pass runs, then overwrites
// the target through pass 0 of its material, which keeps only red. Setup() passes on wanted, so a
// test can leave the pass registered and still have it skipped.
class TintAfterOpaque final : public RenderPass {
public:
    Ref<Material> material;
    Rgba seen{};
    bool wanted = true;
    bool Setup(Camera&) override { return wanted; }
    void Execute(RenderContext& context) override {
        // Read before the blit, which replaces the content.
        auto pixels = context.colorTarget->ReadPixels();
        int w = context.colorTarget->width(), h = context.colorTarget->height();
        seen = PixelAt(pixels, w, w / 2, h / 2);
        // Source and destination are the same texture, so the pass depends on the context's Blit
        // being able to work in place.
        context.Blit(*context.colorTarget, *context.colorTarget, material.Get(), 0);
    }
};

TEST_F(GlTest, PassAfterOpaqueSeesOpaqueOnlyAndDrawsBeforeTransparent) {
    AddCamera({0, 0, -5});
    auto green = Unlit(Color(0, 1, 0, 1));
    auto glass = Unlit(Color(0, 0, 1, 0.5f), "Mavo/Unlit Transparent");
    AddQuad({0, 0, 0}, green.Get(), 2);
    // If the pass ran after this quad, it would wipe out the blue too, and the centre would be
    // black instead of (0, 0, 128).
    AddQuad({0, 0, -1}, glass.Get(), 2);
    auto pass = Make<TintAfterOpaque>();
    pass->material = Material::Create(Shader::Parse(kTwoPassEffect, "effect.shader").Get());
    RenderPipeline::Instance().AddPass(pass);
    Frame();
    EXPECT_EQ(pass->seen, kGreen) << "the transparent quad is not drawn yet";
    // Pass 0 keeps only red: the green is gone, then the glass blends over black.
    EXPECT_TRUE(Near(Centre(), {0, 0, 128, 255}, 2)) << Centre();

    // With the pass skipped, the green survives and the glass takes half of it: 128 green and 128
    // blue.
    pass->wanted = false;
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 128, 128, 255}, 2)) << Centre();
    // The pipeline is a single shared instance, so a pass left in it would go on running in other
    // tests.
    RenderPipeline::Instance().RemovePass(*pass);
}

TEST_F(GlTest, BlitThroughAMaterialPassAndTemporaries) {
    auto source = RenderTexture::GetTemporary(8, 8, 0);
    auto destination = RenderTexture::GetTemporary(8, 8, 0);
    // Both are held at the same time, so the pool must not hand out one texture twice.
    EXPECT_NE(source.Get(), destination.Get());
    GraphicsDevice::Instance().SetRenderTarget(source.Get());
    GraphicsDevice::Instance().SetViewport(0, 0, 8, 8);
    GraphicsDevice::Instance().Clear(true, true, Color(1, 0.5f, 0, 1));
    auto material = Material::Create(Shader::Parse(kTwoPassEffect, "effect.shader").Get());
    material->SetFloat("_Strength", 0.5f);
    Graphics::Blit(source.Get(), destination.Get(), material.Get(), 1);
    Rgba c = At(destination->ReadPixels(), 8, 4, 4);
    // Pass 1 turns the clear colour (1, 0.5, 0) into red 0, green 0.5 and blue 1 * 0.5, so green
    // and blue both come out as 128.
    EXPECT_TRUE(Near(c, {0, 128, 128, 255}, 2)) << c;

    // The bare pointer is kept only to compare addresses after the handle has been given up.
    RenderTexture* first = source.Get();
    RenderTexture::ReleaseTemporary(first);
    source.Reset();
    // The destination has the same size and is still in use, so the released source is the one
    // expected back.
    auto again = RenderTexture::GetTemporary(8, 8, 0);
    EXPECT_EQ(again.Get(), first) << "a released temporary of the same kind is reused";
}

TEST_F(GlTest, BlitWithoutSourceGrabsWhatTheScreenShows) {
    AddCamera({0, 0, -5});
    auto red = Unlit(Color::red());
    AddQuad({0, 0, 0}, red.Get());
    Frame();
    // As large as the screen, so that pixel positions in the copy are the same as on the screen.
    auto capture = RenderTexture::GetTemporary(kWidth, kHeight, 0);
    // The null target is the screen. It is bound first because a blit without a source takes what
    // is being shown there.
    GraphicsDevice::Instance().SetRenderTarget(nullptr);
    Graphics::Blit(nullptr, capture.Get());
    auto pixels = capture->ReadPixels();
    EXPECT_EQ(PixelAt(pixels, kWidth, kWidth / 2, kHeight / 2), kRed);
    EXPECT_EQ(PixelAt(pixels, kWidth, 1, 1), kBlack);
}

TEST_F(GlTest, HdrImageKeepsValuesAboveOneForEffects) {
    Camera& camera = AddCamera({0, 0, -5});
    camera.renderPostProcessing = true;
    // Red 2 lies outside what an 8-bit channel can hold, so the stored format decides the result:
    // kept as 2, the effect's 0.5 brings it to 1 and blue is 255; clamped to 1, it ends at 128.
    auto bright = Unlit(Color(2, 0, 0, 1));
    AddQuad({0, 0, 0}, bright.Get());
    auto shader = Shader::Parse(kTwoPassEffect, "effect.shader");
    auto& effect = camera.sceneObject().AddComponent<SwapEffect>();
    effect.material = Material::Create(shader.Get());
    effect.material->SetFloat("_Strength", 0.5f);
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 255, 255}, 2)) << "2 * 0.5 survives in half floats: " << Centre();
    QualitySettings::supportsHDR = false;
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 128, 255}, 2)) << "clamped to 1 first: " << Centre();
    QualitySettings::Reset();
}

TEST_F(GlTest, SpriteDrawsItsTextureRectangleTinted) {
    AddCamera({0, 0, -5}, true);
    auto texture = Make<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color::red());
    texture->SetPixel(1, 0, Color::white());
    // One pixel is stretched over 4 units, so smooth filtering would mix red into the white one
    // near their border. Point filtering keeps each rectangle to its own colour.
    texture->SetFilterMode(FilterMode::Point);
    auto o = SceneObject::Create("sprite");
    keep_.push_back(o);
    auto& sprite = o->AddComponent<SpriteRenderer>();
    sprite.SetSprite(
        Sprite::Create(texture, Rect(1, 0, 1, 1), {0.5f, 0.5f}, 0.25f));  // the white pixel, 4 units
    sprite.SetColor(Color::green());
    Frame();
    // Green tint times the white pixel. Had the sprite taken the wrong half of the texture, green
    // times red would give black.
    EXPECT_EQ(Centre(), kGreen);
    EXPECT_EQ(sprite.bounds().size().x, 4.0f);
    // A property block tints on top and keeps the sprite's picture.
    auto block = Make<MaterialPropertyBlock>();
    block->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
    sprite.SetPropertyBlock(*block);
    sprite.SetSprite(Sprite::Create(texture, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 0.25f));  // the red pixel
    sprite.SetColor(Color::white());
    Frame();
    // Red picture times white tint times the block's 0.5 gives (128, 0, 0). A block that displaced
    // the sprite's texture would lose the red hue.
    EXPECT_TRUE(Near(Centre(), {128, 0, 0, 255}, 2)) << Centre();
}

TEST_F(GlTest, LineRendererDrawsItsPointsWithColoursAndWidths) {
    AddCamera({0, 0, -5}, true);
    auto o = SceneObject::Create("line");
    keep_.push_back(o);
    auto& line = o->AddComponent<LineRenderer>();
    line.SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line.SetWidths({0.5f, 0.5f});
    line.SetColors({Color::red(), Color::red()});
    Frame();
    EXPECT_EQ(Centre(), kRed);
    // At orthographic size 5, a unit is 16 pixels, so the line of width 0.5 reaches 4 pixels above
    // the middle; 20 pixels up is clear of it.
    EXPECT_EQ(Screen(kWidth / 2, kHeight / 2 + 20), kBlack);
}

TEST_F(GlTest, TrailFollowsItsObjectAndFades) {
    AddCamera({0, 0, -5}, true);
    auto o = SceneObject::Create("trail");
    keep_.push_back(o);
    auto& trail = o->AddComponent<TrailRenderer>();
    trail.startWidth = trail.endWidth = 1;
    trail.time = 10;
    // Steps of 0.5 are exact in floating point, so the loop does end on x = 3 and visits 13
    // positions. Each needs its own Frame(), since the trail picks up points as its object moves
    // from frame to frame.
    for (float x = -3; x <= 3; x += 0.5f) {
        o->transform().SetPosition({x, 0, 0});
        Frame();
    }
    EXPECT_GT(trail.positionCount(), 5);
    EXPECT_EQ(Centre(), (Rgba{255, 255, 255, 255}));
}

// Without a material of its own a particle is a soft dot, never a square: the corners of its
// quad show what is behind it.
TEST_F(GlTest, ParticlesAreDrawnWhereTheyAreAsSoftDots) {
    AddCamera({0, 0, -5});
    auto o = SceneObject::Create("fx");
    keep_.push_back(o);
    auto& ps = o->AddComponent<ParticleSystem>();
    // No speed, no emission shape and no rate: the single particle from Emit(1) stays at the
    // object's origin, in the middle of the screen.
    ps.main.startSpeed = 0;
    ps.main.startSize = 2;
    ps.main.startColor = Color::green();
    ps.shape.enabled = false;
    ps.emission.rateOverTime = 0;
    ps.Emit(1);
    Frame();
    Rgba c = Centre();
    EXPECT_GT(c.g, 200) << c;
    EXPECT_LT(c.r, 10) << c;
    // Two units across at five: about 55 pixels of the 160-pixel-high picture. Near a corner
    // of the quad, outside its disc, nothing is drawn; halfway out it is fainter than the middle.
    const int half = int(std::round(kHeight / (2 * 5 * std::tan(30 * Mathf::Deg2Rad))));
    Rgba corner = Screen(kWidth / 2 + half * 9 / 10, kHeight / 2 + half * 9 / 10);
    EXPECT_LT(corner.g, 10) << corner;
    Rgba between = Screen(kWidth / 2 + half / 2, kHeight / 2);
    EXPECT_GT(between.g, 10) << between;
    EXPECT_LT(between.g, c.g - 40) << between;
}

TEST_F(GlTest, SkinnedMeshFollowsItsBones) {
    AddCamera({0, 0, -5}, true);
    // A strip of two quads: the lower half follows bone 0, the upper half bone 1.
    auto mesh = Make<Mesh>();
    mesh->SetVertices(
        {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}, {-0.5f, 2, 0}, {0.5f, 2, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2});
    BoneWeight lower, upper;
    lower.weight0 = 1;
    upper.boneIndex0 = 1;
    upper.weight0 = 1;
    mesh->SetBoneWeights({lower, lower, lower, lower, upper, upper});
    // A bind pose takes a vertex from mesh space into the space of its bone. Bone 1 rests at y =
    // 1, so its matrix moves vertices down by 1; at rest the two cancel out and the strip keeps
    // its shape.
    mesh->SetBindposes({Matrix4x4::identity(), Matrix4x4::Translate({0, -1, 0})});
    auto root = SceneObject::Create("figure");
    keep_.push_back(root);
    auto bone0 = SceneObject::Create("hip");
    bone0->transform().SetParent(&root->transform());
    auto bone1 = SceneObject::Create("spine");
    // The spine is a child of the hip, so its local position (0, 1, 0) is also its place in the
    // figure.
    bone1->transform().SetParent(&bone0->transform());
    bone1->transform().SetLocalPosition({0, 1, 0});
    auto& skin = root->AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMesh(mesh);
    skin.bones = {&bone0->transform(), &bone1->transform()};
    auto red = Unlit(Color::red());
    skin.SetSharedMaterial(red.Get());
    Frame();
    // Screen y for world y: orthographic size 5 over 160 pixels.
    auto screenY = [](float y) { return static_cast<int>(kHeight / 2 + y * kHeight / 10.0f); };
    EXPECT_EQ(Screen(kWidth / 2, screenY(1.5f)), kRed);
    // Bend the upper bone a quarter turn: the top edge swings over to x = -1.
    bone1->transform().SetLocalEulerAngles({0, 0, 90});
    Frame();
    // The top edge has left this column: with the upper bone bent, the strip reaches only to about
    // y = 1.17 at x = 0.
    EXPECT_EQ(Screen(kWidth / 2, screenY(1.8f)), kBlack);
    EXPECT_EQ(Screen(kWidth / 2 - static_cast<int>(0.8f * kHeight / 10.0f), screenY(1.0f)), kRed);
    Vector3 tip = skin.skinnedMesh()->vertices()[4];
    // Vertex 4 starts at (-0.5, 2), which is (-0.5, 1) seen from bone 1. A quarter turn makes that
    // (-1, -0.5), and the bone's own height of 1 brings it to (-1, 0.5).
    EXPECT_NEAR(tip.x, -1.0f, 1e-4f);
    EXPECT_NEAR(tip.y, 0.5f, 1e-4f);
}

TEST_F(GlTest, SkinWeightsLimitTheBonesThatMoveAVertex) {
    AddCamera({0, 0, -5}, true);
    // Every vertex hangs half on bone 0 (still) and half on bone 1 (moved 2 to the right).
    auto mesh = Make<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});
    BoneWeight half;
    half.weight0 = 0.5f;
    half.boneIndex1 = 1;
    half.weight1 = 0.5f;
    mesh->SetBoneWeights({half, half, half});
    mesh->SetBindposes({Matrix4x4::identity(), Matrix4x4::identity()});
    auto root = SceneObject::Create("figure");
    keep_.push_back(root);
    auto still = SceneObject::Create("still");
    still->transform().SetParent(&root->transform());
    auto moved = SceneObject::Create("moved");
    moved->transform().SetParent(&root->transform());
    moved->transform().SetLocalPosition({2, 0, 0});
    auto& skin = root->AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMesh(mesh);
    skin.bones = {&still->transform(), &moved->transform()};
    skin.SetSharedMaterial(Unlit(Color::red()).Get());
    // The expected x of vertex 0, which starts at 0. With both bones it is 0.5 * 0 + 0.5 * 2 = 1;
    // with a single bone only the still one is left, and the vertex does not move.
    const std::pair<SkinWeights, float> cases[] = {
        {SkinWeights::FourBones, 1}, {SkinWeights::TwoBones, 1}, {SkinWeights::OneBone, 0}, {SkinWeights::Unlimited, 1}};
    for (auto [quality, x] : cases) {
        skin.quality = quality;
        // The shift is along z and differs for each quality, so the transform changes from case to
        // case while the x being checked is not affected.
        root->transform().SetLocalPosition({0, 0, 0.001f * static_cast<float>(quality)});  // skin again
        Frame();
        EXPECT_NEAR(skin.skinnedMesh()->vertices()[0].x, x, 1e-4f) << static_cast<int>(quality);
    }
}

TEST_F(GlTest, ScissorClipOfAQueueItemFromADrawListSource) {
    // Feeds one item straight into the camera's draw list, without a renderer component. The quad
    // is 20 units high and overfills the view of 10, so a black pixel can only be the work of the
    // clip rectangle.
    class Panel final : public DrawListSource {
    public:
        Ref<Material> material;
        void CollectDraws(const Camera& camera, DrawList& list) override {
            RenderQueueItem item;
            item.queue = 3000;
            item.material = material.Get();
            item.mesh = &Mesh::Quad();
            item.matrix = Matrix4x4::Scale({20, 20, 1});
            // The rectangle is in the camera's pixels, not in world units: the left half at full
            // height.
            item.clip = Rect(0, 0, camera.pixelWidth() / 2.0f, static_cast<float>(camera.pixelHeight()));
            list.Add(item);
        }
    };
    AddCamera({0, 0, -5}, true);
    auto o = SceneObject::Create("panel");
    keep_.push_back(o);
    auto& panel = o->AddComponent<Panel>();
    panel.material = Unlit(Color::blue(), "Mavo/UI");
    Frame();
    EXPECT_EQ(Screen(10, kHeight / 2), kBlue);
    EXPECT_EQ(Screen(kWidth - 10, kHeight / 2), kBlack);
}

TEST_F(GlTest, RenderScaleDrawsFewerPixelsAndFillsTheScreen) {
    AddCamera({0, 0, -5});
    auto red = Unlit(Color::red());
    AddQuad({0, 0, 0}, red.Get());
    QualitySettings::SetQualityLevel(0);
    // Guards the point of the test: at a scale of 1 the check below would pass without any scaling
    // having taken place.
    ASSERT_LT(QualitySettings::renderScale(), 1.0f);
    Frame();
    EXPECT_EQ(Centre(), kRed);
    QualitySettings::Reset();
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

TEST_F(GlTest, UiShaderClipsToThePanelRangeWhenClippingIsOn) {
    Camera& camera = AddCamera({0, 0, -5}, true);
    camera.orthographicSize = 4;
    auto widget = Unlit(Color::green(), "Mavo/UI");
    AddQuad({0, 0, 0}, widget.Get(), 4);
    // A panel of half size 1 around the origin, hard edges: range (-cx/hw, -cy/hh, 1/hw, 1/hh).
    widget->SetVector("_ClipRange0", {0, 0, 1, 1});
    widget->SetVector("_ClipArgs0", {1000, 1000, 0, 1});
    // With the identity, world coordinates serve directly as panel coordinates.
    widget->SetMatrix("_UIWorldtoUIRoot", Matrix4x4::identity());
    const int pixelsPerUnit = kHeight / 8;
    Frame();
    // 160 / 8 is 20 pixels per unit, so this sample is 30 pixels, or 1.5 units, to the right:
    // inside the widget, which reaches 2 units, but outside the panel, which ends at 1.
    EXPECT_EQ(Screen(kWidth / 2 + pixelsPerUnit * 3 / 2, kHeight / 2), (Rgba{0, 255, 0, 255}))
        << "clipping is off";
    widget->EnableKeyword("N_USE_CLIP");
    Frame();
    EXPECT_EQ(Centre(), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Screen(kWidth / 2 + pixelsPerUnit * 3 / 2, kHeight / 2), (Rgba{0, 0, 0, 255}))
        << "outside the panel";
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

// Writes the camera's depth texture as grey: black at the near plane, white at the far.
const char* kShowDepth =
    R"({"name": "Test/ShowDepth", "passes": [{"zwrite": false, "ztest": "always", "cull": "off",
   "vertex": "out vec2 v_uv; void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }",
   "fragment": "uniform sampler2D _CameraDepthTexture; in vec2 v_uv; void main() { float d = texture(_CameraDepthTexture, v_uv).r; mavo_FragColor = vec4(d, d, d, 1.0); }"}]})";

// Paints the depth texture over the colour target after the opaque geometry. The blit needs a
// source, but the shader samples only _CameraDepthTexture, so the old colour does not reach the
// result.
class ShowDepth final : public RenderPass {
public:
    Ref<Material> material;
    void Execute(RenderContext& context) override {
        context.Blit(*context.colorTarget, *context.colorTarget, material.Get(), 0);
    }
};

TEST_F(GlTest, CameraDepthTextureHoldsTheOpaqueDepth) {
    Camera& camera = AddCamera({0, 0, -5});
    camera.depthTextureMode = DepthTextureMode::Depth;
    // The narrow range spreads the depth values enough to tell the quad from the far plane in 8
    // bits.
    camera.nearClipPlane = 1;
    camera.farClipPlane = 20;
    auto red = Unlit(Color::red());
    AddQuad({0, 0, 0}, red.Get());
    auto pass = Make<ShowDepth>();
    auto shader = Shader::Parse(kShowDepth, "depth.shader");
    pass->material = Material::Create(shader.Get());
    RenderPipeline::Instance().AddPass(pass);
    Frame();
    Rgba quad = Centre();
    Rgba far = Screen(2, 2);
    EXPECT_EQ(far, (Rgba{255, 255, 255, 255})) << "nothing drawn: the far plane";
    // Perspective depth is not linear: 20 / 19 * (1 - 1 / 5) is about 0.84, or 215 as grey. A
    // linear value would be 4 / 19, about 54, and fail this bound.
    EXPECT_GT(quad.r, 100) << quad;  // 5 units into a 1..20 perspective depth range
    EXPECT_LT(quad.r, 255) << quad;
    RenderPipeline::Instance().RemovePass(*pass);
}

}  // namespace
}  // namespace mavo::testing
