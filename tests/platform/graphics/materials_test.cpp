// Materials, property blocks, shared versus own materials and shader files; no GL needed.
#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"

namespace mavo {
namespace {

// Checks materials and shaders as plain data, without a window. The tests follow a value through
// the places it can come from: the shader's default, the material, a renderer's own instance of
// it, or a property block. The rest covers parsing of material and shader files and the
// process-wide shader library, keywords and globals, which outlive a test unless it undoes them.
TEST(MaterialTest, SettingAShaderResetsTheQueueToTheShaders) {
    auto m = Material::Create(Shader::Find("Mavo/Unlit"));
    EXPECT_EQ(m->renderQueue(), 2000);
    m->SetRenderQueue(2501);
    EXPECT_EQ(m->renderQueue(), 2501);
    m->SetShader(Shader::Find("Mavo/Particle"));
    EXPECT_EQ(m->renderQueue(), 3000);
    // The raw value -1 means the material has no queue of its own, so renderQueue() answers with
    // the shader's 3000. The 2501 set earlier is forgotten.
    EXPECT_EQ(m->rawRenderQueue(), -1);
}

TEST(MaterialTest, PropertiesFallBackToShaderDefaultsAndCopiesAreIndependent) {
    auto m = Material::Create(Shader::Find("Mavo/Unlit"));
    EXPECT_TRUE(m->HasProperty("_Color"));
    EXPECT_FALSE(m->HasProperty("_Nothing"));
    EXPECT_EQ(m->GetColor("_Color"), Color::white());
    // Neither the colour nor the cutoff has been set on the material yet; both values come from
    // the shader's declarations.
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f);
    m->SetFloat("_Power", 1.15f);
    EXPECT_TRUE(m->HasProperty("_Power"));
    m->SetVector("_Offset", {1, 2, 3, 4});
    m->SetMatrix("_M", Matrix4x4::Translate({1, 2, 3}));
    EXPECT_EQ(m->GetVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m->GetMatrix("_M").GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(m->GetTexture("_MainTex"), nullptr) << "a shader default is not the material's texture";

    auto copy = Material::Copy(*m);
    // Changes to the copy must not reach the original, neither in values nor in keywords.
    copy->SetFloat("_Power", 2);
    copy->EnableKeyword("_ALPHATEST_ON");
    EXPECT_FLOAT_EQ(m->GetFloat("_Power"), 1.15f);
    EXPECT_FALSE(m->IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST(MaterialTest, KeywordsSelectVariantsOnlyForDeclaredOnesAndGlobals) {
    auto m = Material::Create(Shader::Find("Mavo/Unlit"));
    m->EnableKeyword("_ALPHATEST_ON");
    // Enabling a keyword twice stores it once, so the list ends with two entries: this one and
    // NOT_DECLARED.
    m->EnableKeyword("_ALPHATEST_ON");
    m->EnableKeyword("NOT_DECLARED");
    EXPECT_EQ(m->shaderKeywords().size(), 2u);
    // Only keywords the shader declares have a bit. _ALPHATEST_ON is bit 0, giving mask 1;
    // NOT_DECLARED stays in the list but adds nothing.
    EXPECT_EQ(m->KeywordMask(), 1u);
    m->DisableKeyword("_ALPHATEST_ON");
    EXPECT_EQ(m->KeywordMask(), 0u);
    Shader::EnableKeyword("_ALPHATEST_ON");
    EXPECT_EQ(m->KeywordMask(), 1u) << "a global keyword reaches every material";
    // Global keywords are static and would change the masks of materials in later tests if left
    // on.
    Shader::DisableKeyword("_ALPHATEST_ON");
    EXPECT_FALSE(Shader::IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST(MaterialTest, TakingInstancesReplacesTheRenderersSlots) {
    auto shared = Material::Create(Shader::Find("Mavo/Unlit"));
    shared->SetName("Body");
    auto other = Material::Create(Shader::Find("Mavo/Lit"));
    auto o = SceneObject::Create("model");
    auto& r = o->AddComponent<MeshRenderer>();
    r.SetSharedMaterials({shared, other});
    EXPECT_EQ(r.sharedMaterial(), shared.Get());

    // Asking for the first material replaces every slot with an instance, as the check on slot 1
    // shows. The Ref keeps this instance alive after SetSharedMaterial drops it from the slot, so
    // the last comparison cannot meet a new material at the same address.
    Ref<Material> own(r.material());
    EXPECT_NE(own.Get(), shared.Get());
    EXPECT_EQ(own->name(), "Body (Instance)");
    EXPECT_EQ(r.sharedMaterial(), own.Get()) << "the slots now hold the instances";
    EXPECT_NE(r.sharedMaterials()[1].Get(), other.Get());
    EXPECT_EQ(r.material(), own.Get()) << "a second call gives the same instance";
    own->SetColor("_Color", Color::red());
    EXPECT_EQ(shared->GetColor("_Color"), Color::white());

    r.SetSharedMaterial(shared.Get());
    EXPECT_NE(r.material(), own.Get()) << "a new shared material gives a new instance";
}

TEST(MaterialTest, PropertyBlockIsCopiedWhenSetAndReadBack) {
    auto o = SceneObject::Create("model");
    auto& r = o->AddComponent<MeshRenderer>();
    auto block = Make<MaterialPropertyBlock>();
    block->SetColor("_Color", Color::red());
    r.SetPropertyBlock(*block);
    // These edits come after SetPropertyBlock and must not show in the block read back, which
    // stays red and has no _Extra.
    block->SetColor("_Color", Color::blue());
    block->SetFloat("_Extra", 1);
    auto read = Make<MaterialPropertyBlock>();
    r.GetPropertyBlock(*read);
    EXPECT_EQ(read->GetColor("_Color"), Color::red());
    EXPECT_FALSE(read->HasProperty("_Extra"));
    // Passing null removes the block altogether.
    r.SetPropertyBlock(nullptr);
    EXPECT_FALSE(r.HasPropertyBlock());
}

TEST(MaterialTest, MaterialFileReadsShaderQueueKeywordsAndValues) {
    // The colour has three numbers, and its alpha becomes 1. The null argument means there is
    // nothing to resolve other assets with, which is fine here because no texture is named.
    auto m = Material::Parse(R"({"shader": "Mavo/Unlit", "queue": 2450, "keywords": ["_ALPHATEST_ON"],
        "properties": {"_Color": [1, 0, 0], "_Cutoff": 0.25}})",
                             nullptr, "hero.material");
    EXPECT_EQ(m->shader(), Shader::Find("Mavo/Unlit"));
    EXPECT_EQ(m->renderQueue(), 2450);
    EXPECT_TRUE(m->IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(m->GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.25f);
}

TEST(MaterialTest, BrokenFilesAreNamedErrors) {
    // A broken shader text and a piece of the message it must give.
    struct Case {
        const char* text;
        const char* part;
    };
    const Case shaderCases[] = {
        {"{", "not valid JSON"},
        {R"({"name": "x"})", "at least one pass"},
        {R"({"passes": [{"vertex": "void main(){}"}]})", "vertex and fragment"},
        {R"({"passes": [{"vertex": "a", "fragment": "b", "blend": "sideways"}]})", "sideways"},
        {R"({"queue": "Soon", "passes": [{"vertex": "a", "fragment": "b"}]})", "queue"},
        {R"({"properties": {"_A": {"type": "colour"}}, "passes": [{"vertex": "a", "fragment": "b"}]})",
         "colour"},
    };
    for (const auto& c : shaderCases) {
        try {
            Shader::Parse(c.text, "fx/glow.shader");
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            // The message has to name the file as well as the fault, so that a content author can
            // find both.
            EXPECT_NE(std::string(e.what()).find("fx/glow.shader"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
    // The JSON is valid, but the texture cannot be found, which is an error rather than an empty
    // slot.
    EXPECT_THROW(Material::Parse(R"({"shader": "Mavo/Unlit", "properties": {"_MainTex": "missing.png"}})",
                                 nullptr, "hero.material"),
                 ContentError);
    // Valid JSON that is not an object is refused too.
    EXPECT_THROW(Material::Parse("[1]", nullptr, "hero.material"), ContentError);
}

TEST(ShaderTest, LibraryFindsBuiltInsAndBundleShadersReplaceThem) {
    for (const char* name : {"Mavo/Unlit", "Mavo/Unlit Transparent", "Mavo/UI", "Mavo/Lit", "Mavo/Particle",
                             "Mavo/Skybox", "Hidden/Mavo/Error"}) {
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    }
    // The name must be unknown beforehand, or the lookup after Register would prove nothing.
    EXPECT_EQ(Shader::Find("Game Pipeline/Lit"), nullptr);
    auto mine =
        Shader::Parse(R"({"name": "Game Pipeline/Lit", "queue": "Geometry+1", "keywords": ["_GRAY_COLOL_ON"],
        "passes": [{"name": "Forward", "vertex": "a", "fragment": "b", "cull": "off", "zwrite": false}]})",
                      "lit.shader");
    Shader::Register(mine);
    EXPECT_EQ(Shader::Find("Game Pipeline/Lit"), mine.Get());
    // "Geometry+1" is the named queue 2000 plus an offset of 1.
    EXPECT_EQ(mine->renderQueue(), 2001);
    EXPECT_EQ(mine->FindPass("Forward"), 0);
    EXPECT_EQ(mine->pass(0).state.cull, CullMode::Off);
    EXPECT_FALSE(mine->pass(0).state.zwrite);
    // KeywordBit gives a position, not a mask: 0 is the first declared keyword, which KeywordMask
    // would show as 1.
    EXPECT_EQ(mine->KeywordBit("_GRAY_COLOL_ON"), 0);
    // The library is shared by the whole process, so the shader is taken out again.
    Shader::Unregister(*mine);
    EXPECT_EQ(Shader::Find("Game Pipeline/Lit"), nullptr);
}

TEST(ShaderTest, GlobalsAreReadBack) {
    Shader::SetGlobalColor("_GlobalCharacterLightColor", Color::red());
    Shader::SetGlobalFloat("_GlobalPower", 2);
    EXPECT_EQ(Shader::GetGlobalColor("_GlobalCharacterLightColor"), Color::red());
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalPower"), 2);
}

}  // namespace
}  // namespace mavo
