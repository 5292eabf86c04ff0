// The resource loader over a package made by the packer: kinds by extension, the cache,
// shared transfers, slots, pausing, failures and retries, and callbacks that misbehave.

#include "assets/asset_container.h"
#include "assets_fixture.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/prefab.h"
#include "platform/content/text_asset.h"
#include "platform/media/audio_clip.h"

namespace mavo::testing {
namespace {

class LoaderTest : public AssetsTest {};

/// What the loaded bundles hold in memory: each one's file as stored, and the bytes of the
/// text assets read from it so far.
size_t HeldByBundles() {
    // FindLoaded looks up what has already been read and does not load, so taking the measure
    // leaves the measured amount alone. An asset that is not loaded, or is no TextAsset, fails the
    // cast and adds nothing.
    size_t held = 0;
    for (const Ref<AssetBundle>& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        held += bundle->StoredSize();
        for (const std::string& path : bundle->GetAllAssetNames()) {
            if (auto* text = dynamic_cast<TextAsset*>(bundle->FindLoaded(path).Get())) held += text->bytes().size();
        }
    }
    return held;
}

// One request covers the rules that decide in which form a bundle, a raw file or a sound is
// cached. The folder rules are registered before Load because they are applied as the items
// arrive. GetData_Obj with a type gives null when the item is cached as another type, so each
// lookup also checks the form.
TEST_F(LoaderTest, EachKindIsCachedAsItsRuleSays) {
    GameLoader& loader = PackedLoader();
    AssetBundleLoader::AddKeepBundle("Map/texture");
    AssetBundleLoader::AddAutoDecodeUrl("Effect");
    Heard heard;
    std::vector<std::string> items = {"UI/Hero.mavo3d",          "UI/Panels.bundle.mavo3d",     "Map/texture/Ground.mavo3d",
                                      "Map/texture/deep/Rock.mavo3d", "Effect/Fire.mavo3d", "Effect/Smoke.mavo3d",
                                      "Conf/data.txt",           "Sound/Click.wav",             "Shader/S_Common.mavo3d"};
    loader.Load(items, heard.Complete(), {}, {}, heard.Error());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    ASSERT_EQ(heard.events, std::vector<std::string>{"complete"}) << ::testing::PrintToString(heard.failed);

    // A bundle holding an asset named like its file is cached as that asset.
    auto* hero = loader.GetData_Obj<Prefab>("UI/Hero.mavo3d");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->RootName(), "Hero");
    // A container holds every template by name; its bundle is gone.
    auto* panels = loader.GetData_Obj<AssetContainer>("ui/panels.bundle.mavo3d");
    // The item was requested as UI/Panels.bundle.mavo3d and is found here in lower case, so letter
    // case does not separate cache entries.
    ASSERT_TRUE(panels);
    EXPECT_TRUE(panels->LoadAsset("Main"));
    EXPECT_TRUE(panels->LoadAsset("Tips"));
    // A keep folder keeps the bundle even when it has a main asset; the test is exact.
    EXPECT_TRUE(loader.GetData_Obj<AssetBundle>("Map/texture/Ground.mavo3d"));
    // Map/texture/deep is a different folder from Map/texture, so Rock is outside the keep rule
    // and is cached as its main asset.
    EXPECT_FALSE(loader.GetData_Obj<AssetBundle>("Map/texture/deep/Rock.mavo3d"));
    EXPECT_TRUE(loader.GetData_Obj<Asset>("Map/texture/deep/Rock.mavo3d"));
    // Auto-decode folders: a lone template is taken out; other files are no candidates.
    EXPECT_TRUE(loader.GetData_Obj<Prefab>("Effect/Fire.mavo3d"));
    EXPECT_TRUE(loader.GetData_Obj<Prefab>("Effect/Smoke.mavo3d"));
    // Raw files arrive as their bytes, sounds as clips.
    auto* bytes = loader.GetData_Obj<ByteArray>("Conf/data.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->value.begin(), bytes->value.end()), "config bytes");
    auto* clip = loader.GetData_Obj<AudioClip>("Sound/Click.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 64);
    // A bundle without a main asset outside any folder rule stays the bundle.
    EXPECT_TRUE(loader.GetData_Obj<AssetBundle>("Shader/S_Common.mavo3d"));
    // ReadyShaders takes the bundle from the loader's cache, so it has to follow the load of
    // Shader/S_Common.mavo3d.
    ShaderManager::instance().ReadyShaders();
    EXPECT_TRUE(ShaderManager::instance().bundle);
    Ref<Shader> lit = ShaderManager::instance().LoadShader("Test/Lit", "Lit");
    ASSERT_TRUE(lit);
    // The second argument differs from the call above and the same shader still comes back, so the
    // first argument decides here.
    EXPECT_EQ(ShaderManager::instance().LoadShader("Test/Lit", "Missing"), lit);  // found by name
    EXPECT_EQ(loader.curConnect, 0);
}

TEST_F(LoaderTest, AutoDecodeWithSeveralCandidatesKeepsTheBundle) {
    // None of the three assets is named Many, so the bundle has no main asset to be cached as, and
    // the auto-decode rule finds no single choice either. The bundle itself stays in the cache.
    Write(root / "src" / "Effect" / "Many.mavo3d" / "One.prefab", PrefabText("One"));
    Write(root / "src" / "Effect" / "Many.mavo3d" / "a.png", Bytes{1});
    Write(root / "src" / "Effect" / "Many.mavo3d" / "b.png", Bytes{2});
    ASSERT_EQ(Pack(root / "src", package), 0);
    GameLoader& loader = MakeLoader("file://" + package.string() + "/");
    AssetBundleLoader::AddAutoDecodeUrl("Effect");
    Heard heard;
    loader.Load("Effect/Many.mavo3d", heard.Complete(), {}, {}, heard.Error());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
    EXPECT_TRUE(loader.GetData_Obj<AssetBundle>("Effect/Many.mavo3d"));
}

// When everything a request names is cached, its callbacks run before Load returns. That is why
// the later checks follow Load directly, without a frame pumped in between.
TEST_F(LoaderTest, CachedRequestsFinishInsideLoadInOrder) {
    GameLoader& loader = PackedLoader();
    Heard first;
    loader.Load("Conf/data.txt", first.Complete());
    ASSERT_TRUE(PumpUntil([&] { return first.finished; }));

    Heard cached;
    // Two spellings of one cached item still give one start, one progress value of 1 and one
    // completion.
    loader.Load(std::vector<std::string>{"CONF/Data.txt", "conf/data.txt"}, cached.Complete(), cached.Loading(),
                cached.Start(), cached.Error());
    EXPECT_EQ(cached.events, (std::vector<std::string>{"start", "loading 1", "complete"}));

    Heard empty;
    // A request with nothing to wait for completes at once, in the same way as a fully cached one.
    loader.Load(std::vector<std::string>{}, empty.Complete());
    EXPECT_EQ(empty.events, std::vector<std::string>{"complete"});

    EXPECT_TRUE(loader.IsLoadedData("CONF/DATA.TXT"));
    EXPECT_TRUE(loader.IsLoadedData_Fast("conf/data.txt"));
    // The fast form compares the name as given, so its caller must pass the lower-case name;
    // IsLoadedData above accepts mixed case.
    EXPECT_FALSE(loader.IsLoadedData_Fast("Conf/data.txt"));
    // An empty list counts as loaded. For a longer list, one name that is missing from the cache
    // is enough to make the answer false.
    EXPECT_TRUE(loader.IsLoadedUrls({}));
    EXPECT_FALSE(loader.IsLoadedUrls({"conf/data.txt", "missing.txt"}));
}

// Three spellings in two requests lead to one transfer. The transfer carries the spelling that was
// asked for first, Conf/data.txt, while the bookkeeping of current and finished items uses the
// lower-case name. Both requests hear of the completion, in the order they were made.
TEST_F(LoaderTest, RequestsForOneItemShareOneTransfer) {
    GameLoader& loader = PackedLoader();
    std::vector<std::string> transfers;
    LoaderTools::onLoadToolsHandle.Add([&](const std::string& name) { transfers.push_back(name); });
    std::vector<std::string> order;
    loader.Load(std::vector<std::string>{"Conf/data.txt", "conf/DATA.txt"},
                LoadDataItem::CompleteFn([&] { order.push_back("a"); }));
    loader.Load("CONF/data.txt", LoadDataItem::CompleteFn([&] { order.push_back("b"); }));
    EXPECT_EQ(loader.GetNowLoadUrls(), std::unordered_set<std::string>{"conf/data.txt"});
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(transfers, std::vector<std::string>{"Conf/data.txt"});
    EXPECT_EQ(loader.GetLoadedAllUrls(), std::vector<std::string>{"conf/data.txt"});
}

TEST_F(LoaderTest, AFifthRequestWaitsForASlotAndPausingHoldsOnlyTheQueue) {
    for (int i = 0; i < 6; ++i) Write(root / "src" / ("f" + std::to_string(i) + ".txt"), "x");
    ASSERT_EQ(Pack(root / "src", package), 0);
    GameLoader& loader = MakeLoader(package.string() + "/");
    int done = 0;
    // Five requests meet four slots: f0 to f3 start at once, which fills curConnect, and f4 is
    // left as the one entry in the queue.
    for (int i = 0; i < 5; ++i) loader.Load("f" + std::to_string(i) + ".txt", LoadDataItem::CompleteFn([&] { ++done; }));
    EXPECT_EQ(loader.curConnect, 4);
    EXPECT_TRUE(loader.isFull());
    EXPECT_EQ(loader.queue_LoadDataItem.size(), 1u);

    loader.PauseLoad(true);
    // Made during the pause, this request joins f4 in the queue. The four transfers already
    // running still finish, so done reaches 4 and the queue holds two entries.
    Ref<LoadDataItem> held = loader.Load("f5.txt", LoadDataItem::CompleteFn([&] { ++done; }));
    ASSERT_TRUE(PumpUntil([&] { return done == 4; }));
    // The finished transfers have freed their slots, so these extra frames would let the queue
    // move if the pause did not hold it.
    Frames(3);
    EXPECT_EQ(done, 4);  // transfers in flight finished; the queue did not move
    EXPECT_EQ(loader.queue_LoadDataItem.size(), 2u);
    // Stopping takes the waiting request out of the queue, and a second stop finds nothing and
    // returns false. After the pause only f4 is left to run, so done ends at 5 and f5.txt is not
    // cached.
    EXPECT_TRUE(loader.StopLoad(held.Get()));
    EXPECT_FALSE(loader.StopLoad(held.Get()));
    loader.PauseLoad(false);
    ASSERT_TRUE(PumpUntil([&] { return done == 5; }));
    Frames(3);
    EXPECT_EQ(done, 5);
    EXPECT_FALSE(loader.IsLoadedData("f5.txt"));
}

// One missing file turns the request's outcome into a single error naming just that file. The
// other two items are cached all the same and can be used by later requests.
TEST_F(LoaderTest, AFailedItemIsReportedAloneAndRetriedAsAsked) {
    GameLoader& loader = PackedLoader();
    // The attempts are counted from the loader's log messages, so load logging is switched on
    // before the request is made.
    LogEnableVars::enableLoadLog = true;
    int attempts = 0;
    // This copy of the handlers is put back after the wait. The added handler refers to the local
    // attempts, so it must not stay registered when the test ends.
    auto counting = Log::OnMessage();
    Log::OnMessage().Add([&](LogLevel, const std::string& text) {
        if (text.find("加载资源") != std::string::npos && text.find("Missing.txt") != std::string::npos) ++attempts;
    });
    Heard heard;
    loader.Load(std::vector<std::string>{"Conf/data.txt", "Missing.txt", "Sound/Click.wav"}, heard.Complete(), {}, {},
                heard.Error(), 0, 2);
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    Log::OnMessage() = counting;
    EXPECT_EQ(heard.events, std::vector<std::string>{"error"});
    EXPECT_EQ(heard.failed, std::vector<std::string>{"Missing.txt"});
    // The last argument of Load asks for 2 retries: one first attempt plus two more gives 3
    // messages for Missing.txt.
    EXPECT_EQ(attempts, 3);
    EXPECT_TRUE(loader.IsLoadedData("conf/data.txt"));
    EXPECT_TRUE(loader.IsLoadedData("sound/click.wav"));
    EXPECT_FALSE(loader.IsLoadedData("missing.txt"));
    EXPECT_EQ(loader.curConnect, 0);
}

TEST_F(LoaderTest, AThrowingCallbackLosesNoSlotAndNoOtherRequest) {
    GameLoader& loader = PackedLoader();
    // With a single slot, a slot lost to an exception would leave the sound request waiting for
    // ever, and the wait below would fail.
    loader.maxConnect = 1;
    std::vector<std::string> heard;
    // Requests a and b share one transfer, so the exception thrown while a is told must not keep b
    // from being told. The third request throws in its start callback and still has to load and
    // complete.
    loader.Load("Conf/data.txt", LoadDataItem::CompleteFn([&] {
                    heard.push_back("a");
                    throw std::runtime_error("handler failed");
                }));
    loader.Load("Conf/data.txt", LoadDataItem::CompleteFn([&] { heard.push_back("b"); }));
    loader.Load("Sound/Click.wav", LoadDataItem::CompleteFn([&] { heard.push_back("c"); }), {},
                LoadDataItem::StartFn([] { throw std::runtime_error("start failed"); }));
    ASSERT_TRUE(PumpUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(loader.curConnect, 0);
    // No item may stay listed as loading after an exception, since requests for a listed item join
    // its transfer instead of starting one.
    EXPECT_TRUE(loader.now_loadItems.empty());
}

// The item is cached first, so each request can finish the moment it leaves the queue. Pausing
// collects the requests, and PauseLoad(false) runs the whole queue before it returns, which is why
// the order is checked without pumping frames.
TEST_F(LoaderTest, HigherPrioritiesBeginFirstAndEqualOnesKeepTheirOrder) {
    GameLoader& loader = PackedLoader();
    Heard warm;
    loader.Load("Conf/data.txt", warm.Complete());
    ASSERT_TRUE(PumpUntil([&] { return warm.finished; }));
    std::vector<int> order;
    loader.PauseLoad(true);
    // The index is what gets recorded: 6 has priority 100, then come 1 and 5 with 50, then the
    // zeros 0, 2, 4 and 7 onwards, and last 3 with -100. The long run of zeros gives a sort that
    // does not keep equal entries in order room to show itself.
    int priorities[] = {0, 50, 0, -100, 0, 50, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The callback takes i by value because it runs after the loop has moved on, and order by
    // reference because the results are gathered there.
    for (int i = 0; i < static_cast<int>(std::size(priorities)); ++i) {
        loader.Load("Conf/data.txt", LoadDataItem::CompleteFn([&order, i] { order.push_back(i); }), {}, {}, {},
                    priorities[i]);
    }
    loader.PauseLoad(false);
    std::vector<int> expected = {6, 1, 5, 0, 2, 4};
    for (int i = 7; i < static_cast<int>(std::size(priorities)); ++i) expected.push_back(i);
    expected.push_back(3);
    EXPECT_EQ(order, expected);
}

TEST_F(LoaderTest, ProgressCountsOnlyWhatTheRequestWaitsFor) {
    GameLoader& loader = PackedLoader();
    Heard warm;
    loader.Load("Conf/data.txt", warm.Complete());
    ASSERT_TRUE(PumpUntil([&] { return warm.finished; }));
    std::vector<float> values;
    Heard heard;
    // Four items are named but Conf/data.txt is already cached, so curloadCount is 3. It is read
    // before frames are pumped, while the request is still waiting for all three.
    Ref<LoadDataItem> item = loader.Load(
        std::vector<std::string>{"Conf/data.txt", "Sound/Click.wav", "UI/Hero.mavo3d", "UI/Panels.bundle.mavo3d"},
        heard.Complete(), heard.Loading(&values));
    EXPECT_EQ(item->curloadCount, 3);
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 1.0f);
    // Progress may repeat a value but must not fall back, and it has to end on exactly 1.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_FALSE(loader.isTotalPro);
}

TEST_F(LoaderTest, AKindThatCannotMakeATransferFailsOnlyItsItem) {
    GameLoader& loader = PackedLoader();
    // The factory throws when the loader asks it for a transfer. The exception does not reach the
    // caller of Load; it becomes a failure of the one .txt item, and the sound in the same request
    // still loads. The extension is matched without regard to case.
    loader.AddLoaders(LoaderKind{"Broken", []() -> Ref<BaseLoader> { throw ArgumentError("not a transfer kind"); }},
                      {".TXT"});
    Heard heard;
    loader.Load(std::vector<std::string>{"Conf/data.txt", "Sound/Click.wav"}, heard.Complete(), {}, {}, heard.Error());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    EXPECT_EQ(heard.failed, std::vector<std::string>{"Conf/data.txt"});
    EXPECT_TRUE(loader.IsLoadedData("Sound/Click.wav"));
}

TEST_F(LoaderTest, AnEmptyNameIsAnErrorAndTheRequestStillFinishes) {
    GameLoader& loader = PackedLoader();
    Heard heard;
    // Load reports the bad name to its caller by throwing, yet the request has already been taken
    // in. Its callbacks still run later, so whatever they refer to must outlive the throw, as
    // heard does here.
    EXPECT_THROW(loader.Load(std::vector<std::string>{"Conf/data.txt", ""}, heard.Complete(), {}, {}, heard.Error()),
                 ArgumentError);
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    EXPECT_EQ(heard.events, std::vector<std::string>{"error"});
    // The refused name is listed among the failures like a file that could not be found, and the
    // valid name beside it is loaded.
    EXPECT_EQ(heard.failed, std::vector<std::string>{""});
    EXPECT_TRUE(loader.IsLoadedData("conf/data.txt"));
}

TEST_F(LoaderTest, OtherLanguagesFetchTheirOwnPlatformFolder) {
    GameLoader& loader = PackedLoader();
    for (const char* language : {"en_en", "cn_cn"}) {
        // The callback takes the language by value, since it stays installed beyond this round of
        // the loop.
        BaseLoader::languageSource = [language] { return std::string(language); };
        // Both rounds ask for the same item name, so without emptying the cache the second one
        // would be given the bytes of the first language.
        loader.DisposeAllData(false);
        Heard heard;
        loader.Load("CurrentPlatform/lang.txt", heard.Complete(), {}, {}, heard.Error());
        ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
        auto* bytes = loader.GetData_Obj<ByteArray>("CurrentPlatform/lang.txt");
        ASSERT_TRUE(bytes) << language;
        EXPECT_EQ(std::string(bytes->value.begin(), bytes->value.end()),
                  std::string(language) == "en_en" ? "english" : "chinese");
    }
}

// The same item exists twice, as "config bytes" in the package and as "newer" in the cache folder,
// so the content shows which place was read.
TEST_F(LoaderTest, TheLocalCacheFolderComesBeforeThePackage) {
    GameLoader& loader = PackedLoader();
    fs::path cache = root / "data" / "Assets";
    Write(cache / "Conf" / "data.txt", "newer");
    // Item names are appended to this path, so it has to end in a slash.
    GameVars::localCacheAssetPath = cache.string() + "/";
    // The start-up sets "file://"; either form reaches the absolute path.
    for (const char* prefix : {"file:///", "file://"}) {
        GameVars::fileStr = prefix;
        // Dropping the item from the cache forces a new transfer with the current prefix;
        // otherwise the second round would answer from the first.
        AssetsManager::ClearAsset("Conf/data.txt");
        Heard heard;
        loader.Load("Conf/data.txt", heard.Complete(), {}, {}, heard.Error());
        ASSERT_TRUE(PumpUntil([&] { return heard.finished; })) << prefix;
        auto* bytes = loader.GetData_Obj<ByteArray>("Conf/data.txt");
        ASSERT_TRUE(bytes) << prefix;
        EXPECT_EQ(std::string(bytes->value.begin(), bytes->value.end()), "newer") << prefix;
    }
}

TEST_F(LoaderTest, AnOutdatedItemDownloadsFirstAndAFailedDownloadStillTriesTheLocalCopy) {
    GameLoader& loader = PackedLoader();
    GameVars::isSplitAsset = true;
    std::vector<std::string> downloads;
    std::function<void(const std::string&)> finishLater;
    // An address marks an item as outdated, and nullopt means the local copy is current. The
    // address itself is not contacted, because the download hook below takes the place of a real
    // download.
    GameLoader::versionHooks.getRemoteUrl = [](const std::string& name) -> std::optional<std::string> {
        if (name != "Conf/data.txt") return std::nullopt;
        return "http://127.0.0.1:9/" + name;
    };
    GameLoader::versionHooks.download = [&](const std::string& name, auto, auto onError) {
        downloads.push_back(name);
        // The error callback is kept instead of being called, so the test decides when the
        // download fails and can look at the loader while it is pending.
        finishLater = [onError](const std::string& n) { onError(n, "offline"); };
    };
    Heard heard;
    loader.Load("Conf/data.txt", heard.Complete(), {}, {}, heard.Error());
    // A pending download takes up a connection slot, and its item is held in dicWaitLoader until
    // the download reports back.
    EXPECT_EQ(loader.curConnect, 1);
    EXPECT_EQ(loader.dicWaitLoader.size(), 1u);
    Frames(3);
    EXPECT_FALSE(heard.finished);
    // The failure moves the item on to its local copy. The request therefore completes without an
    // error, after one download attempt, and the slot is given back.
    finishLater("Conf/data.txt");
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
    EXPECT_EQ(downloads, std::vector<std::string>{"Conf/data.txt"});
    EXPECT_EQ(loader.curConnect, 0);
}

TEST_F(LoaderTest, ReleaseRespectsKeptNamesAndLiveTransfers) {
    GameLoader& loader = PackedLoader();
    AssetBundleLoader::AddKeepBundle("Map/texture");
    Heard heard;
    loader.Load(std::vector<std::string>{"Map/texture/Ground.mavo3d", "UI/Panels.bundle.mavo3d", "Conf/data.txt"},
                heard.Complete());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    // These references keep both objects alive after the cache lets them go, so their state can
    // still be examined.
    Ref<AssetBundle> ground(loader.GetData_Obj<AssetBundle>("Map/texture/Ground.mavo3d"));
    Ref<AssetContainer> panels(loader.GetData_Obj<AssetContainer>("UI/Panels.bundle.mavo3d"));
    // Kept names ignore letter case as well. While the name is listed, DisposeData refuses and
    // returns false; once it is removed, the same call succeeds and unloads the bundle.
    loader.AddKeepMemBundleName("MAP/texture/ground.mavo3d");
    EXPECT_FALSE(loader.DisposeData("Map/texture/Ground.mavo3d", true));
    loader.RemoveKeepMemBundleName("map/texture/ground.mavo3d");
    EXPECT_TRUE(loader.DisposeData("Map/texture/Ground.mavo3d", true));
    EXPECT_FALSE(ground->isLoaded());
    EXPECT_TRUE(loader.DisposeData("UI/Panels.bundle.mavo3d", false));
    // Releasing a container empties its table of templates, even for code that still holds the
    // container. A second release finds nothing in the cache and returns false.
    EXPECT_EQ(panels->dicPrefab->Count(), 0);
    EXPECT_FALSE(loader.DisposeData("UI/Panels.bundle.mavo3d", false));

    loader.Load("Sound/Click.wav", {});
    // SafeClearData leaves an item alone while it is being transferred, but removes one that is
    // merely cached.
    EXPECT_FALSE(loader.SafeClearData("sound/click.wav", false));
    EXPECT_TRUE(loader.SafeClearData("conf/data.txt", false));
    EXPECT_FALSE(loader.IsLoadedData("Conf/data.txt"));
    // The sound is still on its way here; waiting for the slot to be freed lets that transfer end
    // inside the test.
    ASSERT_TRUE(PumpUntil([&] { return loader.curConnect == 0; }));
}

// A bundle in the cache holds its file as stored; a file inside it is inflated only when its
// asset is asked for, and only while the asset is read. Here the bundle is a small template
// beside a large file that packs to almost nothing.
TEST_F(LoaderTest, ABundleHoldsItsFileAsStoredAndInflatesOnlyWhatIsAskedFor) {
    // The limits are 24 MiB and 4 MiB. A run of one repeated letter compresses to far less than 4
    // MiB, so the two sizes cannot be confused when the held bytes are compared.
    constexpr size_t kLarge = 24 << 20;
    constexpr size_t kSmall = 4 << 20;
    Write(root / "src" / "Map" / "texture" / "Big.mavo3d" / "Big.prefab", PrefabText("Big"));
    Write(root / "src" / "Map" / "texture" / "Big.mavo3d" / "filler.txt", std::string(kLarge, 'x'));
    // The new sources are written first because the package has to contain them.
    GameLoader& loader = PackedLoader();
    AssetBundleLoader::AddKeepBundle("Map/texture");
    // Bundles that are already loaded count too, so later measures are compared with this starting
    // value.
    const size_t before = HeldByBundles();

    Heard heard;
    loader.Load("Map/texture/Big.mavo3d", heard.Complete(), {}, {}, heard.Error());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    ASSERT_EQ(heard.events, std::vector<std::string>{"complete"});
    Ref<AssetBundle> bundle(loader.GetData_Obj<AssetBundle>("Map/texture/Big.mavo3d"));
    ASSERT_TRUE(bundle);
    EXPECT_LT(bundle->StoredSize(), kSmall);
    EXPECT_LT(HeldByBundles(), before + kSmall) << "opening the bundle inflated what nobody asked for";

    Ref<Prefab> big = bundle->LoadAsset<Prefab>("Big");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->RootName(), "Big");
    EXPECT_LT(HeldByBundles(), before + kSmall) << "reading the template inflated its neighbour";

    // The large file, once asked for, is held by its asset: the measure sees it.
    Ref<TextAsset> filler = bundle->LoadAsset<TextAsset>("filler");
    ASSERT_TRUE(filler);
    EXPECT_EQ(filler->bytes().size(), kLarge);
    // The inflated 24 MiB now come on top of the stored file, which shows that the earlier small
    // results were not due to a measure that misses them.
    EXPECT_GT(HeldByBundles(), before + kLarge);
}

}  // namespace
}  // namespace mavo::testing
