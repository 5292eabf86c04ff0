// The version table on its own: merging lists, the deferred save, cache names, sizes, and the
// background download; and what the packer's release keeps from one version to the next.

#include "update/cache_name.h"
#include "update_fixture.h"

namespace mavo::testing {
namespace {

// The MD5 name here is the digest of the file's name, in upper case, not of any contents. Versions
// 1 and 2 of "a" therefore share one cache name, and the tests tell them apart by version alone.
// An entry built with (2, 1) counts as outdated, one with (1, 1) as current.
FileVersion Entry(const std::string& name, int version, int localVersion, int size = 10) {
    FileVersion entry = FileVersion::New();
    entry.SetFileName(name);
    entry.SetVersion(version);
    entry.SetLocalVersion(localVersion);
    entry.SetFileMD5Name(text::ToUpper(crypto::Md5Hex(std::string_view(name))) + ".txt");
    entry.SetSize(size);
    return entry;
}

// Copying the vector copies handles, not the entries behind them, so a test that keeps `a` sees
// what the table later does to it.
ResouceVersion List(int version, std::vector<FileVersion> entries) {
    ResouceVersion list = ResouceVersion::New();
    list.SetVersion(version);
    for (auto& entry : entries) list.Add(entry);
    return list;
}

class VersionTable : public UpdateTest {
protected:
    // The cache path is set before the table is handed out, so that a save or a download lands in
    // this test's data folder, where the checks look for it.
    AssetVersion& Table() {
        GameVars::localCacheAssetPath = (data / "Assets").string() + "/";
        return AssetVersion::instance();
    }
};

TEST_F(VersionTable, MergesShareTheEntryObjectsAndKeepOrder) {
    AssetVersion& table = Table();
    FileVersion a = Entry("a", 1, 1), b = Entry("b", 1, 1);
    table.Init(ResouceVersion(), List(1, {a, b}));
    EXPECT_EQ(table.Find("a"), a);  // the list's own object, not a copy

    // loaded = false keeps what the device holds, so a changed item becomes outdated.
    FileVersion a2 = Entry("a", 2, 0), c = Entry("c", 2, 0);
    // `a2` arrives with local version 0 and takes over the 1 that the device holds, so 1 against 2
    // makes it outdated. Nothing is held for `c`, which stays at 0.
    table.InitServer(List(2, {a2, c}), false);
    EXPECT_EQ(table.Find("a"), a2);
    EXPECT_EQ(a2.localVersion(), 1);
    EXPECT_TRUE(table.IsAssetNeedUpdate("a"));
    EXPECT_EQ(c.localVersion(), 0);
    // "b" is missing from the server's list but keeps its place, and the new "c" goes to the end.
    EXPECT_EQ(table.allVersionFiles->Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(table.local.version(), 2);
    EXPECT_EQ(table.GetRemoteUrl("a"), HttpHelp::rootUrl + "/ver/2/" + a2.fileMD5Name());
    EXPECT_FALSE(table.GetRemoteUrl("b")) << "current";
    EXPECT_FALSE(table.GetRemoteUrl("unknown"));
    // An unlisted name comes back unchanged here, whereas `GetRemoteUrl` gives nothing for it.
    EXPECT_EQ(table.GetMd5Name("unknown"), "unknown");

    // loaded = true: every server item counts as current.
    table.InitServer(List(3, {Entry("a", 3, 0)}), true);
    // This entry also came with local version 0, yet it is not outdated, because the merge was
    // told that the files are loaded.
    EXPECT_FALSE(table.IsAssetNeedUpdate("a"));
    EXPECT_FALSE(table.IsAssetNeedUpdate("unknown"));
}

TEST_F(VersionTable, APackagedListIsNeverRewrittenByAMerge) {
    AssetVersion& table = Table();
    ResouceVersion packaged = List(1, {Entry("a", 1, 1)});
    table.Init(packaged, ResouceVersion());
    EXPECT_EQ(table.local, packaged);
    // Until this merge `local` equals the packaged list, so the merge has to give the table a list
    // of its own; writing into the shared one would raise the package to version 5 with two
    // entries.
    table.InitServer(List(5, {Entry("a", 5, 0), Entry("b", 5, 0)}), false);
    EXPECT_EQ(packaged.version(), 1);
    EXPECT_EQ(packaged.EntryCount(), 1);
    EXPECT_EQ(table.local.version(), 5);
}

TEST_F(VersionTable, MarksAreSavedOnceTenFramesAfterTheLast) {
    AssetVersion& table = Table();
    table.Init(ResouceVersion(), List(1, {Entry("a", 2, 1), Entry("b", 2, 1)}));
    EXPECT_TRUE(table.UpdateLocalMD5("a"));
    EXPECT_FALSE(table.UpdateLocalMD5("a"));  // already current
    for (int i = 0; i < 5; ++i) Frame();
    // The second mark starts the count again. After nine more frames 14 have passed since the
    // first mark but 9 since this one, so nothing may be saved yet; the tenth brings the save.
    EXPECT_TRUE(table.UpdateLocalMD5("b"));
    for (int i = 0; i < 9; ++i) Frame();
    record_files::Flush();
    EXPECT_FALSE(files::Exists(data / "Assets" / "version.dat"));
    Frame();
    ResouceVersion saved = CachedList();
    ASSERT_TRUE(saved);
    // The one saved file carries both marks, the early one included.
    EXPECT_FALSE(saved.Find("a").IsOutdated());
    EXPECT_FALSE(saved.Find("b").IsOutdated());
}

TEST_F(VersionTable, SizesAndTheShareStillOld) {
    AssetVersion& table = Table();
    // Either large size fits a signed 32-bit integer, whose limit is 2147483647, but their sum
    // does not, so the totals have to be added up in 64 bits.
    table.Init(ResouceVersion(), List(1, {Entry("a", 2, 1, 3000000000 / 2), Entry("b", 2, 1, 2000000000), Entry("c", 1, 1, 7)}));
    EXPECT_EQ(table.AllVersionFilesTotalSize(), 1500000000LL + 2000000000LL + 7);  // past 32 bits
    // "c" is current, so its 7 bytes are left out.
    EXPECT_EQ(table.DownloadFileSize(), 3500000000LL);
    // The share counts files, not bytes: two of the three are outdated, whatever their sizes.
    EXPECT_FLOAT_EQ(table.OldResPercent(), 2.0f / 3.0f);
    // With split assets off, the two outdated entries no longer matter: the size becomes -1, which
    // cannot be mistaken for "0 bytes to fetch", and the share becomes 0.
    GameVars::isSplitAsset = false;
    EXPECT_EQ(table.DownloadFileSize(), -1);
    EXPECT_EQ(table.OldResPercent(), 0);
    GameVars::isSplitAsset = true;
    table.Clear();
    EXPECT_EQ(table.OldResPercent(), 0);  // nothing listed: nothing old
}

TEST(CacheNames, OnlyPlainFileNamesThatAreNoRecord) {
    struct Case {
        const char* name;
        bool taken;
    } cases[] = {{"0CC175B9C0F1B6A831C399E269772661.mavo3d", true},
                 {"NAME", true},
                 {"../x", false},
                 {"a/b.txt", false},
                 {"a\\b.txt", false},
                 {"/etc/passwd", false},
                 {"..", false},
                 {"", false},
                 {"version.dat", false},
                 {"AppVersion.DAT", false},
                 {"appPreVersion.dat", false}};
    // A name with a separator, "..", an empty name and the record names are refused, the last in
    // any mix of case, as "AppVersion.DAT" shows. An extension is not required.
    for (const auto& c : cases) EXPECT_EQ(CacheName::Check(c.name).has_value(), c.taken) << c.name;
    // Just the last extension is dropped, so ".bundle" stays part of the digest.
    EXPECT_EQ(CacheName::Check("ABC.bundle.mavo3d")->ExpectedDigest(), "ABC.bundle");
    EXPECT_EQ(AssetVersion::GetRealMd5("ABC"), "ABC");
}

TEST_F(VersionTable, TheBackgroundDownloadRunsOnceAndFetchesEveryOutdatedFile) {
    // Three outdated files on the server; switched on twice, one routine fetches all three.
    std::vector<FileVersion> entries;
    for (const char* name : {"one", "two", "three"}) {
        FileVersion entry = Entry(name, 2, 1);
        // The served text is the file's own name, so its MD5 is the very digest that `Entry` put
        // into the cache name, and the check further down can tell from the text which file was
        // stored.
        WriteText(tree / "ver" / "2" / entry.fileMD5Name(), name);
        entries.push_back(entry);
    }
    HttpHelp::rootUrl = server->Url("http", "");
    AssetVersion& table = Table();
    table.Init(ResouceVersion(), List(2, entries));
    table.DownloadStatusChange(true);
    table.DownloadStatusChange(true);
    // Three is the number of outdated files when the download was switched on; the second call
    // leaves it alone. Switching off sets it to -1.
    EXPECT_EQ(table.downloadStartCount, 3);
    ASSERT_TRUE(PumpUntil([&] { return AssetVersion::m_CurDownloads->Count() == 0; }));
    for (const FileVersion& entry : entries) {
        EXPECT_EQ(files::ReadText(data / "Assets" / entry.fileMD5Name()).value_or(""), entry.fileName());
        // The entries are the table's own objects, so the marks made by the download show here
        // without a new lookup.
        EXPECT_FALSE(entry.IsOutdated());
        // A second routine would show up as a second request for the same file.
        EXPECT_EQ(Requests(root / "requests.log", entry.fileMD5Name()), 1);
    }
    EXPECT_FLOAT_EQ(table.OldResPercent(), 0);
    table.DownloadStatusChange(false);
    EXPECT_EQ(table.downloadStartCount, -1);
}

TEST_F(VersionTable, AReleaseKeepsTheVersionOfUnchangedFiles) {
    Release(Source("one", {{"a.txt", "a"}, {"b.txt", "b"}}), 1);
    Release(Source("two", {{"a.txt", "a"}, {"b.txt", "b changed"}}), 2);
    ResouceVersion list = ResouceVersion::Decode(*files::Read(tree / "res" / "ver" / "2" / "version.dat"));
    ASSERT_TRUE(list);
    // The contents of "a.txt" are the same in both releases, so its entry stays at version 1 and
    // its file stays in ver/1, with no copy in ver/2.
    EXPECT_EQ(list.Find("a.txt").version(), 1);
    EXPECT_EQ(list.Find("b.txt").version(), 2);
    EXPECT_TRUE(files::Exists(tree / "res" / "ver" / "1" / list.Find("a.txt").fileMD5Name()));
    EXPECT_TRUE(files::Exists(tree / "res" / "ver" / "2" / list.Find("b.txt").fileMD5Name()));
    EXPECT_FALSE(files::Exists(tree / "res" / "ver" / "2" / list.Find("a.txt").fileMD5Name()));
    AppVersion app = AppVersion::Decode(*files::Read(tree / "res" / "appVersion.dat"));
    EXPECT_EQ(app.version(), 2);
    EXPECT_EQ(app.remoteResUrl(), url);
    EXPECT_EQ(app.forceUpdateKey(), "k1");
    // A version that is not above the last is refused and changes nothing.
    std::string output;
    // Version 2 equals the last release, which is already too low. The packer's status for a
    // failed release is 1; a bad command line would give 2.
    EXPECT_EQ(RunPacker("release " + (root / "two").string() + " -o " + (tree / "res").string() + " --version 2 --root " + url,
                      &output),
              1);
    EXPECT_NE(output.find("released already"), std::string::npos) << output;
}

}  // namespace
}  // namespace mavo::testing
