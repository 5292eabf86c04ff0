// A tinted effect as drawn: the tint multiplies the colour of the effect's own material on
// screen, and giving the effect back to its pool draws it in its own colour again.


#include "effects/effect_material.h"
#include "effects_world.h"
#include "harness.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/texture.h"

namespace mavo::testing {
namespace {

struct Pixel {
    int r, g, b;
};

Pixel ScreenCentre() {
    GraphicsDevice& device = GraphicsDevice::Instance();
    device.SetRenderTarget(nullptr);
    auto p = device.ReadPixels(Screen::width() / 2, Screen::height() / 2, 1, 1);
    return {p[0], p[1], p[2]};
}

TEST_F(EffectsWorld, ATintIsDrawnOverTheEffectsOwnColour) {
    Ref<SceneObject> eye = SceneObject::Create("eye");
    eye->transform().SetPosition({0, 0, -5});
    auto& camera = eye->AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::black();

    EffectManager& manager = EffectManager::ins();
    EffectThing* effect = manager.AddEffectToScene("fx_pack@fx_fire", Vector3{}, Vector3{}, Vector3(3, 3, 1));
    effect->isLoop = true;
    effect->Play();
    ASSERT_TRUE(FramesUntil("true"));
    ASSERT_TRUE(FramesUntil([&] { return effect->isLoaded(); }));
    SceneObject& instance = *effect->effectObj();
    instance.AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Quad()));
    Ref<Material> material = Material::Create(Shader::Find("Mavo/Unlit"));
    material->SetColor("_Color", Color(0.5f, 1, 1, 1));
    instance.AddComponent<MeshRenderer>().SetSharedMaterial(material.Get());
    Frames(1);
    Pixel plain = ScreenCentre();
    EXPECT_NEAR(plain.r, 128, 3);
    EXPECT_NEAR(plain.g, 255, 3);

    effect->GetEffectMaterial()->SetColor(Color(1, 0, 0, 1));
    Frames(1);
    Pixel tinted = ScreenCentre();
    EXPECT_NEAR(tinted.r, 128, 3) << "the material's red kept";
    EXPECT_NEAR(tinted.g, 0, 3) << "green tinted away";
    EXPECT_NEAR(tinted.b, 0, 3);

    manager.RecoverEffect(effect);
    effect = manager.AddEffectToScene("fx_pack@fx_fire", Vector3{}, Vector3{}, Vector3(3, 3, 1));
    effect->Play();
    Frames(1);
    Pixel again = ScreenCentre();
    EXPECT_NEAR(again.g, 255, 3) << "back in its own colour for the next user";
}

// The sample's aura as drawn over black: a warm glow, not the white of particles without
// their material.
TEST_F(EffectsWorld, TheSampleAuraGlowsInItsOwnColours) {
    Ref<SceneObject> eye = SceneObject::Create("eye");
    eye->transform().SetPosition({0, -1, -6});
    auto& camera = eye->AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::black();
    // Drawn into a picture of its own and without the UI layer, clear of whatever the start-up
    // still shows.
    camera.cullingMask = ~(1 << 5);
    auto target = Make<RenderTexture>(64, 64, 24);
    camera.targetTexture = target;

    EffectThing* aura = EffectManager::ins().AddEffectToScene("effects/fx_aura", Vector3{}, Vector3{}, Vector3::one());
    aura->isLoop = true;
    aura->Play();
    ASSERT_TRUE(FramesUntil([&] { return aura->isLoaded(); }));
    Frames(30);  // a second of glow and rising motes
    std::vector<uint8_t> rgba = target->ReadPixels();
    const size_t centre = (32 * 64 + 32) * 4;
    Pixel glow{rgba[centre], rgba[centre + 1], rgba[centre + 2]};
    EXPECT_GT(glow.r, 40) << "the glow is drawn";
    EXPECT_GT(glow.r, glow.b + 30) << "in its warm tint: " << glow.r << " " << glow.g << " " << glow.b;
    EXPECT_EQ(Logged(LogLevel::Error, "fx_aura"), 0) << "its materials and pictures load";
}

}  // namespace
}  // namespace mavo::testing
