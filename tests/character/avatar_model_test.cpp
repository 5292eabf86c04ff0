// Avatar models through the lite control, as fighters and scripts drive them: loading, the
// one-view-per-frame quota, play requests before the view, end detection, pause, bones and
// the bones hidden per action, quality variants of the model asset.

#include "avatar_fixture.h"
#include "character/avatar_bone_visible.h"
#include "character/skeleton_movie.h"
#include "config/config_manager.h"
#include "config/records/config_schemas.h"
#include "platform/content/asset_bundle.h"
#include "platform/engine/engine.h"
#include "platform/records/record_schemas.h"
#include "render/game_quality_manager.h"

namespace mavo::testing {
namespace {

// Drives avatar models from request to view and checks what happens on each side of that moment.
// Most tests make a control through the Lua helper lite, wait with FramesUntil until the view
// exists, and then read animator state, bones or log lines. Requests made earlier are held until
// the view is built, so the order of Play, waiting and checking matters throughout. The last test
// works on SkeletonMovie directly to see which asset of a bundle is picked.
constexpr const char* kHero = "AvatarRes/Model/Model_hero.mavo3d";

// Makes a lite control on a new object; `name` is a global holding {c = control, root = object}.
constexpr const char* kLuaHelpers = R"lua(
    function lite(url, animationId)
        local root = Engine.SceneObject("owner")
        local c = AvatarControl.Create(false)
        c.objRoot = root
        c:CreateMain(url, animationId, 0)
        return {c = c, root = root}
    end
    function hasView(a) return a.root.transform:Find("Avatar/Model_hero") ~= nil end
    function state(a) return a.c.mainAnimator:GetCurrentAnimatorStateInfo(0) end
)lua";

// Adds small bundles for cases the generated models do not cover: no animator, quality variants,
// and clips kept apart from the figure.
class AvatarModelTest : public AvatarTest {
protected:
    // The fixture calls this after generating the models and before packing, which is why the
    // hero's figure can already be copied from the models folder beside extra.
    void WriteSources(const fs::path& extra) override {
        // A model whose view has no animator, and one with quality variants.
        Write(extra / "AvatarRes/Model/Model_still.mavo3d/Model_still.prefab", TemplateText("Model_still"));
        for (const char* asset : {"Model_tiers", "Model_tiers_Low", "Model_tiers_Mid"}) {
            Write(extra / "AvatarRes/Model/Model_tiers.mavo3d" / (std::string(asset) + ".prefab"), TemplateText(asset));
        }
        // This model has a base asset and a Low one but no Mid, so a request for Mid has to fall
        // back.
        Write(extra / "AvatarRes/Model/Model_lowonly.mavo3d/Model_lowonly.prefab", TemplateText("Model_lowonly"));
        // A figure without an animator of its own, and a clip bundle whose controller drives it.
        const fs::path figure = extra.parent_path() / "models/AvatarRes/Model/Model_hero.mavo3d/figure.glb";
        const fs::path bare = extra / "AvatarRes/Model/Model_bare.mavo3d";
        const fs::path clips = extra / "AvatarRes/Clips/Clip_fighter.mavo3d";
        fs::create_directories(bare);
        fs::create_directories(clips);
        fs::copy_file(figure, bare / "figure.glb");
        // The clips come from a copy of the same figure file, so the bones they move bear the same
        // names as those of the bare model.
        fs::copy_file(figure, clips / "moves.glb");
        Write(bare / "Model_bare.prefab",
              R"({"name": "Model_bare", "components": [{"type": "AvatarModelView", "fields": {"model": "figure.glb"}}]})");
        // Only Run and Attack are listed, with Run as the default. A model found in Attack was
        // therefore told to play it, and a question about Stand finds no clip.
        Write(clips / "fighter.states", R"({"default": "Run", "states": [{"name": "Run", "clip": "moves.glb#Run", "loop": true},
            {"name": "Attack", "clip": "moves.glb#Attack"}]})");
        Write(clips / "Clip_fighter.asset",
              R"({"type": "AnimationData", "fields": {"animatorControllers": [{"asset": "fighter.states"}]}})");
        Write(extra / "AvatarRes/Model/Model_lowonly.mavo3d/Model_lowonly_Low.prefab", TemplateText("Model_lowonly_Low"));
    }
    void SetUp() override {
        // The base set-up creates the Lua state, so the helpers can only be loaded after it.
        AvatarTest::SetUp();
        Lua(kLuaHelpers);
    }
};

TEST_F(AvatarModelTest, CachedModelsMakeOneViewPerFrame) {
    // With the bundle already loaded, all ten loads are equally quick and only the one-view quota
    // spaces the views out.
    ASSERT_TRUE(Preload({kHero}));
    Lua(R"(
        models = {}
        for i = 1, 10 do models[i] = lite(")" + std::string(kHero) + R"(") end
        function views()
            local n = 0
            for i = 1, 10 do if hasView(models[i]) then n = n + 1 end end
            return n
        end
    )");
    EXPECT_EQ(LuaText("views()"), "0") << "a view is made a frame after its load completes at the earliest";
    ASSERT_TRUE(FramesUntil("views() > 0"));
    // The wait above stops on the first frame that has a view, so the count starts at one. Each
    // round checks before it steps, and the tenth expects all ten models.
    for (int frame = 1; frame <= 10; ++frame) {
        EXPECT_EQ(LuaText("views()"), std::to_string(frame)) << "one view a frame, on consecutive frames";
        Frames(1);
    }
    // The body's renderers joined its material state once the view was there.
    EXPECT_TRUE(LuaTrue("models[1].c.bodyRenderC.count > 0"));
}

TEST_F(AvatarModelTest, AnInactiveCachedModelMakesItsViewInsideItsLoad) {
    ASSERT_TRUE(Preload({kHero}));
    // The owner is switched off before CreateMain for the first model and only afterwards for the
    // second. The flag is read in the same chunk, with no frame in between, so it can only be true
    // if the view was built inside the call.
    Lua(R"(
        hidden = Engine.SceneObject("hidden owner")
        hidden:SetActive(false)
        c = AvatarControl.Create(false)
        c.objRoot = hidden
        c:CreateMain(")" + std::string(kHero) + R"(", nil, 0)
        madeInside = c.bodyRenderC ~= nil
        -- An active model deactivated after its load began still gets its view.
        later = lite(")" + std::string(kHero) + R"(")
        later.root:SetActive(false)
    )");
    EXPECT_TRUE(LuaTrue("madeInside")) << "the load callback ran before CreateMain returned";
    EXPECT_TRUE(LuaTrue("hidden.transform:Find('Avatar/Model_hero') ~= nil"));
    ASSERT_TRUE(FramesUntil("hasView(later)"));
}

TEST_F(AvatarModelTest, TheNewestRequestBeforeTheViewStartsFromItsBeginning) {
    Lua(R"(
        hero = lite(")" + std::string(kHero) + R"(")
        runEnded = 0
        hero.c:Play("Run", function() runEnded = runEnded + 1 end, 0.5)
        hero.c:CrossFade("Stand", nil, 0.1, 0)
    )");
    ASSERT_TRUE(FramesUntil("hasView(hero)"));
    EXPECT_TRUE(LuaTrue("state(hero):IsName('Stand')"));
    EXPECT_LT(std::stof(LuaText("state(hero).normalizedTime")), 0.1f) << "no fade, from the start";
    // Run lasts 0.6 seconds, well within these frames, so a callback that was still waiting for it
    // would have been called by now.
    Frames(60);
    EXPECT_EQ(LuaText("runEnded"), "0") << "the replaced request's callback is never called";
    EXPECT_EQ(LuaText("hero.c.curAnimationName"), "Stand");
}

TEST_F(AvatarModelTest, ALoopingActionReportsItsEndOnceAfterItsFirstLoop) {
    Lua("hero = lite('" + std::string(kHero) + "')");
    ASSERT_TRUE(FramesUntil("hasView(hero)"));
    // The callback stores the normalized time at which it fires. That value keeps counting across
    // loops, so 1.0 or more means the first loop was complete.
    Lua(R"(
        ended = {}
        hero.c:Play("Stand", function() ended[#ended + 1] = state(hero).normalizedTime end, 0)
    )");
    // One second falls between the two checks: 25 frames are too few and 35 are enough.
    Frames(25);  // "Stand" is one second long
    EXPECT_EQ(LuaText("#ended"), "0");
    Frames(10);
    ASSERT_EQ(LuaText("#ended"), "1");
    EXPECT_GE(std::stof(LuaText("ended[1]")), 1.0f) << "fired on the first wrapped frame";
    // These frames cover about two more loops, enough for a callback that repeats to be called
    // again.
    Frames(70);
    EXPECT_EQ(LuaText("#ended"), "1") << "not again without a new callback";
}

TEST_F(AvatarModelTest, WithoutAnAnimatorTheEndComesAfterOneSecond) {
    struct Case {
        const char* url;
        const char* error;
    };
    // The first model loads but its view has no animator; the second has no bundle at all. Each
    // has its own error line, and both must still report the end of an action.
    const Case cases[] = {
        {"AvatarRes/Model/Model_still.mavo3d", "动画文件错误\tAvatarRes/Model/Model_still.mavo3d"},
        {"AvatarRes/Model/Model_none.mavo3d", "Can not find prefab form model url : AvatarRes/Model/Model_none.mavo3d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Lua(std::string("m = lite('") + c.url + "')");
        // Waiting for the error line means the load has finished, so the second of frame time
        // below is counted from the request and not from the load.
        ASSERT_TRUE(FramesUntil([&] { return Logged(LogLevel::Error, c.error) == 1; }));
        // The flag is cleared first because both cases run in one Lua state, and the first leaves
        // it true.
        Lua("done = nil; m.c:Play('Attack', function() done = true end, 0)");
        Frames(27);
        EXPECT_FALSE(LuaTrue("done"));
        Frames(6);
        EXPECT_TRUE(LuaTrue("done")) << "one second of frame time after the request";
        // A view without an animator gives the material state nothing to reach.
        EXPECT_TRUE(LuaTrue("m.c.bodyRenderC == nil"));
    }
}

TEST_F(AvatarModelTest, AClipBundleLoadedWithTheModelDrivesIt) {
    // The second argument names the clip data: fighter leads to the Clip_fighter bundle written in
    // WriteSources. Attack is requested at once, before either bundle can have produced a view.
    Lua("bare = lite('AvatarRes/Model/Model_bare.mavo3d', 'fighter'); bare.c:Play('Attack', nil, 0)");
    ASSERT_TRUE(FramesUntil("bare.c.mainAnimator ~= nil"));
    Frames(1);
    EXPECT_TRUE(LuaTrue("state(bare):IsName('Attack')")) << "the request made before the view";
    EXPECT_NEAR(std::stof(LuaText("bare.c:GetAnimationTime('Run')")), 0.6f, 1e-5) << "clips are looked up in the clip data";
    // A clip that the clip data does not hold answers -1 rather than 0.
    EXPECT_EQ(LuaText("bare.c:GetAnimationTime('Stand')"), "-1");
    EXPECT_EQ(Logged(LogLevel::Error, "动画文件错误"), 0);
}

TEST_F(AvatarModelTest, PauseSavesTheSpeedAndASecondPauseSavesZero) {
    Lua("hero = lite('" + std::string(kHero) + "'); hero.c:Play('Run', nil, 0)");
    ASSERT_TRUE(FramesUntil("hasView(hero)"));
    Lua("hero.c:SetAnimationSpeed(1.5); hero.c:PauseAction(); paused = hero.c.mainAnimator.speed; hero.c:ResumeAction()");
    EXPECT_EQ(LuaText("paused"), "0");
    EXPECT_EQ(LuaText("hero.c.mainAnimator.speed"), "1.5");
    // The first pause saves 1.5 and sets the speed to 0, the second saves that 0 over it, and
    // resuming restores 0. Callers have to pair each pause with one resume.
    Lua("hero.c:PauseAction(); hero.c:PauseAction(); hero.c:ResumeAction()");
    EXPECT_EQ(LuaText("hero.c.mainAnimator.speed"), "0");
}

TEST_F(AvatarModelTest, BonesAreFoundOnceTheViewExistsAndKept) {
    Lua("hero = lite('" + std::string(kHero) + "')");
    EXPECT_TRUE(LuaTrue("hero.c:FindBone('Weapon') == nil")) << "nothing before loading";
    EXPECT_TRUE(LuaTrue("hero.c:FindBone('') == nil"));
    ASSERT_TRUE(FramesUntil("hasView(hero)"));
    // The same name answered nil before the view existed, so a failed search must not be
    // remembered as the answer.
    Lua("weapon = hero.c:FindBone('Weapon')");
    EXPECT_EQ(LuaText("weapon.name"), "Weapon");
    EXPECT_EQ(LuaText("weapon.parent.name"), "Hand.R");
    // A cached bone is answered without searching: renaming it does not lose it.
    Lua("weapon.sceneObject.name = 'Renamed'");
    EXPECT_TRUE(LuaTrue("hero.c:FindBone('Weapon') == weapon"));
}

TEST_F(AvatarModelTest, DisposedBeforeItsLoadCompletesAModelMakesNothing) {
    // The body object is kept in a global before disposal, so that IsNull can later tell that it
    // was destroyed.
    Lua(R"(
        hero = lite(")" + std::string(kHero) + R"(")
        body = hero.c.avatarMain
        hero.c:Dispose()
    )");
    Frames(30);
    EXPECT_TRUE(LuaTrue("IsNull(body)"));
    // The owner's root is still there to be asked, and it has no child: disposal removed the
    // avatar beneath it but not the owner.
    EXPECT_TRUE(LuaTrue("hero.root.transform.childCount == 0"));
    EXPECT_EQ(LuaText("hero.c.curAnimationName"), "");
}

// Builds a single configuration row that hides one bone during one action; key is what the model
// or animation id is matched against.
Ref<Record> BoneRow(int id, const std::string& key, const std::string& act, const std::string& bone) {
    const RecordType* type = ConfigSchemas().Find(Config_AvatarHideBoneInfoManager::rowType);
    auto row = Make<Record>(*type);
    row->SetInt("id", id);
    row->SetText("key", key);
    row->SetText("actName1", act);
    row->GetList("boneNames1").AddText(bone);
    return row;
}

TEST_F(AvatarModelTest, BonesListedForAnActionAreHiddenWhileItPlays) {
    auto rows = Make<ConfigRows>();
    rows->Set(1, BoneRow(1, kHero, "Run", "Arm.L"));
    rows->Set(2, BoneRow(2, kHero, "Attack", "Head"));  // the later row of a key replaces the earlier
    // Filling the cache by hand lets Init find the rows without a configuration file, so it has to
    // come first. Init takes them over and drops the cached table, which the null check confirms.
    ConfigManager::dbCache[Config_AvatarHideBoneInfoManager::rowType] = rows;
    Config_AvatarHideBoneInfoManager::Init();
    EXPECT_EQ(ConfigManager::GetConfigData_Dic(Config_AvatarHideBoneInfoManager::rowType), nullptr);

    // The first control passes no animation id, so its entry is found under the model's own
    // address, the key of both rows. The second passes an empty string, which is used as it
    // stands.
    Lua("hero = lite('" + std::string(kHero) + "'); plain = lite('" + std::string(kHero) + "', '')");
    ASSERT_TRUE(FramesUntil("hasView(hero) and hasView(plain)"));
    Lua("head = hero.c:FindBone('Head').sceneObject; arm = hero.c:FindBone('Arm.L').sceneObject");
    Lua("hero.c:Play('Run', nil, 0)");
    EXPECT_TRUE(LuaTrue("arm.activeSelf")) << "only the later row's actions apply";
    Lua("hero.c:Play('Attack', nil, 0)");
    EXPECT_FALSE(LuaTrue("head.activeSelf"));
    Lua("hero.c:Play('Attack', nil, 0)");
    EXPECT_FALSE(LuaTrue("head.activeSelf")) << "playing it again keeps it hidden";
    // Changing to an action with no entry brings the hidden bone back, and a cross fade does so
    // just as Play does.
    Lua("hero.c:CrossFade('Stand', nil, 0.2, 0)");
    EXPECT_TRUE(LuaTrue("head.activeSelf"));
    // An empty animation id is an id: it finds no entry, even where the model item has one.
    Lua("plain.c:Play('Attack', nil, 0)");
    EXPECT_TRUE(LuaTrue("plain.c:FindBone('Head').sceneObject.activeSelf"));
}

TEST_F(AvatarModelTest, TheQualityLevelAndTheLayerPickTheModelAsset) {
    // The bundles must be loaded beforehand because GetData_Obj is asked for them directly,
    // without waiting for the movie's own load.
    ASSERT_TRUE(Preload({"AvatarRes/Model/Model_tiers.mavo3d", "AvatarRes/Model/Model_lowonly.mavo3d"}));
    struct Case {
        float level;
        const char* layer;
        const char* model;
        const char* asset;
    };
    // At the same level the UI layer gets one step better than Character: level 0 gives Low for
    // Character and Mid for UI, level 2 gives Mid and the full model. Where Mid is missing the
    // base asset is taken, not Low. Fractions are covered too: 0.5 on Character still gives Low,
    // and 1.5 on UI already gives the full model.
    const Case cases[] = {
        {0, "Character", "tiers", "Model_tiers_Low"}, {0, "UI", "tiers", "Model_tiers_Mid"},
        {0, "UI", "lowonly", "Model_lowonly"},         {2, "Character", "tiers", "Model_tiers_Mid"},
        {2, "UI", "tiers", "Model_tiers"},             {1.5f, "UI", "tiers", "Model_tiers"},
        {0.5f, "Character", "tiers", "Model_tiers_Low"},
    };
    // The layer needs its name before the loop, since each case turns the name back into a number.
    LayerMask::SetLayerName(9, "Character");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.layer + " " + std::to_string(c.level));
        GameQualityManager::ins().SetQualityItem(GameQualityItem::QUALITY_ITEM_QUALITY, true, c.level);
        SkeletonMovie* movie = SkeletonMovie::Create("AvatarRes/Model/Model_" + std::string(c.model) + ".mavo3d", {});
        // The layer is set before the asset name is asked for, as the choice depends on it as well
        // as on the quality level.
        movie->sceneObject().SetLayer(LayerMask::NameToLayer(c.layer));
        auto* bundle = loader->GetData_Obj<AssetBundle>(movie->modelUrl);
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(movie->GetModelQualityName(movie->modelUrl, *bundle), c.asset);
        movie->Dispose();
    }
}

}  // namespace
}  // namespace mavo::testing
