// How the folders are joined, tried on the real start-up: every link a folder leaves for
// another is filled once the scripts have had "START_UP", and what the filled links do is
// seen from the scripts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "character/things_container.h"
#include "core/app_facade.h"
#include "core/start_up_command.h"
#include "harness.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/files.h"
#include "platform/runtime/link.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/script/lua_state.h"
#include "scene/game_scene.h"
#include "scene/main_city_module.h"
#include "scene/main_city_module_group.h"
#include "update/asset_version.h"
#include "update/http_dld_file.h"
#include "update/update_asset_help.h"

namespace mavo::testing {
namespace {

/// Every error line of the run.
class ErrorLog {
public:
    ErrorLog() {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) text += line + "\n";
        });
    }
    ~ErrorLog() { Log::SetSink(nullptr); }
    std::string text;
};

std::vector<std::string> LinkNames(LinkRole role, bool filled) {
    std::vector<std::string> names;
    for (const LinkSlot* link : LinkSlot::All())
        if (link->Role() == role && link->Filled() == filled) names.emplace_back(link->Name());
    std::sort(names.begin(), names.end());
    return names;
}

bool FramesUntilTrue(Harness& game, const std::string& expression) {
    return FramesUntil(game, [&] { return game.LuaText("tostring(" + expression + ")") == "true"; });
}

TEST(Links, EveryStartUpLinkIsFilledOnceTheScriptsHaveStartedUp) {
    ErrorLog errors;
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game)) << errors.text;

    EXPECT_THAT(LinkNames(LinkRole::StartUp, false), ::testing::IsEmpty()) << "start-up links left empty";

    // Names are what a failure reports, so each names one link.
    std::set<std::string_view> names;
    for (const LinkSlot* link : LinkSlot::All())
        EXPECT_TRUE(names.insert(link->Name()).second) << link->Name();
    EXPECT_GT(LinkSlot::All().size(), 60u);

    // What only tests replace: the game runs on its own clock, network probe, quit, browser,
    // chat clock and memory figures, and has no voice SDK.
    std::vector<std::string> seams = LinkNames(LinkRole::TestSeam, false);
    std::vector<std::string> filledSeams = LinkNames(LinkRole::TestSeam, true);
    seams.insert(seams.end(), filledSeams.begin(), filledSeams.end());
    std::sort(seams.begin(), seams.end());
    EXPECT_EQ(seams, (std::vector<std::string>{
                         "Application::SetOpenUrlHandler", "Application::SetQuitHandler",
                         "Application::SetReachability", "FPSText::memoryProbe.engineAllocated",
                         "FPSText::memoryProbe.engineReserved", "FPSText::memoryProbe.heapInUse",
                         "FPSText::memoryProbe.heapReserved", "FriendChatInfoMgr::clock", "Time::SetClock",
                         "VoiceEngine::SetProvider"}));
    EXPECT_THAT(filledSeams, ::testing::IsEmpty()) << "the real start-up fills no test seam";
}

// The start-up command runs what the folders bring from the one list, each step once: the
// module groups in one step (the quality group last within it), then the managers in order.
TEST(Links, TheStartUpCommandRunsEachOfItsStepsOnce) {
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    auto names = [](const std::vector<StartUpStep>& steps) {
        std::vector<std::string> list;
        for (const StartUpStep& step : steps) list.push_back(step.name);
        return list;
    };
    EXPECT_EQ(names(StartUpSteps::modules), std::vector<std::string>{"start-up module groups"});
    EXPECT_EQ(names(StartUpSteps::managers),
              (std::vector<std::string>{"HDR", "graphics quality", "sound volume", "icon atlases"}));
}

// A label whose template carries a text key shows the scripts' text for it; a label without
// a key keeps the template's text.
TEST(Links, AKeyedLabelTakesTheScriptsTextWhenItIsMade) {
    std::filesystem::path probe = ScratchFolder("label-probe");
    ASSERT_TRUE(files::Replace(probe / "Probe/Labels.mavo3d/Labels.prefab", R"({
        "name": "Labels", "layer": "UI",
        "children": [
            {"name": "keyed", "layer": "UI", "components": [
                {"type": "UILabel", "fields": {"text": "template", "mMulLanguage": "probe_title"}}]},
            {"name": "plain", "layer": "UI", "components": [
                {"type": "UILabel", "fields": {"text": "fixed"}}]}
        ]})"));
    ErrorLog errors;
    Harness game({"sample/base", GeneratedMedia(), probe.string()});
    ASSERT_TRUE(FramesUntilStartedUp(game)) << errors.text;
    game.Lua(R"(
        Base.uiText.probe_title = "From the scripts"
        GameVars.loader:Load("Probe/Labels.mavo3d", function()
            local made = AssetsManager.LoadPrefab("Probe/Labels.mavo3d", "Labels"):Instantiate()
            local function Text(name)
                return made.transform:Find(name).sceneObject:GetComponent(TypeOf(UILabel)).text
            end
            Probe = {keyed = Text("keyed"), plain = Text("plain")}
        end))");
    ASSERT_TRUE(FramesUntilTrue(game, "Probe ~= nil")) << errors.text;
    EXPECT_EQ(game.LuaText("Probe.keyed"), "From the scripts");
    EXPECT_EQ(game.LuaText("Probe.plain"), "fixed");
    EXPECT_EQ(errors.text, "");
}

// An effect player takes the fight's playback speed as its clock rate.
TEST(Links, AnEffectPlayerRunsAtTheFightSpeed) {
    Harness game({"sample/base", GeneratedMedia()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    game.Lua(R"(
        GameSceneMgr.FightSpeed = 0.5
        local movie = Engine.SceneObject("effect"):AddComponent(TypeOf(UEffectMovie))
        Speed = movie.actOutSpeed
        GameSceneMgr.FightSpeed = 1)");
    EXPECT_EQ(game.LuaText("Speed"), "0.5");
}

/// The scripts enter the sample's town (its row joins their map table).
constexpr const char* kEnterTown = R"(
    Base.db.map = Base.db.map or {}
    Base.db.map[9201] = {name = "Town", map_res = "scenes_town", scene_id = 10}
    AppFacade.instance:SendNotification("CHANHE_MAP_TO_MAP_ID", 9201))";

// A map change tells the scripts' loading screen which map is entered, and once the map is in
// the scene host's batch of things to add is a fresh, empty one.
TEST(Links, AMapChangeTellsTheLoadingScreenItsMapAndRenewsTheHostsBatch) {
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    game.Lua(
        "function LuaPort_OpenLoadingUI(loadingType, oldMapId, newMapId) Shown = newMapId return false end");
    game.Lua(kEnterTown);
    ASSERT_TRUE(FramesUntilTrue(game, "Shown ~= nil"));
    EXPECT_EQ(game.LuaText("Shown"), "9201");

    auto* proxy = AppFacade::instance()->GetProxy<MainCityModuleProxy>(MainCityModuleProxy::NAME);
    ASSERT_NE(proxy, nullptr);
    FramesUntil(game, [&] { return proxy->helpMsg.As<MsgAddThing>() != nullptr; });
    auto* batch = proxy->helpMsg.As<MsgAddThing>();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->listCharacter->Count(), 0);
}

// A run takes its scene stack with it: the next run in this process enters the same map
// and comes to rest there, as the first did.
TEST(Links, TheNextRunInTheProcessEntersAMapTheLastRunEntered) {
    auto inTown = [] { return MainCityModule::instance && !GameScene::instance().isBusy(); };
    {
        Harness first({"sample/base", GeneratedMedia(), "sample/game"});
        ASSERT_TRUE(FramesUntilStartedUp(first));
        first.Lua(kEnterTown);
        ASSERT_TRUE(FramesUntil(first, inTown));
    }
    Harness second({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(second));
    second.Lua(kEnterTown);
    EXPECT_TRUE(FramesUntil(second, inTown));
}

// Switched on by the scripts, the background download fetches nothing while a map loads and
// goes through its list once the map is in.
TEST(Links, TheBackgroundDownloadWaitsWhileAMapLoads) {
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    // Two outdated files on a server that refuses every connection: each fetch fails at once
    // and the file is dropped from the list.
    HttpHelp::rootUrl = "http://127.0.0.1:1";
    ResouceVersion list = ResouceVersion::New();
    for (const char* name : {"probe/one.txt", "probe/two.txt"}) {
        FileVersion entry = FileVersion::New();
        entry.SetFileName(name);
        entry.SetVersion(2);
        entry.SetFileMD5Name(text::ToUpper(crypto::Md5Hex(std::string_view(name))) + ".txt");
        list.Add(entry);
    }
    AssetVersion::instance().UpdateVersionFilesByInfo(list, AssetVersion::VersionInfoType::SERVER, false);

    // The scene host switches it on; it stands once a map is in. Then the map is entered
    // again, and the download switched on as it starts.
    game.Lua(kEnterTown);
    ASSERT_TRUE(
        FramesUntil(game, [] { return MainCityModule::instance && !GameScene::instance().isBusy(); }));
    game.Lua(kEnterTown);
    ASSERT_TRUE(GameScene::instance().isBusy()) << "the map change starts at once";
    game.Lua("AppFacade.instance:SendNotification('RES_DOWNLAOD_STATUS_CHANGE', true)");
    EXPECT_EQ(AssetVersion::m_CurDownloads->Count(), 2);
    auto fetching = [] {
        HttpDldFile* downloader = HttpDldFile::existing();
        return downloader &&
               (!downloader->mWaitDownloadInfos.empty() || !downloader->mDownloadingInfos.empty());
    };
    int busyFrames = 0;
    auto end = std::chrono::steady_clock::now() + kPatience;
    while (AssetVersion::m_CurDownloads->Count() > 0 && std::chrono::steady_clock::now() < end) {
        if (GameScene::instance().isBusy()) {
            ++busyFrames;
            ASSERT_FALSE(fetching()) << "a file was fetched while the map loaded";
        }
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(busyFrames, 0);
    EXPECT_EQ(AssetVersion::m_CurDownloads->Count(), 0) << "the list is gone through once the map is in";
    AssetVersion::instance().DownloadStatusChange(false);
}

}  // namespace
}  // namespace mavo::testing
