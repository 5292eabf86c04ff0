// The material state of an avatar over real renderers: queue layout, tint through property
// blocks, state handed to sets that join later, the shader swap and the shadow position feed.

#include "avatar_fixture.h"
#include "character/avatar_material.h"
#include "platform/engine/engine.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"

namespace mavo::testing {
namespace {

Ref<Shader> TestShader(const std::string& name, int queue = 2000) {
    if (Shader* known = Shader::Find(name)) return Ref<Shader>(known);
    Ref<Shader> shader = Shader::Parse(R"({"name": ")" + name + R"(", "queue": )" + std::to_string(queue) + R"(,
        "properties": {"_Color": {"type": "color", "default": [1, 1, 1, 1]}, "_PanelH": {"type": "float", "default": 0}},
        "passes": [{"vertex": "void main() { gl_Position = vec4(a_position, 1.0); }",
                    "fragment": "uniform vec4 _Color; void main() { mavo_FragColor = _Color; }"}]})", name);
    Shader::Register(shader);
    return shader;
}

class AvatarMaterialTest : public AvatarTest {
protected:
    /// A part root with one renderer per shader, each material with its own base colour.
    ARenderContainer& Part(const std::vector<std::string>& shaders, Color base = {1, 0.8f, 0.6f, 1}) {
        auto root = SceneObject::Create("part");
        for (const std::string& name : shaders) {
            auto child = SceneObject::Create(name);
            child->transform().SetParent(&root->transform(), false);
            auto material = Material::Create(TestShader(name).Get());
            material->SetMainColor(base);
            child->AddComponent<MeshRenderer>().SetSharedMaterial(material.Get());
        }
        return root->AddComponent<ARenderContainer>();
    }
    static std::vector<int> Queues(ARenderContainer& set) {
        std::vector<int> queues;
        for (const ARenderItem& item : set.items) queues.push_back(item.renderer->sharedMaterial()->renderQueue());
        return queues;
    }
    static Color Tint(ARenderContainer& set, int index) {
        MaterialPropertyBlock block;
        set.items[static_cast<size_t>(index)].renderer->GetPropertyBlock(block);
        return block.GetColor("_Color");
    }
    AvatarMaterial material;
};

TEST_F(AvatarMaterialTest, EachSetLaysItsQueuesOutFromTheStartAndShadowsGoOneLower) {
    ARenderContainer& body = Part({"Test/Plain", "Test/CharacterShadow", "Test/Plain"});
    ARenderContainer& cell = Part({"Test/Plain"});
    material.AddItem(&body);
    material.AddItem(&cell);
    EXPECT_EQ(Queues(body), (std::vector<int>{2501, 2501, 2503}));
    EXPECT_EQ(Queues(cell), std::vector<int>{2501});
    material.SetStartRenderQ(3000);
    material.AddRenderQ(10);
    material.SetStartRenderQ(3000);  // unchanged: nothing is laid out again
    EXPECT_EQ(Queues(body), (std::vector<int>{3010, 3010, 3012}));
    material.SetStartRenderQ(3001);
    EXPECT_EQ(Queues(body), (std::vector<int>{3001, 3001, 3003}));
}

TEST_F(AvatarMaterialTest, TheTintGoesThroughPropertyBlocksAndReachesLaterSets) {
    ARenderContainer& body = Part({"Test/Plain"});
    material.AddItem(&body);
    material.SetColor({1, 1, 1, 1});
    EXPECT_FALSE(body.items[0].renderer->HasPropertyBlock()) << "white on a new model changes nothing";
    material.SetColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(Tint(body, 0), Color(0.5f, 0.4f, 0.3f, 1));
    EXPECT_EQ(body.items[0].renderer->sharedMaterial()->color(), Color(1, 0.8f, 0.6f, 1)) << "the material is left alone";
    material.SetKeyword("_GRAY_COLOL_ON", true);
    ARenderContainer& later = Part({"Test/Plain"}, {1, 1, 1, 1});
    material.AddItem(&later);
    EXPECT_EQ(Tint(later, 0), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(later.items[0].renderer->sharedMaterial()->IsKeywordEnabled("_GRAY_COLOL_ON"));
    // Only the last keyword is handed on; the first stays where it was switched.
    material.SetKeyword("_OTHER", true);
    ARenderContainer& last = Part({"Test/Plain"});
    material.AddItem(&last);
    EXPECT_FALSE(last.items[0].renderer->sharedMaterial()->IsKeywordEnabled("_GRAY_COLOL_ON"));
    EXPECT_TRUE(body.items[0].renderer->sharedMaterial()->IsKeywordEnabled("_GRAY_COLOL_ON"));
}

TEST_F(AvatarMaterialTest, TheLitShaderIsSwappedKeepingTheQueue) {
    TestShader("Game Pipeline/Lit - Tovin", 2000);
    ARenderContainer& body = Part({"Game Pipeline/Lit"});
    Material* shared = body.items[0].renderer->sharedMaterial();
    shared->SetRenderQueue(2450);
    material.SetStartRenderQ(0);
    material.AddItem(&body);
    EXPECT_EQ(shared->shader()->name(), "Game Pipeline/Lit - Tovin");
    EXPECT_EQ(shared->renderQueue(), 2450) << "renumbering needs a start queue above 0";
    material.UpdateShadowH(&body, 2.5f);
    EXPECT_EQ(shared->GetFloat("_PanelH"), 2.5f);
    material.UpdateModelYOff(&body, 1);
    EXPECT_FALSE(shared->sheet().Has(PropertyToID("_ModelYOff"))) << "a property the shader lacks stays unset";
}

TEST_F(AvatarMaterialTest, TheShadowFeedWritesTheWorldPositionOrRemovesItself) {
    ARenderContainer& plain = Part({"Test/Plain"});
    auto& idle = plain.sceneObject().AddComponent<AvatarBindShadowPos>();
    ARenderContainer& shadowed = Part({AvatarBindShadowPos::kShadowShader});
    auto& feed = shadowed.sceneObject().AddComponent<AvatarBindShadowPos>();
    shadowed.transform().SetPosition({1, 2, 3});
    Handle<AvatarBindShadowPos> idleHandle(&idle);
    Frames(2);
    EXPECT_EQ(idleHandle.Get(), nullptr) << "nothing to feed";
    EXPECT_EQ(feed.setMats->Count(), 1);
    EXPECT_EQ(shadowed.items[0].renderer->sharedMaterial()->GetVector("_WorldPos"), Vector4(1, 2, 3, 0));
}

}  // namespace
}  // namespace mavo::testing
