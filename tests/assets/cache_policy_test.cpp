// When cache entries are let go: collection passes, manual names, prefixes, and the
// reference counts the scripts keep.

#include "assets/asset_container.h"
#include "assets/assets_links.h"
#include "assets/pre_load_bundle.h"
#include "core/start_up_command.h"
#include "lua_host/lua_host_links.h"
#include "assets_fixture.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace mavo::testing {
namespace {

class CachePolicyTest : public AssetsTest {
protected:
    // Blocks until the whole request has ended, so a test starts with its items cached. The exact
    // comparison of events also rejects an error or a second completion heard by then.
    GameLoader& LoadSample(std::vector<std::string> items, bool manual = false) {
        GameLoader& loader = PackedLoader();
        // Set before the load; the tests then read the Effect bundles directly as Prefab.
        AssetBundleLoader::AddAutoDecodeUrl("Effect");
        Heard heard;
        loader.Load(items, heard.Complete(), {}, {}, heard.Error(), 0, 0, manual);
        EXPECT_TRUE(PumpUntil([&] { return heard.finished; }));
        EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
        return loader;
    }
};

TEST_F(CachePolicyTest, ACollectionForgetsWhatNothingUsesAndKeepsTheRest) {
    GameLoader& loader = LoadSample({"UI/Hero.mavo3d", "Effect/Fire.mavo3d", "Effect/Smoke.mavo3d", "Conf/data.txt",
                                     "UI/Panels.bundle.mavo3d"});
    // Given in lower case because a collection compares names with the lower-case cache keys; a
    // mixed-case name would not protect the entry.
    AssetsManager::AddManuallyDestroyUrl("effect/smoke.mavo3d");
    Ref<SceneObject> hero = loader.GetData_Obj<Prefab>("UI/Hero.mavo3d")->Instantiate();
    int completions = 0;
    AssetsManager::fnCollectComplete.Add([&] { ++completions; });
    AssetsManager::Collect();
    // Asking again while a pass is pending must join it, which the single completion expected
    // below confirms.
    AssetsManager::Collect();
    // During the pass a collectable entry reads as empty yet is still listed.
    EXPECT_TRUE(AssetsManager::isWaitingGC);
    EXPECT_EQ(loader.GetData_Obj("UI/Hero.mavo3d"), nullptr);
    EXPECT_TRUE(loader.IsLoadedData("UI/Hero.mavo3d"));
    // Requests wait for the pass to end.
    Heard queued;
    // Kept in the queue until the pass ends, so the wait below has to cover both the collection
    // and this request.
    loader.Load("Sound/Click.wav", queued.Complete());
    EXPECT_EQ(loader.queue_LoadDataItem.size(), 1u);

    ASSERT_TRUE(PumpUntil([&] { return completions > 0 && queued.finished; }));
    // Extra frames give a wrongly started second pass time to report before the completions are
    // counted.
    Frames(5);
    EXPECT_EQ(completions, 1);
    // The entry that read as empty during the pass is readable again, so that state is temporary
    // for whatever survives.
    EXPECT_TRUE(loader.GetData_Obj<Prefab>("UI/Hero.mavo3d"));        // an instance still uses it
    EXPECT_FALSE(loader.IsLoadedData("Effect/Fire.mavo3d"));          // nothing used it
    EXPECT_TRUE(loader.GetData_Obj<Prefab>("Effect/Smoke.mavo3d"));   // manual
    EXPECT_TRUE(loader.GetData_Obj<ByteArray>("Conf/data.txt"));      // bytes are not collectable
    EXPECT_TRUE(loader.GetData_Obj<AssetContainer>("UI/Panels.bundle.mavo3d"));

    DestroyImmediate(hero.Get());
    // The instance and the test's own reference both have to go, and a frame runs before the next
    // pass, so that nothing here still uses the template.
    hero.Reset();
    Frames(1);
    AssetsManager::Collect();
    // The counter carries on from the first pass: 1 becomes 2.
    ASSERT_TRUE(PumpUntil([&] { return completions == 2; }));
    EXPECT_FALSE(loader.IsLoadedData("UI/Hero.mavo3d"));
    EXPECT_FALSE(loader.isPauseLoad);
}

// The two ways of releasing compare manual names differently. ClearAsset finds the name in the
// spelling it was registered with and spares the entry, whereas the collection looks for
// effect/fire.mavo3d, does not find it among the manual names and lets the entry go.
TEST_F(CachePolicyTest, ManualNamesKeepTheirSpellingPerRelease) {
    GameLoader& loader = LoadSample({"Effect/Fire.mavo3d", "UI/Hero.mavo3d"});
    AssetsManager::AddManuallyDestroyUrl("Effect/Fire.mavo3d");
    AssetsManager::ClearAsset("Effect/Fire.mavo3d");
    EXPECT_TRUE(loader.IsLoadedData("effect/fire.mavo3d"));
    // An empty name has no expectation of its own; the call just has to return and leave the
    // following collection working.
    AssetsManager::ClearAsset("");
    AssetsManager::Collect();
    ASSERT_TRUE(PumpUntil([] { return !AssetsManager::isWaitingGC; }));
    // The collection compares cache keys, which are lower case.
    EXPECT_FALSE(loader.IsLoadedData("effect/fire.mavo3d"));
    EXPECT_FALSE(loader.IsLoadedData("UI/Hero.mavo3d"));
}

TEST_F(CachePolicyTest, RequestsMarkedManualSurviveCollections) {
    // The flag on the request protects the entry although its name is in mixed case, unlike a
    // mixed-case name registered by hand.
    GameLoader& loader = LoadSample({"Effect/Fire.mavo3d"}, true);
    AssetsManager::Collect();
    ASSERT_TRUE(PumpUntil([] { return !AssetsManager::isWaitingGC; }));
    EXPECT_TRUE(loader.GetData_Obj<Prefab>("Effect/Fire.mavo3d"));
}

TEST_F(CachePolicyTest, PrefixesReleaseEverythingBelowThemButManualNames) {
    GameLoader& loader = LoadSample({"UI/Hero.mavo3d", "UI/Panels.bundle.mavo3d", "Effect/Fire.mavo3d", "Conf/data.txt"});
    AssetsManager::AddManuallyDestroyUrls({"UI/Panels.bundle.mavo3d"});
    // The prefixes overlap and vary in case: Hero matches both ui/ and ui/h, and Fire matches
    // effect without a slash. Panels matches ui/ too but is spared by its manual name, here in
    // mixed case, so two of the four entries remain.
    Ref<List<std::string>> prefixes = Make<List<std::string>>(std::vector<std::string>{"UI/", "ui/h", "EFFECT"});
    AssetsManager::ClearAssetsByPath(prefixes);
    // The caller's own list is lowered in place, so a caller that needs the original spelling must
    // keep a copy.
    EXPECT_EQ(prefixes->items, (std::vector<std::string>{"ui/", "ui/h", "effect"}));
    std::vector<std::string> left = loader.GetLoadedAllUrls();
    // Sorted because the order of the returned names is not part of what is checked.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"conf/data.txt", "ui/panels.bundle.mavo3d"}));
}

TEST_F(CachePolicyTest, LookupsTakeAssetsOutOfEachKindOfEntry) {
    GameLoader& loader = LoadSample({"UI/Hero.mavo3d", "UI/Panels.bundle.mavo3d", "Shader/S_Common.mavo3d", "Conf/data.txt"});
    EXPECT_TRUE(AssetsManager::LoadPrefab("UI/Panels.bundle.mavo3d", "Tips"));
    EXPECT_FALSE(AssetsManager::LoadPrefab("UI/Panels.bundle.mavo3d", "Nothing"));
    // An entry that is itself a template is returned whatever asset name is given.
    EXPECT_TRUE(AssetsManager::LoadPrefab("ui/hero.mavo3d", "ignored"));
    // This lookup accepts an asset of another type, here a shader, while LoadPrefab below turns
    // the same asset down.
    EXPECT_TRUE(AssetsManager::LoadPrefabFromBundle("Shader/S_Common.mavo3d", "Lit"));
    EXPECT_FALSE(AssetsManager::LoadPrefab("Shader/S_Common.mavo3d", "Lit"));  // not a template
    EXPECT_FALSE(AssetsManager::LoadPrefabFromBundle("Conf/data.txt", "x"));
    EXPECT_FALSE(AssetsManager::LoadPrefabFromBundle("Missing.mavo3d", "x"));
    EXPECT_FALSE(AssetsManager::LoadAnimationClip("Shader/S_Common.mavo3d", "Lit"));
    EXPECT_FALSE(AssetsManager::LoadAnimationClip("Conf/data.txt", "Lit"));
    // Failed lookups must leave the entry in the cache.
    EXPECT_TRUE(loader.IsLoadedData("Conf/data.txt"));
}

TEST_F(CachePolicyTest, TheCommonPreloadListIsReadOnceAndKeptInMemory) {
    GameLoader& loader = LoadSample({"Conf/data.txt", "UI/Hero.mavo3d"});
    int reads = 0;
    // The cache of lists is static, so it is emptied first; a list left there would hide the read
    // being counted.
    PreLoadBundle::preLoadDic.clear();
    PreLoadBundle::readDbField = [&](const std::string& table, const std::string& field) {
        ++reads;
        EXPECT_EQ(table, "preLoadBundle");
        Ref<ValueList> list = Make<ValueList>();
        if (field == "commonList") {
            list->Add(Value("Conf/DATA.txt"));
            // A number in the table is turned into text, so 5 comes back as "5".
            list->Add(Value(int64_t(5)));
        } else {
            // Other fields hold a list of lists, one inner list per profession. Profession 1 gets
            // the first, so the numbering starts at one.
            Ref<ValueList> warrior = Make<ValueList>();
            warrior->Add(Value("UI/Hero.mavo3d"));
            list->Add(Value(warrior.Get()));
        }
        return Value(list.Get());
    };
    EXPECT_EQ(PreLoadBundle::GetCommonLoadList(), (std::vector<std::string>{"Conf/DATA.txt", "5"}));
    PreLoadBundle::AddCommonToKeep();
    // Keeping the common list reuses what the call before it read, so the count stays at 1.
    EXPECT_EQ(reads, 1);
    // A kept entry refuses disposal, and matching ignores case: the table says Conf/DATA.txt.
    EXPECT_FALSE(loader.DisposeData("conf/data.txt", false));
    PreLoadBundle::AddProBundleToKeep(1);
    EXPECT_FALSE(loader.DisposeData("UI/Hero.mavo3d", false));
    PreLoadBundle::RemoveProBundleToKeep(1);
    EXPECT_TRUE(loader.DisposeData("UI/Hero.mavo3d", false));
    // One read for the common list and one for the profession's list; removing the latter again
    // used the cached copy.
    EXPECT_EQ(reads, 2);
    // The reader captures locals of this test by reference, so it must not remain installed after
    // the test returns.
    PreLoadBundle::readDbField = nullptr;
    PreLoadBundle::preLoadDic.clear();
}

TEST_F(CachePolicyTest, ReferenceCountsPerTable) {
    // The second argument picks the table, folders or single names, and the third is the amount
    // added: 1 + 1 gives 2. An entry whose count reaches zero is erased rather than stored as 0.
    AssetsManager::AddRef("Effect", true, 1);
    AssetsManager::AddRef("Effect", true, 1);
    EXPECT_EQ(AssetsManager::refDicFolder.at("Effect"), 2);
    EXPECT_FALSE(AssetsManager::refDic.contains("Effect"));
    AssetsManager::DelRef("Effect", true, false);
    EXPECT_EQ(AssetsManager::refDicFolder.at("Effect"), 1);
    AssetsManager::DelRef("Effect", true, false);
    EXPECT_FALSE(AssetsManager::refDicFolder.contains("Effect"));
    // Releasing an unknown name must not create an entry; the check for an empty table at the end
    // would reveal one.
    AssetsManager::DelRef("absent", false, false);
    AssetsManager::AddKeepLive("hero", false);
    AssetsManager::DelRef("hero", false, false);
    // Keeping a name alive is just a large starting count, so an ordinary release takes one off
    // it. Passing true as the last argument drops the entry at once, whatever its count.
    EXPECT_EQ(AssetsManager::refDic.at("hero"), AssetsManager::keepLiveCount - 1);
    AssetsManager::DelRef("hero", false, true);
    EXPECT_TRUE(AssetsManager::refDic.empty());
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

class StartUpLinksTest : public AssetsTest {};

TEST_F(StartUpLinksTest, TheLinksMakeTheLoaderAndHandTheLuaHostItsBytes) {
    WriteSampleSource(root / "src");
    ASSERT_EQ(Pack(root / "src", package), 0);
    InstallAssetsLinks();
    // Set before the loader is made, because creation takes its base address from here.
    GameVars::streamingAssetUrl = package.string() + "/";
    Ref<SceneObject> common = SceneObject::Create("GameVars_common");
    // The loader is attached to the object passed in, unlike the fixture's MakeLoader, which is
    // given no object.
    GameVars::links.createLoader(*common);
    ASSERT_TRUE(GameVars::loader);
    EXPECT_EQ(&GameVars::loader->sceneObject(), common.Get());
    EXPECT_EQ(GameVars::loader->BaseUrl, GameVars::streamingAssetUrl) << "the packaged assets' address as it stands";
    int calls = 0;
    LuaHostLinks::load("Conf/data.txt", [&] { ++calls; });
    LuaHostLinks::load("Missing.txt", [&] { ++calls; });  // told too: the caller reports the miss
    // Both callbacks must arrive, so the count reaches 2 even though one file does not exist; the
    // lookups below tell the hit from the miss.
    ASSERT_TRUE(PumpUntil([&] { return calls == 2; }));
    const Bytes* bytes = LuaHostLinks::loadedData("Conf/data.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "config bytes");
    EXPECT_EQ(LuaHostLinks::loadedData("Missing.txt"), nullptr);
    // The bytes are compared before this call, since the pointer refers to data the loader holds;
    // afterwards the same name gives null.
    LuaHostLinks::disposeData("Conf/data.txt");
    EXPECT_EQ(LuaHostLinks::loadedData("Conf/data.txt"), nullptr);
    // The links are statics that the fixture's reset does not name, so they are cleared here to
    // keep later tests from calling into this set-up.
    StartUpSteps::Clear();
    LuaHostLinks::load = nullptr;
    LuaHostLinks::loadedData = nullptr;
    LuaHostLinks::disposeData = nullptr;
    PreLoadBundle::readDbField = nullptr;
}

}  // namespace
}  // namespace mavo::testing
