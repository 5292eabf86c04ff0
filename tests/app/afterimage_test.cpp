// After-images over the running sample: copies of a fighter's model asked for by a script and
// dropped by a cast's after-image event, looked at in the drawn frame and in the scene.

#include "assets/shader_manager.h"
#include "battle/shadow_thing.h"
#include "character/avatar_control_lite.h"
#include "character/fight_character.h"
#include "character/scene_character_info_to_lua.h"
#include "character/skeleton_movie.h"
#include "core/game_vars.h"
#include "live_sample.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/shader.h"

namespace mavo::testing {
namespace {

class Afterimage : public LiveSample {
protected:
    static constexpr uint32_t kStill = 102;
    static FightCharacter* Fighter(uint32_t id) { return SceneCharacterInfoToLua::GetFightCharacter(id); }

    /// The tour's walk: the town, and fighters placed in it with the sample's figure. The
    /// walker is taken off the path so that nothing crosses the copies.
    void SetUp() override {
        LiveSample::SetUp();
        game->Lua("Walk = require('tour.stages'); WalkRun = Walk.Begin(Walk.Find('walk'))");
        ASSERT_TRUE(FramesUntil([&] {
            for (uint32_t id : {101u, kStill, 103u}) {
                FightCharacter* f = Fighter(id);
                if (!f || !f->avatarControl || !f->avatarControl->mainAnimator()) return false;
            }
            return true;
        })) << "the fighters' models load"
            << errors;
        game->Lua(R"(
            local walker = SceneCharacterInfoToLua.GetFightCharacter(101)
            walker:StopMove()
            walker.transform.position = Engine.Vector3(8, 0, -8)
        )");
        game->Frames(2);
    }

    /// The colour at the chest height of a figure standing at `feet`.
    static Pixel ChestAt(Vector3 feet) {
        Camera* camera = GameVars::mainCamera.Get();
        const Vector3 at = camera->WorldToScreenPoint(feet + Vector3(0, 1.65f, 0));
        return PixelAt(at.x, at.y);
    }

    /// Every after-image in the scene.
    static std::vector<ShadowThing*> Afterimages() {
        std::vector<ShadowThing*> found;
        for (const Ref<SceneObject>& root : SceneManager::GetActiveScene().Roots()) {
            if (!root || root->IsDestroyed()) continue;
            if (auto* thing = root->GetComponent<ShadowThing>()) found.push_back(thing);
        }
        return found;
    }
};

TEST_F(Afterimage, AScriptMadeCopyIsDrawnInTheAfterimageShaderFadesOverItsLifeAndGoes) {
    ASSERT_NE(GameVars::mainCamera.Get(), nullptr);
    const Vector3 feet = Fighter(kStill)->transform().position();
    const Vector3 beside = feet + Vector3(-2, 0, 0);
    // Through the fighter and through its avatar control alike.
    for (const char* make : {"fighter:CreateShadow()", "fighter.avatarControl:CreateShadowThing()"}) {
        SCOPED_TRACE(make);
        Draw(std::string("afterimage-before"));
        const Pixel ground = ChestAt(beside);
        const Pixel own = ChestAt(feet);
        EXPECT_GT(own.b, own.r + 40) << "the fighter's own coat is lit blue";
        game->Lua(std::string(R"(
            local fighter = SceneCharacterInfoToLua.GetFightCharacter(102)
            Copy = )") + make + R"(
            Copy.transform.position = fighter.transform.position + Engine.Vector3(-2, 0, 0)
            Copy.lifeTime = 1
        )");
        game->Frames(1);
        // The after-image shader is unlit and takes neither the figure's colours nor its light.
        Draw("afterimage");
        const Pixel fresh = ChestAt(beside);
        EXPECT_GT(fresh.r, 225);
        EXPECT_GT(fresh.g, 225);
        EXPECT_GT(fresh.b, 225);

        game->Frames(14);  // half its life: half white, half what stands behind
        Draw("afterimage-half");
        const Pixel half = ChestAt(beside);
        EXPECT_NEAR(half.r, (255 + ground.r) / 2, 24);
        EXPECT_NEAR(half.g, (255 + ground.g) / 2, 24);
        EXPECT_NEAR(half.b, (255 + ground.b) / 2, 24);

        game->Frames(16);
        game->Lua("assert(IsNull(Copy), 'the after-image outlived its life')");
        Draw("afterimage-gone");
        const Pixel gone = ChestAt(beside);
        EXPECT_NEAR(gone.r, ground.r, 6);
        EXPECT_NEAR(gone.g, ground.g, 6);
        EXPECT_NEAR(gone.b, ground.b, 6);
        EXPECT_TRUE(Afterimages().empty());
    }
    EXPECT_TRUE(errors.empty()) << errors;
}

// The two makers of battle after-images: the sample's strike drops one every 0.1 s for 0.5 s,
// each fading over 0.3 s and the 0.2 s every cast's after-image is given; a fighter's own
// trail drops one every 0.1 s, each living the 0.5 s it was asked for.
TEST_F(Afterimage, BattleCopiesAreMadeOnceByTheModelInTheAfterimageShaderAndFadeInTheirLife) {
    struct Maker {
        const char* name;
        const char* lua;
    };
    const Maker makers[] = {
        {"a cast", R"(
            local caster = SceneCharacterInfoToLua.GetFightCharacter(102)
            local victim = SceneCharacterInfoToLua.GetFightCharacter(103)
            local data = FightData()
            data.launchId, data.skillId, data.playID = 102, 7201, 7201
            data.sPosition, data.lookEuler = caster.transform.position, caster.transform.eulerAngles
            data.targetId, data.tPosition = 103, victim.transform.position
            data.mPosition = caster.transform.position
            data:AddTarget(103, false)
            caster.skillControl:NetUseSkill(data)
        )"},
        {"the trail", "SceneCharacterInfoToLua.GetFightCharacter(102):StartMakeShadow(0.1, 0.5)"},
    };
    auto* lite = dynamic_cast<AvatarControlLite*>(Fighter(kStill)->avatarControl.Get());
    ASSERT_TRUE(lite && lite->avatarMain);
    const std::string model = lite->avatarMain->modelUrl;
    Ref<Shader> afterimage =
        ShaderManager::instance().LoadShader("Game/Alpha-NoLightAndColor", "Alpha-NoLightAndColor");
    for (const Maker& maker : makers) {
        SCOPED_TRACE(maker.name);
        game->Lua(maker.lua);
        game->Frames(6);
        game->Lua("SceneCharacterInfoToLua.GetFightCharacter(102):StopMakeShadow()");
        const std::vector<ShadowThing*> made = Afterimages();
        ASSERT_GE(made.size(), 2u) << errors;
        for (ShadowThing* thing : made) {
            EXPECT_FLOAT_EQ(thing->lifeTime, 0.5f);
            EXPECT_FALSE(thing->isRecover);
            // One item per frozen copy, the one the model made and switched over.
            ASSERT_EQ(thing->list.size(), 1u);
            const ShadowItem& item = *thing->list[0];
            EXPECT_EQ(item.key, model) << "keyed by the model's item name";
            EXPECT_TRUE(item.isInit);
            ASSERT_NE(item.gameObject.Get(), nullptr);
            EXPECT_EQ(item.gameObject->transform().parent(), &thing->transform());
            ASSERT_FALSE(item.materialList.empty());
            size_t materials = 0;
            for (Renderer* renderer : item.gameObject->GetComponentsInChildren<Renderer>(true)) {
                for (const Ref<Material>& material : renderer->materials()) {
                    ++materials;
                    EXPECT_EQ(material->shader(), afterimage.Get());
                }
            }
            EXPECT_EQ(item.materialList.size(), materials) << "each material listed once";
        }
        game->Frames(30);
        EXPECT_TRUE(Afterimages().empty()) << "each faded in 0.5 s and went";
    }
    EXPECT_TRUE(errors.empty()) << errors;
}

}  // namespace
}  // namespace mavo::testing
