// Files fetched during play: retries, the one failure notice, digest mismatches, a second
// request for a file already fetched, progress; and the loader's hooks that lead here.

#include "core/app_facade.h"
#include "platform/mvc/mediator.h"
#include "update_fixture.h"

namespace mavo::testing {
namespace {

// Hears the download failure notice through the facade.
class FailureListener final : public mvc::SimpleMediator {
public:
    // The facade knows a mediator by this name, and the fixture removes it by the same name.
    FailureListener() : SimpleMediator("FailureListener") {}
    std::vector<std::string> ListNotificationInterests() const override { return {HttpDldFile::HTTP_DOWNLOAD_FILE_FAILED}; }
    void HandleNotification(const mvc::Notification& notification) override {
        // The notice carries a list; a body of another kind leaves the pointer null and is
        // recorded as an empty entry, so the notice is still counted.
        auto* list = notification.Body().As<ListBase>();
        std::vector<std::string> texts;
        for (int i = 0; list && i < list->Count(); ++i) texts.push_back(list->GetValue(i).ToString());
        heard.push_back(texts);
    }
    // One entry per notice, each holding the item, its address and the error, in that order.
    std::vector<std::vector<std::string>> heard;
};

// Sets up the table and the server by hand, without the packer or the controller, so that a test
// can give a file a name that does not match its content.
class OnDemand : public UpdateTest {
protected:
    // One outdated item "UI/x.txt" on the server, its body right or wrong.
    FileVersion Serve(const std::string& body, const std::string& digestOf) {
        // The returned entry is the same record the table works on, so a test can watch it change
        // from outdated to current.
        FileVersion entry = FileVersion::New();
        entry.SetFileName("UI/x.txt");
        entry.SetVersion(2);
        // Local version 1 against version 2 makes the item outdated, which is what lets it be
        // fetched.
        entry.SetLocalVersion(1);
        // The cache name is the upper-case MD5 of digestOf plus the extension. When digestOf
        // differs from body, the transfer itself succeeds but the digest check must refuse the
        // file.
        entry.SetFileMD5Name(text::ToUpper(crypto::Md5Hex(std::string_view(digestOf))) + ".txt");
        entry.SetSize(static_cast<int32_t>(body.size()));
        WriteText(tree / "ver" / "2" / entry.fileMD5Name(), body);
        ResouceVersion list = ResouceVersion::New();
        list.Add(entry);
        GameVars::localCacheAssetPath = (data / "Assets").string() + "/";
        HttpHelp::rootUrl = server->Url("http", "");
        AssetVersion::instance().Init(ResouceVersion(), list);
        // Serve can run several times in one test, so the listener of the round before is taken
        // out and a new one starts with nothing heard.
        if (listener) AppFacade::instance()->RemoveMediator(listener->MediatorName());
        listener = Make<FailureListener>();
        AppFacade::instance()->RegisterMediator(listener);
        return entry;
    }
    void TearDown() override {
        // A test that never called Serve has no listener to remove.
        if (listener) AppFacade::instance()->RemoveMediator(listener->MediatorName());
        UpdateTest::TearDown();
    }

    Ref<FailureListener> listener;
};

TEST_F(OnDemand, AFileThatFailsTwiceIsAnnouncedOnce) {
    // Two ways to fail: the server refuses a file that is right, or it delivers one whose content
    // does not match its name. Both must end in the same retry, callback and notice.
    struct Case {
        const char* fault;
        bool wrongBody;
        std::string error;
    } cases[] = {{R"({".txt": "404"})", false, "404"}, {"{}", true, CacheFileTransfer::kDigestMismatch}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ResetAll();
        fs::remove(root / "requests.log");
        Faults(c.fault);
        FileVersion entry = Serve("body", c.wrongBody ? "another body" : "body");
        int completed = 0;
        std::vector<std::string> errors;
        HttpDldFile::instance().Load(
            "UI/x.txt", [&](const std::string&) { ++completed; },
            [&](const std::string& item, const std::string& error) { errors.push_back(item + ": " + error); });
        ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
        // More frames after the first error, so that a repeated callback or notice would be
        // counted.
        Frames(10);
        EXPECT_EQ(completed, 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        ASSERT_EQ(listener->heard.size(), 1u);
        EXPECT_EQ(listener->heard[0][0], "UI/x.txt");
        // The notice gives the full address, root/ver/version/cache name, here with version 2.
        EXPECT_EQ(listener->heard[0][1], HttpHelp::rootUrl + "/ver/2/" + entry.fileMD5Name());
        EXPECT_NE(listener->heard[0][2].find(c.error), std::string::npos);
        EXPECT_EQ(Requests(root / "requests.log", entry.fileMD5Name()), 2);  // one retry
        // A failed fetch leaves the entry outdated and nothing under its final name, so the item
        // can be asked for again.
        EXPECT_TRUE(entry.IsOutdated());
        EXPECT_FALSE(files::Exists(data / "Assets" / entry.fileMD5Name()));
        EXPECT_TRUE(CacheIsClean());
    }
}

TEST_F(OnDemand, ASecondRequestFindsTheFileInPlace) {
    FileVersion entry = Serve("body", "body");
    HttpDldFile& downloader = HttpDldFile::instance();
    EXPECT_FLOAT_EQ(downloader.GetProgressByUrl("UI/x.txt"), 1);  // never asked for
    int completed = 0;
    auto count = [&](const std::string&) { ++completed; };
    downloader.Load("UI/x.txt", count, nullptr);
    // Asked again before any frame has run, while the first request still waits. Both callbacks
    // must fire, yet the log below shows a single transfer.
    downloader.Load("UI/x.txt", count, nullptr);
    EXPECT_FLOAT_EQ(downloader.GetProgressByUrl("UI/x.txt"), 0);  // waiting
    ASSERT_TRUE(PumpUntil([&] { return completed == 2; }));
    EXPECT_EQ(Requests(root / "requests.log", entry.fileMD5Name()), 1);
    EXPECT_EQ(files::ReadText(data / "Assets" / entry.fileMD5Name()).value_or(""), "body");
    // Success has raised the local version to 2 in the shared record.
    EXPECT_FALSE(entry.IsOutdated());

    // An item the table does not know fails at once and queues nothing.
    std::string error;
    // No frame is run between this call and the checks, so the error has to arrive inside Load
    // itself. The missing completion callback is allowed.
    downloader.Load("UI/unknown.txt", nullptr, [&](const std::string&, const std::string& e) { error = e; });
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(downloader.HasWaitWrite());
}

}  // namespace
}  // namespace mavo::testing
