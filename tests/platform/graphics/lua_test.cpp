// The drawing classes as scripts see them, through a real Lua state, checked in pixels.
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/engine/engine_types.h"
#include "platform/graphics/graphics_types.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/render_settings.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"

namespace mavo::testing {
namespace {

// Runs scripts against the engine inside the GL fixture. Each test prepares scene objects in C++,
// hands a script to DoStringOrThrow, where a failed Lua assert ends the test, and then checks the
// outcome from C++ as pixels or fields. The type registrations are shared by the whole process,
// while every test gets a Lua state of its own.
class LuaGraphicsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // SetUp runs before each test, but the types are registered only the first time. The local
        // Types object is gone after this block, and later tests still bind from what it
        // registered.
        static bool registered = false;
        if (!registered) {
            registered = true;
            Types types;
            RegisterScriptTypes(types);
            RegisterEngineTypes(types);
            RegisterGraphicsTypes(types);
        }
        lua = std::make_unique<LuaState>();
        lua->BindTypes();
    }
    void TearDown() override {
        // The Lua state goes first, while the scene and the GL context still exist, so that
        // whatever its objects let go of is released with both in place.
        lua.reset();
        GlTest::TearDown();
    }
    std::unique_ptr<LuaState> lua;
};

TEST_F(LuaGraphicsTest, ScriptsBuildACameraAndAQuadAndTintOneRenderer) {
    auto quad = Ref<Mesh>(&Mesh::Quad());
    // The two objects get a mesh but no renderer; the script finds them by name and adds the
    // renderers itself.
    SceneObject::Create("left")->AddComponent<MeshFilter>().SetSharedMesh(quad);
    SceneObject::Create("right")->AddComponent<MeshFilter>().SetSharedMesh(quad);
    lua->DoStringOrThrow(R"(
        local E = Engine
        local camObject = E.SceneObject("camera")
        camObject.transform.position = E.Vector3(0, 0, -5)
        local cam = camObject:AddComponent("Camera")
        cam.orthographic = true
        cam.clearFlags = E.CameraClearFlags.SolidColor
        cam.backgroundColor = E.Color(0, 0, 0, 1)
        assert(E.Camera.main == nil)

        local shader = E.Shader.Find("Mavo/Unlit")
        assert(shader ~= nil and shader.renderQueue == 2000)
        local mat = E.Material(shader)
        mat:SetColor("_Color", E.Color(1, 0, 0, 1))
        mat.renderQueue = 2100
        assert(mat.renderQueue == 2100)
        mat.shader = shader
        assert(mat.renderQueue == 2000, "setting a shader resets the queue")
        assert(mat:HasProperty("_Color") and not mat:HasProperty("_Nope"))

        for _, name in ipairs({"left", "right"}) do
            local o = E.SceneObject.Find(name)
            o.transform.position = E.Vector3(name == "left" and -1 or 1, 0, 0)
            local r = o:AddComponent("MeshRenderer")
            r.sharedMaterial = mat
        end
        local block = E.MaterialPropertyBlock()
        block:SetColor("_Color", E.Color(0, 1, 0, 1))
        E.SceneObject.Find("left"):GetComponent("MeshRenderer"):SetPropertyBlock(block)

        local right = E.SceneObject.Find("right"):GetComponent("MeshRenderer")
        assert(right.material ~= mat, "material gives the renderer's own copy")
        assert(right.sharedMaterial == right.material)
        right.material:SetColor("_Color", E.Color(0, 0, 1, 1))
        assert(mat:GetColor("_Color").r == 1, "the shared material keeps its colour")
    )");
    Frame();
    // Takes the view as 10 units high, so about 5.6 wide. In whole numbers 90 * 10 / 56 is 16
    // pixels to a unit, which puts the samples at x = 29 and x = 61, the middles of the quads at
    // -1 and 1.
    int leftX = kWidth / 2 - kWidth * 10 / 56;
    // The shared material is red, so green on the left can only come from the property block, and
    // blue on the right from the renderer's own copy.
    EXPECT_EQ(Screen(leftX, kHeight / 2), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Screen(kWidth - leftX, kHeight / 2), (Rgba{0, 0, 255, 255}));
}

TEST_F(LuaGraphicsTest, ScriptsReadParticlesAndSetTheEnvironment) {
    auto o = SceneObject::Create("fx");
    auto& ps = o->AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    // playOnAwake can only be cleared once AddComponent has returned, so the system is also
    // stopped explicitly; the script expects to find it stopped.
    ps.Stop();
    ps.main.duration = 2;
    // Scripts see the delay as a single number, the upper end of the range: 0.3 here.
    ps.main.startDelay = MinMaxCurve::Between(0.1f, 0.3f);
    ps.emission.bursts = {{0.5f, 10}};
    lua->DoStringOrThrow(R"(
        local E = Engine
        local ps = E.SceneObject.Find("fx"):GetComponent("ParticleSystem")
        assert(ps.duration == 2 and math.abs(ps.startDelay - 0.3) < 1e-6 and ps.burstCount == 1)
        assert(ps.isStopped and not ps.isPlaying)
        ps:Play()
        assert(ps.isPlaying)
        ps:Pause()
        assert(ps.isPaused)
        ps.simulationSpeed = 0.5
        ps:Stop(true, E.ParticleSystemStopBehavior.StopEmittingAndClear)
        assert(ps.isStopped and ps.particleCount == 0)

        E.RenderSettings.fog = true
        E.RenderSettings.fogColor = E.Color(0, 0, 1, 1)
        E.QualitySettings.SetQualityLevel(0)
        assert(E.QualitySettings.GetQualityLevel() == 0)
        local rt = E.RenderTexture(64, 32, 24)
        assert(rt.width == 64 and rt.height == 32 and rt:Create() and rt:IsCreated())
        rt:Release()
        assert(not rt:IsCreated())
    )");
    // The script wrote to this very component, not to a copy. The settings below are static, and
    // the base TearDown resets them for the next test.
    EXPECT_FLOAT_EQ(ps.main.simulationSpeed, 0.5f);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor, Color::blue());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

}  // namespace
}  // namespace mavo::testing
