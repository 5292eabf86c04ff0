// The sample game's effects demo on a scene host's map: an effect on a fighter's bone, a hit
// flash between two hits, a death that clears the fighter, and the effects back in the pool.

#include "character/fight_character.h"
#include "character/things_container.h"
#include "core/app_facade.h"
#include "effects/effect_logic.h"
#include "effects_world.h"
#include "platform/engine/scene_object.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"

namespace mavo::testing {
namespace {

TEST_F(EffectsWorld, TheDemoCarriesAnEffectOnABoneFlashesDiesAndIsCleared) {
    if (!AppFacade::instance()) mvc::Facade::Install(Make<AppFacade>());
    Ref<SceneObject> host = SceneObject::Create("MainCity");
    MainCityModule& module = host->AddComponent<MainCityModule>();
    module.SetModuleName("MainCityModule");
    module.RegisterMediator();
    ThingsContainer* things = ThingsContainer::Current();
    ASSERT_NE(things, nullptr);
    AddEffectRow(9001, "effects/fx_flash", 0);
    PreloadSampleScript("demos.characters");
    PreloadSampleScript("demos.effects");
    Lua("Demo = require 'demos.effects'; Demo.Start()");

    EXPECT_EQ(things->GetFightRole(103), nullptr) << "the victim is re-keyed as a dead body";
    FightCharacter* bearer = things->GetFightRole(102);
    ASSERT_NE(bearer, nullptr);
    ASSERT_TRUE(FramesUntil("Demo.aura.isLoaded"));
    EffectThing* aura = bearer->effectLogic->StatusEffect(1);
    ASSERT_NE(aura, nullptr);
    EXPECT_TRUE(aura->isLoop);
    EXPECT_TRUE(aura->transform().IsChildOf(bearer->transform())) << "on the bearer's bone";
    EXPECT_NEAR(aura->transform().position().y, bearer->effectLogic->GetBonePos("__HeadBone").y, 1e-4f);

    int flashes = 0;
    for (const Handle<EffectThing>& effect : EffectManager::ins().activeEffectList) {
        if (effect && effect->GetCacheKey() == "effects/fx_flash") ++flashes;
    }
    EXPECT_EQ(flashes, 1);
    Frames(3);  // a body without a model has no death animation to wait for
    EXPECT_EQ(things->GetCharacter(1001), nullptr) << "the dead body is cleared";
    EXPECT_EQ(things->dicCharacters.Count(), 2);
    things->ClearAllCharacter();
    EXPECT_FALSE(aura->sceneObject().activeSelf()) << "clearing the map returns the carried effect";
    EXPECT_EQ(aura->transform().parent()->name(), "CacheEffect");
}

}  // namespace
}  // namespace mavo::testing
