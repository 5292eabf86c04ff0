// The loading screen: opened from the loading UI bundle at start-up, it runs the check and
// shows the dialog of each verdict; sizes, progress and the installation page's address.

#include "core/app_facade.h"
#include "core/notice_const.h"
#include "platform/content/asset_bundle.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_label.h"
#include "update/install_page.h"
#include "update/loading_mediator.h"
#include "update/loading_ui.h"
#include "update/update_links.h"
#include "update_fixture.h"

namespace mavo::testing {
namespace {

// The loading view with its hidden dialog, as the loading UI bundle carries it.
constexpr const char* kLoadingView = R"({"name": "LoadingUI", "components": [{"type": "UIPanel"}], "children": [
  {"name": "Bg", "children": [{"name": "normalBg", "components": [{"type": "UITexture"}]}]},
  {"name": "stateDec", "components": [{"type": "UILabel"}]},
  {"name": "progress", "components": [{"type": "UIProgressBar"}]},
  {"name": "labelLoadSceneProgress", "components": [{"type": "UILabel"}]},
  {"name": "downLoadSpeed", "components": [{"type": "UILabel"}]},
  {"name": "LoadingTipPanel", "children": [
    {"name": "descLabel", "components": [{"type": "UILabel"}]},
    {"name": "btnCancel", "children": [{"name": "label", "components": [{"type": "UILabel"}]}]},
    {"name": "btnConfirm", "children": [{"name": "label", "components": [{"type": "UILabel"}]}]}]}]})";

// Fixture of the screen's tests. The counters and the address list stand in for the three ways out
// of the dialog, entering the game, quitting and opening a page, so a test can see which one was
// taken and how often.
class LoadingScreen : public UpdateTest {
protected:
    // The base set-up runs first because its ResetAll clears the quit handler; handlers installed
    // before it would be lost.
    void SetUp() override {
        UpdateTest::SetUp();
        InstallUpdateLinks([this] { ++entered; });
        Application::SetQuitHandler([this](int) { ++quits; });
        Application::SetOpenUrlHandler([this](const std::string& address) { opened.push_back(address); });
    }
    // The handlers capture this fixture, so none may outlive the test. The address handler is
    // cleared here, and the quit handler by the ResetAll in the base tear-down.
    void TearDown() override {
        AppFacade::instance()->RemoveMediator(LoadingMediator::NAME);
        Application::SetOpenUrlHandler(nullptr);
        UpdateTest::TearDown();
    }

    /// Opens the loading panel from a packed loading UI bundle and runs its check.
    LoadingUI& Open() {
        // The folder named LoadingUI.bundle.mavo3d is a source folder holding prefabs; the packer
        // turns it into one bundle file at the same relative path under "ui-out", which is what
        // gets loaded below.
        fs::path bundleSource = root / "ui";
        WriteText(bundleSource / "UI" / "ModuleUI" / "LoadingUI.bundle.mavo3d" / "LoadingUI.prefab", kLoadingView);
        WriteText(bundleSource / "UI" / "ModuleUI" / "LoadingUI.bundle.mavo3d" / "LoadingBGUI.prefab", R"({"name": "LoadingBGUI"})");
        std::string output;
        EXPECT_EQ(RunPacker("package " + bundleSource.string() + " -o " + (root / "ui-out").string(), &output), 0) << output;
        bundle = AssetBundle::LoadFromFile(root / "ui-out" / "UI" / "ModuleUI" / "LoadingUI.bundle.mavo3d");
        RegisterLoadingMediator();
        // The panel is opened the way start-up does it, by a notification that carries the bundle,
        // and it must be there as soon as SendNotification returns, since no frame runs before the
        // look-up. The verdict comes later, so callers pump frames for it.
        AppFacade::instance()->SendNotification(NoticeConst::OPEN_LOADING_PANEL, Value(bundle));
        LoadingUI* screen = LoadingMediator::instance()->m_loadingUI.Get();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // The dialog may not exist yet while the check is running, so a missing one counts as not
    // shown.
    bool DialogShown(LoadingUI& screen) { return screen.loadingTipUI && screen.loadingTipUI->IsShown(); }
    // Call this only once DialogShown is true: it reaches into the dialog without testing that
    // there is one.
    bool CancelShown(LoadingUI& screen) { return screen.loadingTipUI->btnCancel->activeSelf(); }

    // Held by the fixture so that the bundle lasts for the whole test; a second Open replaces it.
    Ref<AssetBundle> bundle;
    int entered = 0, quits = 0;
    std::vector<std::string> opened;
};

TEST_F(LoadingScreen, WithoutHotUpdateTheGameIsEnteredAtOnce) {
    Controller();
    // This has to follow Controller(), which switches hot update on.
    GameVars::isHotUpdate = false;
    LoadingUI& screen = Open();
    ASSERT_TRUE(PumpUntil([&] { return entered == 1; }));
    EXPECT_FALSE(DialogShown(screen));
    // A few more frames would expose a second entry into the game.
    Frames(5);
    EXPECT_EQ(entered, 1);
}

// Both parts use the same package of version 1 with key "k1". Only what the server answers
// changes: first a 500 for the application record, then a version 2 released under another key.
TEST_F(LoadingScreen, EachVerdictWithItsDialog) {
    fs::path v1 = Source("v1", {{"a.txt", "a1"}});
    Package(v1, 1);
    Release(v1, 1);

    // Error: a single button that quits.
    Faults(R"({"appVersion.dat": "500"})");
    UpdateAssetHelp& helper = Controller();
    // The local records are read before the screen opens, because the check that Open starts
    // compares the server's answer with them.
    ASSERT_TRUE(RunToEnd(helper.InitLocalVersionData()));
    LoadingUI& failing = Open();
    ASSERT_TRUE(PumpUntil([&] { return DialogShown(failing); }));
    EXPECT_EQ(helper.resRemoteState, UpdateAssetState::ERROR_DOWNLOAD);
    EXPECT_FALSE(CancelShown(failing));
    // With no cancel button the confirm button sits in the middle, at x 0; with both buttons shown
    // it moves to x 155, as the test of the mobile network expects.
    EXPECT_EQ(failing.loadingTipUI->btnConfirm->transform().localPosition(), (Vector3{0, -122, 0}));
    failing.loadingTipUI->ClickConfirm();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(entered, 0);

    // A new package: the button opens the installation page of the server's record.
    ResetAll();
    // ResetAll has dropped the quit handler, so the hooks are installed again before the second
    // start. The counters and the address list belong to the fixture and carry on, hence quits
    // stays at 1 from the first part.
    InstallUpdateLinks([this] { ++entered; });
    Application::SetQuitHandler([this](int) { ++quits; });
    Application::SetOpenUrlHandler([this](const std::string& address) { opened.push_back(address); });
    // The old mediator goes so that Open registers a new one with a new view.
    AppFacade::instance()->RemoveMediator(LoadingMediator::NAME);
    Faults("{}");
    // The package was built with the key "k1". A release whose forceUpdateKey differs cannot be
    // reached by downloading files, so the verdict is FORCE_UPDATE and not NEED_UPDATE.
    Release(Source("v2", {{"a.txt", "a2"}}, "another key"), 2);
    UpdateAssetHelp& forced = Controller();
    GameVars::isUseSdkLogin = true;
    ASSERT_TRUE(RunToEnd(forced.InitLocalVersionData()));
    LoadingUI& install = Open();
    ASSERT_TRUE(PumpUntil([&] { return DialogShown(install); }));
    EXPECT_EQ(forced.resRemoteState, UpdateAssetState::FORCE_UPDATE);
    install.loadingTipUI->ClickConfirm();
    // Both channels are unset here; their parameters still appear in the address, with empty
    // values.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.test/install?mainChannel=&subChannel="}));
    EXPECT_EQ(entered, 0);
}

TEST_F(LoadingScreen, AskedOffTheLocalNetworkTheDownloadStartsOnConfirm) {
    fs::path v1 = Source("v1", {{"a.txt", "a1"}});
    Package(v1, 1);
    Release(v1, 1);
    // 1572864 bytes are 1.5 MB of content, against the two bytes of a.txt in version 1.
    Release(Source("v2", {{"a.txt", std::string(1572864, 'x')}}), 2);
    // On a carrier network the player is asked first. The base class removes this override in
    // ResetAll.
    Application::SetReachability([] { return NetworkReachability::ReachableViaCarrierDataNetwork; });
    UpdateAssetHelp& helper = Controller();
    ASSERT_TRUE(RunToEnd(helper.InitLocalVersionData()));
    LoadingUI& screen = Open();
    ASSERT_TRUE(PumpUntil([&] { return DialogShown(screen); }));
    EXPECT_EQ(helper.resRemoteState, UpdateAssetState::NEED_UPDATE);
    EXPECT_TRUE(CancelShown(screen));
    EXPECT_EQ(screen.loadingTipUI->btnConfirm->transform().localPosition(), (Vector3{155, -122, 0}));
    // Nothing may go ahead while the question is open; the game is entered only after the confirm
    // below and the download that follows it.
    EXPECT_EQ(entered, 0);
    screen.loadingTipUI->ClickConfirm();
    ASSERT_TRUE(PumpUntil([&] { return entered == 1; }));
    // The size tells the new file from the packaged one, which CachedFileOf would fall back to if
    // the download had not arrived.
    EXPECT_EQ(CachedFileOf("a.txt").size(), 1572864u);
}

TEST(LoadingTexts, SizesProgressAndTheInstallationPage) {
    // Units are powers of 1024: 1572864 / 1048576 = 1.50 with the suffix M, while 512 / 1024 =
    // 0.50 stays in KB, as does zero.
    EXPECT_EQ(LoadingUI::updateAssetSize(1572864), "1.50M");
    EXPECT_EQ(LoadingUI::updateAssetSize(512), "0.50KB");
    EXPECT_EQ(LoadingUI::updateAssetSize(0), "0.00KB");
    // An address of nullopt means the page is refused: an empty one, a scheme other than http or
    // https, or characters that do not belong in an address.
    struct Case {
        const char* url;
        const char* main;
        std::optional<std::string> address;
    } cases[] = {
        {"https://example.test/get", "cn", "https://example.test/get?mainChannel=cn&subChannel=sub%201"},
        {"http://example.test/get", "a&b=c", "http://example.test/get?mainChannel=a%26b%3Dc&subChannel=sub%201"},
        {"", "cn", std::nullopt},
        {"javascript:alert(1)", "cn", std::nullopt},
        {"file:///etc/passwd", "cn", std::nullopt},
        {"https://example.test/$(reboot) x", "cn", std::nullopt},
    };
    // The sub channel "sub 1" must come out as sub%201, and "a&b=c" as a%26b%3Dc, so that a
    // channel's text cannot split into further parameters.
    for (const auto& c : cases) EXPECT_EQ(install_page::Address(c.url, c.main, "sub 1"), c.address) << c.url;
}

TEST_F(LoadingScreen, ProgressShowsWholePercents) {
    Controller();
    GameVars::isHotUpdate = false;
    LoadingUI& screen = Open();
    // 0.999 is 99.9 percent and is cut to 99, not rounded, so 100 does not show before the load is
    // complete.
    screen.UpdateLoadSceneProgress(0.999f);
    EXPECT_EQ(screen.progressLabel->text(), "99");
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

// Follows one mediator through the life of its views: the start-up view goes on "updateFinish",
// the first map load makes a new one, and hiding destroys that too.
TEST_F(LoadingScreen, MapLoadsShowTheViewAndHideDestroysIt) {
    Controller();
    GameVars::isHotUpdate = false;
    LoadingUI& startup = Open();
    ASSERT_TRUE(PumpUntil([&] { return entered == 1; }));
    AppFacade& facade = *AppFacade::instance();
    facade.SendNotification("updateFinish");
    // The view is checked after a frame has run, which gives its destruction time to take effect.
    Frame();
    EXPECT_FALSE(LoadingMediator::instance()->m_loadingUI);
    (void)startup;

    // The first map load shows as Normal whatever its body says; progress reaches the label.
    Ref<LoadingMapnInfo> info = Make<LoadingMapnInfo>();
    // EnterGame is set on purpose, so that finding Normal on the view below proves the first load
    // overrides it.
    info->loadingType = LoadingType::EnterGame;
    facade.SendNotification("SHOW_LOADING_UI_FOR_LOAD_SCENE", Value(info));
    LoadingUI* map = LoadingMediator::instance()->m_loadingUI.Get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mLoadingtype, LoadingType::Normal);
    facade.SendNotification("LOADING_UPDATE_SCENE_PROGRESS", Value(0.5f));
    EXPECT_EQ(map->progressLabel->text(), "50");
    facade.SendNotification("HIDE_LOADING_UI");
    Frame();
    EXPECT_FALSE(LoadingMediator::instance()->m_loadingUI);

    // A later load of the other kind shows no view of its own.
    facade.SendNotification("SHOW_LOADING_UI_FOR_LOAD_SCENE", Value(info));
    // The same record is sent again, but the first-load rule is used up: its EnterGame now counts
    // and no view appears.
    EXPECT_FALSE(LoadingMediator::instance()->m_loadingUI);
}

}  // namespace
}  // namespace mavo::testing
