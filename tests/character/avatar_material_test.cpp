// The material state of an avatar over real renderers: queue layout, tint through property
// blocks, state handed to sets that join later, the shader swap and the shadow position feed.

#include "avatar_fixture.h"
#include "character/avatar_material.h"
#include "harness.h"
#include "lua_checks.h"
#include "platform/runtime/files.h"
#include "scratch.h"
#include "platform/engine/engine.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"

namespace mavo::testing {
namespace {

// Checks how AvatarMaterial treats the render sets it is given, and how the shadow feed writes a
// position into materials. The fixture tests build small part objects in memory from shaders
// registered by name, hand them to the material state and read queues, property blocks and
// keywords back from the renderers. The last test instead packs a small game of its own and drives
// the same rules from Lua, so that names declared inside shader files are matched too. Registered
// shaders are found by name, so tests that use the same name may share one shader.
Ref<Shader> TestShader(const std::string& name, int queue = 2000) {
    // A name already known wins, so the queue argument counts only when the shader is first
    // registered.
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
        // Every child gets a material of its own, even when two share a shader, so queues and
        // keywords can differ from renderer to renderer within one set.
        auto root = SceneObject::Create("part");
        for (const std::string& name : shaders) {
            auto child = SceneObject::Create(name);
            child->transform().SetParent(&root->transform(), false);
            auto material = Material::Create(TestShader(name).Get());
            material->SetMainColor(base);
            child->AddComponent<MeshRenderer>().SetSharedMaterial(material.Get());
        }
        // The container comes last: tests read its items as soon as this returns, so the renderers
        // have to be in place by then.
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
    // The test framework builds a new fixture object for each test, so start queue, tint and
    // keyword never carry over from one test to the next.
    AvatarMaterial material;
};

TEST_F(AvatarMaterialTest, EachSetLaysItsQueuesOutFromTheStartAndShadowsGoOneLower) {
    // The shadow sits between two plain renderers to show that it still uses up a place. The
    // places give 2501, 2502 and 2503, and the shadow drops by one to 2501, level with the
    // renderer before it.
    ARenderContainer& body = Part({"Test/Plain", "Test/CharacterShadow", "Test/Plain"});
    ARenderContainer& cell = Part({"Test/Plain"});
    material.AddItem(&body);
    material.AddItem(&cell);
    EXPECT_EQ(Queues(body), (std::vector<int>{2501, 2501, 2503}));
    // Numbering starts afresh in each set, so the second set does not go on from 2504.
    EXPECT_EQ(Queues(cell), std::vector<int>{2501});
    material.SetStartRenderQ(3000);
    material.AddRenderQ(10);
    // Laying out again here would lose the added 10 and give 3000, 3000, 3002; the next check
    // tells the two apart.
    material.SetStartRenderQ(3000);  // unchanged: nothing is laid out again
    EXPECT_EQ(Queues(body), (std::vector<int>{3010, 3010, 3012}));
    // A start that really changes drops the earlier offset: the first queue is 3001, not 3011.
    material.SetStartRenderQ(3001);
    EXPECT_EQ(Queues(body), (std::vector<int>{3001, 3001, 3003}));
}

TEST_F(AvatarMaterialTest, TheTintGoesThroughPropertyBlocksAndReachesLaterSets) {
    ARenderContainer& body = Part({"Test/Plain"});
    material.AddItem(&body);
    material.SetColor({1, 1, 1, 1});
    EXPECT_FALSE(body.items[0].renderer->HasPropertyBlock()) << "white on a new model changes nothing";
    material.SetColor({0.5f, 0.5f, 0.5f, 1});
    // The tint multiplies the material's own colour channel by channel: 0.5 times 1, 0.8 and 0.6
    // gives 0.5, 0.4 and 0.3.
    EXPECT_EQ(Tint(body, 0), Color(0.5f, 0.4f, 0.3f, 1));
    EXPECT_EQ(body.items[0].renderer->sharedMaterial()->color(), Color(1, 0.8f, 0.6f, 1)) << "the material is left alone";
    material.SetKeyword("_GRAY_COLOL_ON", true);
    // This set joins after the tint and the keyword were set, so both must come from the stored
    // state. Its white base makes the expected tint the plain 0.5 grey.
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
    // The variant must be known by name before the lit set is added, because the swap happens
    // while adding.
    TestShader("Game Pipeline/Lit - Tovin", 2000);
    ARenderContainer& body = Part({"Game Pipeline/Lit"});
    Material* shared = body.items[0].renderer->sharedMaterial();
    // 2450 differs from the 2000 the test shaders are registered with, so a swap that fell back to
    // the shader's queue would show.
    shared->SetRenderQueue(2450);
    material.SetStartRenderQ(0);
    material.AddItem(&body);
    EXPECT_EQ(shared->shader()->name(), "Game Pipeline/Lit - Tovin");
    EXPECT_EQ(shared->renderQueue(), 2450) << "renumbering needs a start queue above 0";
    material.UpdateShadowH(&body, 2.5f);
    EXPECT_EQ(shared->GetFloat("_PanelH"), 2.5f);
    // The source in TestShader declares _PanelH but no _ModelYOff, which is why the first update
    // is stored and this one leaves no entry in the sheet.
    material.UpdateModelYOff(&body, 1);
    EXPECT_FALSE(shared->sheet().Has(PropertyToID("_ModelYOff"))) << "a property the shader lacks stays unset";
}

TEST_F(AvatarMaterialTest, TheShadowFeedWritesTheWorldPositionOrRemovesItself) {
    ARenderContainer& plain = Part({"Test/Plain"});
    auto& idle = plain.sceneObject().AddComponent<AvatarBindShadowPos>();
    ARenderContainer& shadowed = Part({AvatarBindShadowPos::kShadowShader});
    auto& feed = shadowed.sceneObject().AddComponent<AvatarBindShadowPos>();
    shadowed.transform().SetPosition({1, 2, 3});
    // The component is expected to remove itself during the frames below, so it is watched through
    // a handle; the reference would dangle.
    Handle<AvatarBindShadowPos> idleHandle(&idle);
    Frames(2);
    EXPECT_EQ(idleHandle.Get(), nullptr) << "nothing to feed";
    EXPECT_EQ(feed.setMats->Count(), 1);
    // The three position components fill x, y and z, and w stays 0.
    EXPECT_EQ(shadowed.items[0].renderer->sharedMaterial()->GetVector("_WorldPos"), Vector4(1, 2, 3, 0));
}

// A shader file in a bundle: a flat colour, under the name it declares.
std::string FlatShader(const std::string& declared, const std::string& colour) {
    // The colour is spliced in as the four arguments of vec4, so it must be a comma-separated list
    // such as "0.0, 1.0, 0.0, 1.0".
    return R"({"name": ")" + declared + R"(", "properties": {"_Color": {"type": "color", "default": [1, 1, 1, 1]}},
        "passes": [{"vertex": "void main() { gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
                    "fragment": "void main() { mavo_FragColor = vec4()" + colour + R"(); }"}]})";
}

// The rules that match shaders by name see the name a shader file declares, as scripts and
// `Shader.Find` do, wherever the file is kept and whatever it is called: a packed game's
// bundle holds its models' lit and character-shadow shaders in files named otherwise.
TEST(ShaderNamesInAGame, RulesMatchTheDeclaredNameOfABundlesShader) {
    namespace fs = std::filesystem;
    // This test does not use the avatar fixture, so it writes its own content folder, with a main
    // script that loads Base, before the harness is built over it.
    fs::path content = ScratchFolder("shader-names-game");
    fs::path bundle = content / "Test/Pipeline.mavo3d";
    ASSERT_TRUE(files::Replace(content / "Lua/Main.lua", "require 'Base'\n"));
    ASSERT_TRUE(files::Replace(bundle / "Lit.shader", FlatShader("Game Pipeline/Lit", "0.0, 1.0, 0.0, 1.0")));
    ASSERT_TRUE(files::Replace(bundle / "Shadow.shader", FlatShader("Game Pipeline/Tovin/CharacterNormalShadow", "0.0, 0.0, 0.0, 0.5")));
    // Materials refer to a shader by its file name within the bundle, while the avatar rules look
    // at the name declared inside that file. The explicit queue of 2450 is what the script later
    // expects to survive the swap.
    ASSERT_TRUE(files::Replace(bundle / "Body.material", R"({"shader": "Lit.shader", "queue": 2450})"));
    ASSERT_TRUE(files::Replace(bundle / "Shade.material", R"({"shader": "Shadow.shader"})"));
    Harness game({"sample/base", content.string()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    game.Lua(kLuaChecks);
    // Loading ends in a callback on a later frame or at once, so a global flag is polled rather
    // than assuming the bundle is there.
    game.Lua("GameVars.loader:Load('Test/Pipeline.mavo3d', function() loaded = true end)");
    ASSERT_TRUE(FramesUntil(game, [&] { return game.LuaText("loaded") == "true"; }));
    // Here shadow and shadeMaterial are globals because the chunk run after the frames reads them
    // again; locals would end with this chunk.
    game.Lua(R"lua(
        local bundle = GameVars.loader:GetData_Obj("Test/Pipeline.mavo3d")
        local body, shade = bundle:LoadAsset("Body"), bundle:LoadAsset("Shade")
        expectEq("Game Pipeline/Lit", body.shader.name, "a bundle's shader")
        expectEq("UI/PentagonColor", Engine.Shader.Find("UI/PentagonColor").name, "a common shader")

        -- The avatar's lit materials move to the character variant of the base content.
        local hero = Engine.SceneObject("Hero")
        hero:AddComponent("Engine.MeshFilter").sharedMesh = Engine.Mesh.cube
        local renderer = hero:AddComponent("Engine.MeshRenderer")
        renderer.sharedMaterial = body
        local avatar = AvatarMaterial()
        avatar:SetStartRenderQ(0)
        avatar:AddItem(hero:AddComponent("ARenderContainer"))
        expectEq("Game Pipeline/Lit - Tovin", body.shader.name, "swapped")
        expectEq(true, body.shader.isSupported, "the variant compiles")
        expectEq(2450, body.renderQueue, "queue kept across the swap")

        -- The shadow feed finds its material by name and keeps feeding it.
        shadow = Engine.SceneObject("Shadow")
        shadow.transform.position = Engine.Vector3(1, 2, 3)
        shadow:AddComponent("Engine.MeshFilter").sharedMesh = Engine.Mesh.cube
        shadow:AddComponent("Engine.MeshRenderer").sharedMaterial = shade
        shadow:AddComponent("AvatarBindShadowPos")
        shadeMaterial = shade
    )lua");
    game.Frames(2);
    // The feed removes itself when it finds no shadow material, so its survival already shows that
    // the declared name was matched. The fed y is that of the position (1, 2, 3).
    game.Lua(R"lua(
        expectEq(false, IsNull(shadow:GetComponent("AvatarBindShadowPos")), "the feed stays")
        local fed = shadeMaterial:GetVector("_WorldPos")
        expectEq(2, fed.y, "fed position")
    )lua");
}

}  // namespace
}  // namespace mavo::testing
