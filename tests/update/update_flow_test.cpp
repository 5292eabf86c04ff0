// The start-up update against a real resource server: a package of version 1, a server tree
// with version 2 released by the packer, the check's verdicts, the bulk download and what
// the next start finds; then the faults of the download and the repair of a changed package.

#include "update_fixture.h"

#include "lua_checks.h"
#include "platform/runtime/log.h"

namespace mavo::testing {
namespace {

const std::vector<std::pair<std::string, std::string>> kVersion1 = {
    {"Lua/Main.lua", "return 1"}, {"UI/a.txt", "alpha 1"}, {"UI/b.txt", "beta"}, {"Boot.scene", R"({"roots": []})"}};
const std::vector<std::pair<std::string, std::string>> kVersion2 = {
    {"Lua/Main.lua", "return 2"}, {"UI/a.txt", "alpha 2"}, {"UI/b.txt", "beta"}, {"Boot.scene", R"({"roots": []})"}};

class UpdateFlow : public UpdateTest {
protected:
    // Package and server at version 1, then version 2 released; split mode, as shipped.
    void Prepare() {
        fs::path v1 = Source("v1", kVersion1);
        Package(v1, 1);
        Release(v1, 1);
        Release(Source("v2", kVersion2), 2);
    }
};

TEST_F(UpdateFlow, DownloadsWhatChangedAndTheNextStartFetchesOnlyTheTwoRecords) {
    Prepare();
    UpdateAssetHelp& helper = Controller();
    ASSERT_TRUE(StartUp(helper));
    EXPECT_EQ(helper.resRemoteState, UpdateAssetState::NEED_UPDATE);
    // Only the changed files: the script archive and a.txt; b.txt keeps version 1.
    EXPECT_EQ(helper.downLoadDatas->Count(), 2);
    EXPECT_EQ(CachedFileOf("UI/a.txt"), "alpha 2");
    EXPECT_EQ(CachedFileOf("UI/b.txt"), "beta");
    ResouceVersion cached = CachedList();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached.version(), 2);
    // Files that arrived count as current in what was saved, so the next start keeps them.
    for (const char* item : {"UI/a.txt", "Lua.txt", "UI/b.txt"}) {
        FileVersion entry = cached.Find(item);
        ASSERT_TRUE(entry) << item;
        EXPECT_FALSE(entry.IsOutdated()) << item;
    }
    EXPECT_TRUE(CacheIsClean());

    // The next start: same answer from the server, nothing to fetch but the two records.
    ResetAll();
    fs::remove(root / "requests.log");
    UpdateAssetHelp& again = Controller();
    ASSERT_TRUE(StartUp(again));
    EXPECT_EQ(again.totleSize, 0);
    EXPECT_EQ(Requests(root / "requests.log", "/res/"), 2) << files::ReadText(root / "requests.log").value_or("");
    EXPECT_EQ(Requests(root / "requests.log", "appVersion.dat"), 1);
    EXPECT_EQ(Requests(root / "requests.log", "/ver/2/version.dat"), 1);
    EXPECT_EQ(CachedFileOf("UI/a.txt"), "alpha 2");
    EXPECT_FALSE(AssetVersion::instance().GetRemoteUrl("UI/a.txt"));
}

TEST_F(UpdateFlow, VerdictsOfTheCheck) {
    struct Case {
        const char* name;
        std::string key;          // the released version's forceUpdateKey
        bool online;              // the package knows a resource root
        std::string faults;       // server misbehaviour
        UpdateAssetState verdict;
    } cases[] = {
        {"new package needed", "k2", true, "{}", UpdateAssetState::FORCE_UPDATE},
        {"server down", "k1", true, R"({"appVersion.dat": "500"})", UpdateAssetState::ERROR_DOWNLOAD},
        {"list missing", "k1", true, R"({"version.dat": "404"})", UpdateAssetState::ERROR_DOWNLOAD},
        {"offline package", "k1", false, "{}", UpdateAssetState::NO_NEED_UPDATE},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        fs::remove_all(tree);
        fs::remove_all(data);
        fs::path v1 = Source("v1", kVersion1);
        Package(v1, 1, c.online);
        Release(v1, 1);
        Release(Source("v2-" + std::to_string(++index), kVersion2, c.key), 2);
        Faults(c.faults);
        UpdateAssetHelp& helper = Controller();
        ASSERT_TRUE(RunToEnd(helper.InitLocalVersionData()));
        ASSERT_TRUE(RunToEnd(helper.initRes()));
        EXPECT_EQ(helper.resRemoteState, c.verdict);
        EXPECT_EQ(helper.downLoadDatas->Count(), 0);
    }
}

TEST_F(UpdateFlow, AResourceListThatNeverAnswersIsAskedForOnceAndTheCheckGivesUp) {
    Prepare();
    Faults(R"({"/ver/2/version.dat": "hang"})");
    LogLines logs;
    Log::SetSink([&](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
    // Real time, read a little slow: a transfer limit as long as the watch would always end
    // first, so only a watch that alone decides gives the same answer on every run.
    Time::SetFixedFrameStep(0);
    const auto start = std::chrono::steady_clock::now();
    Time::SetClock([start] { return 0.9 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
    UpdateAssetHelp& helper = Controller();
    ASSERT_TRUE(RunToEnd(helper.InitLocalVersionData()));
    const bool ended = RunToEnd(helper.initRes());
    Time::SetClock(nullptr);
    Log::SetSink(nullptr);
    ASSERT_TRUE(ended);
    EXPECT_EQ(helper.resRemoteState, UpdateAssetState::ERROR_DOWNLOAD);
    EXPECT_EQ(Requests(root / "requests.log", "/ver/2/version.dat"), 1) << files::ReadText(root / "requests.log").value_or("");
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, ">>>>>>>>版本文件读取超时, url = " + url + "/ver/2/version.dat"), 1);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, ">>>>>>>>版本文件读取错误"), 0);
    EXPECT_EQ(helper.downLoadDatas->Count(), 0);
}

TEST_F(UpdateFlow, FaultsOfTheDownloadLeaveTheCacheIntactAndTheNextStartFinishes) {
    const char* faults[] = {R"({".txt": "404"})", R"({".txt": "500"})", R"({".txt": "cut"})", R"({".txt": "corrupt"})"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        ResetAll();
        fs::remove_all(tree);
        fs::remove_all(data);
        Prepare();
        Faults(fault);
        UpdateAssetHelp& helper = Controller();
        ASSERT_TRUE(RunToEnd(helper.InitLocalVersionData()));
        ASSERT_TRUE(RunToEnd(helper.initRes()));
        ASSERT_EQ(helper.downLoadDatas->Count(), 2);
        int errors = 0;
        HttpPreDldFile& bulk = HttpPreDldFile::instance();
        helper.updateState = UpdateAssetHelp::UpdateState::Update;
        bulk.Load(*helper.downLoadDatas, "", helper.totleSize, [&] { helper.updateState = UpdateAssetHelp::UpdateState::Complete; },
                  [&] { ++errors; });
        ASSERT_TRUE(PumpUntil([&] { return errors == 2; }));  // both files, each after its retry
        EXPECT_NE(helper.updateState, UpdateAssetHelp::UpdateState::Complete);
        // The table still names the packaged copy, and nothing stands under the new name.
        EXPECT_EQ(files::ReadText(package / AssetVersion::instance().GetMd5Name("UI/a.txt")).value_or(""), "alpha 1");
        EXPECT_FALSE(fs::exists(data / "Assets" / helper.server.Find("UI/a.txt").fileMD5Name()));
        EXPECT_TRUE(CacheIsClean());

        // The network comes back with a healthy server: everything that has not arrived is
        // fetched again and the download completes.
        Faults("{}");
        Application::SetReachability([] { return NetworkReachability::NotReachable; });
        Frame();
        Application::SetReachability(nullptr);
        ASSERT_TRUE(PumpUntil([&] { return helper.updateState == UpdateAssetHelp::UpdateState::None; }));
        EXPECT_EQ(bulk.ArrivedCount(), 2);
        EXPECT_EQ(bulk.currDownloadSize(), helper.totleSize);  // each entry counted once
        EXPECT_EQ(CachedFileOf("UI/a.txt"), "alpha 2");
        EXPECT_TRUE(CacheIsClean());
    }
}

TEST_F(UpdateFlow, UnsafeCacheNamesFromTheServerNeverTouchTheDisk) {
    Prepare();
    // The server's list is rewritten to name files outside the cache and a record's own file.
    fs::path listFile = tree / "res" / "ver" / "2" / "version.dat";
    ResouceVersion list = ResouceVersion::Decode(*files::Read(listFile));
    list.Find("UI/a.txt").SetFileMD5Name("../../escaped.txt");
    list.Find("Lua.txt").SetFileMD5Name("appVersion.dat");
    ASSERT_TRUE(files::Replace(listFile, std::string_view(list.Encode())));
    WriteText(data / "Assets" / "keep.txt", "mine");

    UpdateAssetHelp& helper = Controller();
    ASSERT_TRUE(StartUp(helper));
    EXPECT_EQ(helper.downLoadDatas->Count(), 0);
    EXPECT_FALSE(fs::exists(root / "escaped.txt"));
    // Merged into the table, the entry is never opened or fetched under that name.
    AssetVersion::instance().InitServer(helper.server, false);
    EXPECT_EQ(AssetVersion::instance().GetMd5Name("UI/a.txt"), "UI/a.txt");
    EXPECT_FALSE(AssetVersion::instance().GetRemoteUrl("UI/a.txt"));
    EXPECT_EQ(files::ReadText(data / "Assets" / "keep.txt").value_or(""), "mine");
    EXPECT_EQ(Requests(root / "requests.log", "escaped"), 0);
}

TEST_F(UpdateFlow, TwoEntriesOfOneCacheNameTransferOnce) {
    // Two items with the same content share a cache name.
    fs::path v1 = Source("v1", kVersion1);
    Package(v1, 1);
    Release(v1, 1);
    auto same = kVersion2;
    same.push_back({"UI/c.txt", "alpha 2"});
    Release(Source("v2", same), 2);
    UpdateAssetHelp& helper = Controller();
    ASSERT_TRUE(StartUp(helper));
    EXPECT_EQ(helper.downLoadDatas->Count(), 3);
    FileVersion a = CachedList().Find("UI/a.txt");
    EXPECT_EQ(Requests(root / "requests.log", a.fileMD5Name()), 1);
    EXPECT_EQ(CachedFileOf("UI/c.txt"), "alpha 2");
    EXPECT_FALSE(CachedList().Find("UI/c.txt").IsOutdated());
}

TEST_F(UpdateFlow, ANewPackageOverAnOldCacheKeepsOrWipesIt) {
    struct Case {
        const char* name;
        std::string cachedRoot;  // the resource root in the cached application record
        bool kept;
    } cases[] = {
        {"same server", "", true},
        {"another server", "http://other.test/x/y/res", false},
        {"short root", "http://x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        fs::remove_all(tree);
        fs::remove_all(data);
        Prepare();
        UpdateAssetHelp& first = Controller();
        ASSERT_TRUE(StartUp(first));
        ASSERT_EQ(CachedFileOf("UI/a.txt"), "alpha 2");
        record_files::Flush();
        // A package with another key is installed over the cache.
        fs::path appFile = data / "Assets" / "appVersion.dat";
        AppVersion cachedApp = AppVersion::Decode(*files::Read(appFile));
        cachedApp.SetForceUpdateKey("old package");
        if (!c.cachedRoot.empty()) cachedApp.SetRemoteResUrl(c.cachedRoot);
        ASSERT_TRUE(files::Replace(appFile, std::string_view(cachedApp.Encode())));
        std::string cachedA = CachedList().Find("UI/a.txt").fileMD5Name();

        ResetAll();
        UpdateAssetHelp& second = Controller();
        ASSERT_TRUE(RunToEnd(second.InitLocalVersionData()));
        EXPECT_EQ(fs::exists(data / "Assets" / cachedA), c.kept);
        EXPECT_EQ(static_cast<bool>(second.local), c.kept);
    }
}

}  // namespace
}  // namespace mavo::testing
