// Bundles packed by the packer from a source folder, opened from file and memory, at once
// and in the background; their assets; unloading; release of what nothing uses.

#include "content_fixture.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/content/scene_source.h"
#include "platform/content/text_asset.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/tasks.h"

namespace mavo::testing {
namespace {

// Packs a small source tree with the real packer before each test, then uses the result as a game
// would: as bundles, scenes and built-in resources. SetUp leaves the output under root/out, and
// the tests open it from there. Background requests finish in two steps, first WaitForBackground
// for the workers and then DrainMainThread to deliver their results. The tests on lifetime hold a
// Ref where an asset should be kept in use and a Handle where they only want to see whether it
// still exists.
constexpr const char* kHeroPrefab = R"({
  "name": "Hero",
  "components": [{"type": "Test.Mover", "fields": {
      "speed": 2.5, "count": 3, "label": "hero", "offset": {"y": 2, "z": 3, "x": 1}, "gait": "Run",
      "waypoints": [{"node": "Body"}, 4, "home"],
      "target": {"node": "Body/Head"}, "other": {"id": 5}, "icon": {"asset": "icon.png"}}}],
  "children": [{"name": "Body", "position": [0, 1, 0],
                "children": [{"name": "Head", "id": 5, "layer": "UI", "active": false}]}]
})";

// GoogleTest makes a new fixture object and runs SetUp for each test, so every test packs its own
// copy and may unload or release what it likes.
class PackedBundle : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The folder is named after the running test, which keeps the output of different tests
        // apart.
        root = ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::path base = root / "base", game = root / "game";
        // A source folder whose name ends in .mavo3d becomes one bundle file of that name in the
        // output.
        WriteFile(base / "Heroes.mavo3d" / "Hero.prefab", kHeroPrefab);
        WriteFile(base / "Heroes.mavo3d" / "icon.png", TinyPng());
        WriteFile(base / "Heroes.mavo3d" / "stats.asset", R"({"hp": 10, "tags": ["a", "b"]})");
        WriteFile(base / "Heroes.mavo3d" / "notes.txt", "from base");
        // The portrait path is relative to the record's own folder: from data/, "../icon.png"
        // leads to icon.png at the top of the bundle.
        WriteFile(base / "Heroes.mavo3d" / "data" / "boss.asset",
                  R"({"type": "Test.Stats", "fields": {"hp": 90, "spawn": [4, 5, 6], "portrait": "../icon.png"}})");
        // Two roots are listed, but Keeper sets keep and so moves itself out of the scene in
        // OnCreate.
        WriteFile(base / "Heroes.mavo3d" / "town.scene", R"({"roots": [{"name": "Square", "children": [{"name": "Well"}]},
            {"name": "Keeper", "components": [{"type": "Test.Mover", "fields": {"keep": true}}]}]})");
        WriteFile(game / "Heroes.mavo3d" / "notes.txt", "from game");
        // In a scene a node path starts with the name of a root, here "Camera/Eye". In the Hero
        // template it starts below the root, as in "Body/Head".
        WriteFile(base / "Boot.scene", R"({"roots": [{"name": "Camera", "components": [{"type": "Test.Mover",
            "fields": {"label": "boot", "target": {"node": "Camera/Eye"}}}], "children": [{"name": "Eye"}]}]})");
        WriteFile(base / "Builtin" / "Fonts" / "Default.txt", "builtin font");
        std::string output;
        // The templates use this test's own classes, which the packer's host does not have.
        ASSERT_EQ(RunPacker("package " + base.string() + " " + game.string() + " -o " + (root / "out").string() +
                                " --unchecked-templates",
                            &output),
                  0)
            << output;
        bundleFile = root / "out" / "Heroes.mavo3d";
    }

    fs::path root;
    fs::path bundleFile;
};

TEST_F(PackedBundle, LoadsFromFileAndMemoryWithItsAssets) {
    Bytes bytes = *files::Read(bundleFile);
    for (auto bundle : {AssetBundle::LoadFromFile(bundleFile), AssetBundle::LoadFromMemory(bytes, "heroes")}) {
        auto names = bundle->GetAllAssetNames();
        // Sorted because the order of the names is not part of this check. They come back in lower
        // case: Hero.prefab is listed as hero.prefab.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names,
                  (std::vector<std::string>{"data/boss.asset", "hero.prefab", "icon.png", "notes.txt", "stats.asset", "town.scene"}));
        // Lookup ignores case and accepts a name without its extension.
        EXPECT_TRUE(bundle->Contains("Hero"));
        EXPECT_TRUE(bundle->Contains("hero.prefab"));
        EXPECT_FALSE(bundle->Contains("villain"));
        EXPECT_EQ(bundle->LoadAsset("villain"), nullptr);

        // The later source folder won for notes.txt.
        EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes")->text(), "from game");
        auto icon = bundle->LoadAsset<ImageData>("icon");
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width(), 2);
        EXPECT_EQ(icon->height(), 1);
        // Four bytes per pixel, red, green, blue, alpha, from the left: 2 × 1 × 4 = 8 bytes.
        EXPECT_EQ(icon->pixels(), (Bytes{255, 0, 0, 255, 0, 0, 255, 128}));
        EXPECT_EQ(icon->name(), "icon");
        EXPECT_EQ(icon->path(), "icon.png");
        // Assets are read once and kept per bundle.
        EXPECT_EQ(bundle->LoadAsset("icon.png"), Ref<Asset>(icon));

        // stats.asset has no "type" key and so loads as plain JSON, while boss.asset names
        // Test.Stats and becomes that class.
        auto stats = bundle->LoadAsset<JsonAsset>("stats");
        ASSERT_TRUE(stats);
        auto* map = stats->root().As<ValueMap>();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->At("hp").ToInt(), 10);
        EXPECT_EQ(map->At("tags").As<ValueList>()->Count(), 2);

        // A record of a registered type, filled by its fields.
        auto boss = bundle->LoadAsset<Stats>("boss");
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->hp, 90);
        EXPECT_EQ(boss->spawn, (Vector3{4, 5, 6}));
        // This compares references, so the portrait must be the very object loaded as "icon"
        // above, not a second decode of the same file.
        EXPECT_EQ(boss->portrait, icon);

        EXPECT_EQ(bundle->LoadAllAssets().size(), 6u);
    }
    // The loop's references are gone by now, yet both bundles still count as loaded. Dropping a
    // Ref does not close a bundle; Unload does.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
}

TEST_F(PackedBundle, LoadsInTheBackground) {
    auto fromFile = AssetBundle::LoadFromFileAsync(bundleFile);
    auto fromMemory = AssetBundle::LoadFromMemoryAsync(*files::Read(bundleFile), "heroes");
    auto missing = AssetBundle::LoadFromFileAsync(root / "nothing.mavo3d");
    // Results are delivered by DrainMainThread, so the request is still open here however fast the
    // worker was.
    EXPECT_FALSE(fromFile->IsDone());
    int completions = 0;
    // The callback holds completions by reference, so it has to run before this test returns. It
    // is added before the drain that fires it.
    fromFile->completed.Add([&](AsyncOperation*) { ++completions; });
    tasks::WaitForBackground();
    tasks::DrainMainThread();
    for (auto& request : {fromFile, fromMemory}) {
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), "");
        ASSERT_TRUE(request->assetBundle);
        EXPECT_TRUE(request->assetBundle->Contains("stats.asset"));
    }
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(missing->IsDone());
    // A file that does not exist fails through the request as well: it is done, has no bundle, and
    // its error names the file.
    EXPECT_EQ(missing->assetBundle, nullptr);
    EXPECT_NE(missing->Error().find("nothing.mavo3d"), std::string::npos) << missing->Error();

    auto asset = fromFile->assetBundle->LoadAssetAsync("notes");
    auto absent = fromFile->assetBundle->LoadAssetAsync("villain");
    EXPECT_FALSE(asset->IsDone());
    // The file inflates on a worker; the asset is built when the main thread hears of it.
    tasks::WaitForBackground();
    tasks::DrainMainThread();
    ASSERT_TRUE(asset->IsDone());
    EXPECT_EQ(static_cast<TextAsset*>(asset->asset.Get())->text(), "from game");
    EXPECT_TRUE(absent->IsDone());
    // The background call reports an unknown name as an error, where the direct LoadAsset returns
    // null.
    EXPECT_NE(absent->Error(), "");

    // A bundle unloaded while one of its files inflates answers that request with an error.
    auto late = fromMemory->assetBundle->LoadAssetAsync("notes");
    // The unload comes before the next drain, so the request is still pending whether or not the
    // worker has finished.
    fromMemory->assetBundle->Unload(true);
    tasks::WaitForBackground();
    tasks::DrainMainThread();
    ASSERT_TRUE(late->IsDone());
    EXPECT_EQ(late->asset, nullptr);
    EXPECT_NE(late->Error().find("unloaded"), std::string::npos) << late->Error();
}

TEST_F(PackedBundle, InstantiatesThePrefabWithNodeAndAssetReferences) {
    auto bundle = AssetBundle::LoadFromFile(bundleFile);
    auto prefab = bundle->LoadAsset<Prefab>("hero");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name(), "Hero");
    EXPECT_EQ(prefab->path(), "hero.prefab");
    Ref<SceneObject> first = prefab->Instantiate();
    Ref<SceneObject> second = prefab->Instantiate(Vector3{5, 0, 0}, Quaternion::identity());
    auto* mover = first->GetComponent<Mover>();
    ASSERT_TRUE(mover);
    EXPECT_EQ(first->name(), "Hero");
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->count, 3);
    EXPECT_EQ(mover->label, "hero");
    // Members are matched by name, not position: the file lists y, z, x as 2, 3, 1 and the result
    // is still (1, 2, 3).
    EXPECT_EQ(mover->offset, (Vector3{1, 2, 3}));
    EXPECT_EQ(mover->gait, Gait::Run);
    ASSERT_EQ(mover->waypoints->Count(), 3);
    // An untyped list takes mixed values. With no declared type to aim for, a node reference
    // becomes the scene object; the same form in the target field below becomes a Transform,
    // because that field is declared so.
    EXPECT_EQ(mover->waypoints->GetValue(0).AsObject(), first->transform().Find("Body")->SceneObjectOrNull());
    EXPECT_EQ(mover->waypoints->GetValue(1).ToInt(), 4);
    EXPECT_EQ(mover->waypoints->GetValue(2).ToString(), "home");
    // OnCreate ran after the fields were filled.
    EXPECT_FLOAT_EQ(mover->speedAtCreate, 2.5f);
    EXPECT_TRUE(mover->targetAtCreate);

    Transform* head = first->transform().Find("Body/Head");
    ASSERT_TRUE(head);
    EXPECT_EQ(mover->target.Get(), head);
    EXPECT_EQ(mover->other.Get(), &head->sceneObject());
    // This 5 is the number of the layer "UI". It has nothing to do with the id 5 that the field
    // "other" used to find the same node.
    EXPECT_EQ(head->sceneObject().layer(), 5);
    // Head is inactive, and both the path and the id reached it all the same.
    EXPECT_FALSE(head->sceneObject().activeSelf());
    EXPECT_EQ(first->transform().Find("Body")->localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(mover->icon, bundle->LoadAsset<ImageData>("icon"));

    // Each instance points into its own tree.
    auto* secondMover = second->GetComponent<Mover>();
    EXPECT_EQ(secondMover->target.Get(), second->transform().Find("Body/Head"));
    EXPECT_EQ(second->transform().position(), (Vector3{5, 0, 0}));
    // The instance holds its template.
    ASSERT_TRUE(first->GetComponent<TemplateLink>());
    EXPECT_EQ(first->GetComponent<TemplateLink>()->source, Ref<Asset>(prefab));
}

TEST_F(PackedBundle, ScenesComeFromBundlesAndTheBootScene) {
    Resources::SetPackageFolder(root / "out");
    SceneSource::Install();
    // The open bundle is what supplies "town", though nothing below mentions it; "Boot" comes from
    // the package folder.
    auto bundle = AssetBundle::LoadFromFile(bundleFile);

    Scene& town = SceneManager::LoadScene("town");
    // One root is left of the two in the file, since Keeper has already gone to the persistent
    // scene.
    ASSERT_EQ(town.rootCount(), 1);
    EXPECT_EQ(town.Roots()[0]->name(), "Square");
    EXPECT_TRUE(town.Roots()[0]->transform().Find("Well"));
    // A root that asked to be kept while the scene was built stays kept through the next load.
    Handle<SceneObject> keeper(SceneObject::Find("Keeper"));
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->scene(), &SceneManager::PersistentScene());

    Scene& boot = SceneManager::LoadScene("Boot");
    ASSERT_EQ(boot.rootCount(), 1);
    EXPECT_TRUE(keeper) << "the kept root outlived the load of another scene";
    auto* mover = boot.Roots()[0]->GetComponent<Mover>();
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->label, "boot");
    EXPECT_EQ(mover->target.Get(), boot.Roots()[0]->transform().Find("Eye"));
    EXPECT_THROW(SceneManager::LoadScene("nowhere"), ArgumentError);
}

TEST_F(PackedBundle, BuiltinResourcesLoadByPath) {
    Resources::SetPackageFolder(root / "out");
    auto font = Resources::Load<TextAsset>("Fonts/Default");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->text(), "builtin font");
    // Case and extension make no difference here either, and the second call returns the object
    // already loaded.
    EXPECT_EQ(Resources::Load("fonts/default.txt"), Ref<Asset>(font));
    EXPECT_EQ(Resources::Load("Fonts/Missing"), nullptr);
    // A path that climbs out of the built-in folder is answered like a missing one, with null and
    // no exception.
    EXPECT_EQ(Resources::Load("../Boot.scene"), nullptr);
}

TEST_F(PackedBundle, UnloadsWithOrWithoutItsObjects) {
    // Opening one file twice gives two independent bundles, each with its own copy of the asset.
    auto kept = AssetBundle::LoadFromFile(bundleFile);
    auto destroyed = AssetBundle::LoadFromFile(bundleFile);
    Ref<Asset> keptNotes = kept->LoadAsset("notes");
    Ref<Asset> destroyedNotes = destroyed->LoadAsset("notes");
    Handle<Asset> keptHandle(keptNotes), destroyedHandle(destroyedNotes);

    kept->Unload(false);
    destroyed->Unload(true);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(keptHandle);
    EXPECT_EQ(static_cast<TextAsset*>(keptNotes.Get())->text(), "from game");
    // The test still holds a Ref to this asset. Unload(true) destroys the assets regardless of who
    // refers to them, and the Handle shows it.
    EXPECT_FALSE(destroyedHandle);
    // A closed bundle refuses even the asset that outlived it.
    EXPECT_THROW(kept->LoadAsset("notes"), ArgumentError);
}

TEST_F(PackedBundle, ReleasesOnlyAssetsNothingElseHolds) {
    auto bundle = AssetBundle::LoadFromFile(bundleFile);
    // The template's own Ref is a temporary that ends with this line, so from here on only the
    // instance keeps the template in use.
    Ref<SceneObject> hero = bundle->LoadAsset<Prefab>("hero")->Instantiate();
    // These Refs are temporaries too, and a Handle does not keep its asset alive. That leaves
    // notes with no user but the bundle, which is not enough to save it.
    Handle<Asset> notes(bundle->LoadAsset("notes"));
    Handle<Asset> icon(bundle->LoadAsset("icon"));
    Handle<Asset> prefab(bundle->LoadAsset("hero"));

    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(notes);
    // The instance holds its template, and the template the picture its field names.
    EXPECT_TRUE(prefab);
    EXPECT_TRUE(icon);
    EXPECT_EQ(bundle->FindLoaded("icon.png").Get(), icon.Get());

}

}  // namespace
}  // namespace mavo::testing
