// The start-up road through the front door: the sample packed by mavo-pack, booted by the
// host, the loading screen, the script archive, "Main.Start", "START_UP", and a Lua module
// that opens and closes a pop-up window on clicks fed to the engine's input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/main_view.h"
#include "harness.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/content/asset_bundle.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"
#include "platform/toolkit/ui_label.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

/// Every error line of the run, collected from the first frame on.
class ErrorLog {
public:
    ErrorLog() {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) lines.push_back(line);
        });
    }
    ~ErrorLog() { Log::SetSink(nullptr); }
    std::string Joined() const {
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return all;
    }
    std::vector<std::string> lines;
};

SceneObject* TopLayerChild(const char* name) {
    MainView* view = MainView::ins.Get();
    SceneObject* top = view ? view->GetViewContainer(ViewContainerType::UITopView) : nullptr;
    if (!top) return nullptr;
    Transform* child = top->transform().Find(name);
    return child ? &child->sceneObject() : nullptr;
}

/// A click at a point of the UI (720 x 1280 units, origin at the centre), as the window
/// feeds the mouse: press in one frame, release in the next.
void Click(Harness& game, float x, float y) {
    float scale = static_cast<float>(Screen::height()) / 1280.0f;
    Vector2 at{Screen::width() / 2.0f + x * scale, Screen::height() / 2.0f + y * scale};
    Input::MoveMouse(at);
    Input::PressMouse(0, at);
    game.Frames(1);
    Input::ReleaseMouse(0, at);
    game.Frames(1);
}

struct Pixel {
    int r, g, b;
};

/// The frame drawn again and saved beside the tests (to look at), and the colour at a UI point.
Pixel DrawnAt(float x, float y, const std::string& picture) {
    RenderPipeline::Instance().RenderFrame();
    GraphicsDevice& device = GraphicsDevice::Instance();
    device.SetRenderTarget(nullptr);
    std::vector<uint8_t> frame = device.ReadPixels(0, 0, Screen::width(), Screen::height());
    GraphicsDevice::WritePng(fs::path(std::getenv("MAVO_BINARY_DIR")) / ("start-up-" + picture + ".png"),
                             Screen::width(), Screen::height(), frame);
    float scale = static_cast<float>(Screen::height()) / 1280.0f;
    int px = static_cast<int>(Screen::width() / 2.0f + x * scale);
    int py = static_cast<int>(Screen::height() / 2.0f + y * scale);
    std::vector<uint8_t> rgba = device.ReadPixels(px, py, 1, 1);
    return {rgba[0], rgba[1], rgba[2]};
}


TEST(StartUp, TheSampleBootsShowsTheLoadingScreenAndAPopUpOpensAndClosesOnClicks) {
    ErrorLog errors;
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    // The loading view stands on the top layer while the start-up batch loads.
    ASSERT_TRUE(FramesUntil(game, [] { return TopLayerChild("LoadingUI") != nullptr; })) << errors.Joined();
    Pixel loading = DrawnAt(0, 0, "loading");
    EXPECT_LT(loading.r, loading.b) << "the loading background is blue";
    // The loading screen's own bundles are gone once it shows; what was loaded from them stays.
    for (const Ref<AssetBundle>& bundle : AssetBundle::GetAllLoadedAssetBundles())
        EXPECT_NE(bundle->name(), "UI/ModuleUI/LoadingUI_Raw.mavo3d");

    ASSERT_TRUE(FramesUntilStartedUp(game)) << errors.Joined();
    EXPECT_EQ(game.LuaText("Main.isDebug"), "false");
    EXPECT_EQ(game.LuaText("LMainApp.Instatce.languageType"), "cn_cn");
    EXPECT_EQ(game.LuaText("GameVars.loader.BaseUrl == GameVars.streamingAssetUrl"), "true")
        << "the loader's root is the packaged assets' address: " << game.LuaText("GameVars.loader.BaseUrl");
    EXPECT_EQ(game.LuaText("GameVars.loader.BaseUrl:sub(-2) ~= '//'"), "true");
    game.Lua(R"(
        LMainApp.updateDownProgress(" 0.5 ")
        assert(not pcall(LMainApp.updateDownProgress, "half"), "a text that is not a number fails to the caller")
    )");
    auto shown = [&](const char* module) {
        return game.LuaText(std::string("MainView.ins:CheckUIIsShow('") + module + "')") == "true";
    };
    // The home screen's bundle loads on demand.
    ASSERT_TRUE(FramesUntil(game, [&] { return shown("HomeUI"); })) << errors.Joined();
    EXPECT_EQ(TopLayerChild("LoadingUI"), nullptr) << "the scripts close the loading screen";
    EXPECT_FALSE(shown("NoticeWin"));

    Click(game, 0, 0);  // the home screen's open button
    ASSERT_TRUE(FramesUntil(game, [&] { return shown("NoticeWin"); })) << errors.Joined();
    EXPECT_EQ(game.LuaText("require('startup.home').Home.popUpsOpened"), "1");
    EXPECT_EQ(game.LuaText("require('startup.home').Notice.data"), "opened from the home screen");
    Pixel window = DrawnAt(0, 30, "pop-up");
    EXPECT_GT(window.r, 200) << "the pop-up's light frame is drawn";

    Click(game, 0, -120);  // its close button
    game.Frames(2);
    EXPECT_FALSE(shown("NoticeWin"));
    EXPECT_EQ(game.LuaText("require('startup.home').Notice.shown"), "false");
    Pixel home = DrawnAt(0, 30, "home");
    EXPECT_LT(home.r, 100) << "the home screen shows again";
    EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
}

// A demo named by the setting starts after "START_UP" in place of the home screen.
TEST(StartUp, TheDemoNamedBySettingStartsInPlaceOfTheHomeScreen) {
    fs::path demos = fs::path(std::getenv("MAVO_BINARY_DIR")) / "start-up-demo" / std::to_string(::getpid());
    ASSERT_TRUE(files::Replace(demos / "Lua/demos/probe.lua",
                               "return { title = 'probe', Start = function() ProbeStarted = Main.startedUp end }"));
    ErrorLog errors;
    Harness game({"sample/base", GeneratedMedia(), "sample/game", demos.string()}, {"demo=probe"});
    ASSERT_TRUE(FramesUntilStartedUp(game)) << errors.Joined();
    game.Frames(30);
    EXPECT_EQ(game.LuaText("ProbeStarted"), "true");
    EXPECT_EQ(game.LuaText("MainView.ins:CheckUIIsShow('HomeUI')"), "false");
    EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
    fs::remove_all(demos);
}

// The sample's first script: it loads its bundle through the one loader the scripts share,
// and its square turns a little every frame.
TEST(StartUp, TheHelloDemoTurnsItsSquare) {
    ErrorLog errors;
    Harness game({"sample/base", GeneratedMedia(), "sample/game"}, {"demo=hello"});
    ASSERT_TRUE(FramesUntilStartedUp(game)) << errors.Joined();
    EXPECT_EQ(game.LuaText("GameVars.loader == nil"), "false");
    // The controls bundle loads off the main thread; the square comes once it is in.
    ASSERT_TRUE(FramesUntil(game, [&] { return game.LuaText("Engine.SceneObject.Find('Square') == nil") == "false"; }));
    game.Frames(2);
    game.Lua("HelloTurn = Engine.SceneObject.Find('Square').transform.eulerAngles.z");
    game.Frames(10);
    EXPECT_EQ(game.LuaText("Engine.SceneObject.Find('Square').transform.eulerAngles.z ~= HelloTurn"), "true");
    EXPECT_EQ(game.LuaText("Engine.SceneObject.Find('Greeting'):GetComponent(TypeOf(UILabel)).text"),
              "Hello, mavo · 你好");
    EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
}

// After the boot object's start the log shows errors only: the debug flag is off by then, and
// turning it on later does not open the log. The sample's setting "logAll" opens it from the
// scripts' first line, to the scripts' own lines and the host's warnings alike.
TEST(StartUp, TheLogShowsErrorsOnlyUntilTheScriptsOpenIt) {
    struct Case {
        std::vector<std::string> settings;
        bool everyLine;
    };
    for (const Case& c : {Case{{}, false}, Case{{"logAll=true"}, true}}) {
        std::vector<std::string> lines;
        Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
        {
            Harness game({"sample/base"}, c.settings);
            ASSERT_TRUE(FramesUntilStartedUp(game));
            game.Lua(R"lua(
                GameVars.isDebug = true
                Debugger.Log("probe: information")
                Debugger.LogWarning("probe: warning")
                Debugger.LogError("probe: error")
                -- What the network says when a server cannot be reached.
                GameNetWork.GetInstance("probe"):Connect("ws://127.0.0.1:1/game")
            )lua");
            FramesUntil(game, [&] {
                return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Socket Connect Error") != std::string::npos; });
            }, c.everyLine ? kLoadFrames : 30);
        }
        Log::SetSink(nullptr);
        auto shown = [&](std::string_view text) {
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
        };
        const std::string settings = c.settings.empty() ? "no settings" : c.settings.front();
        EXPECT_TRUE(shown("probe: error")) << settings;
        EXPECT_EQ(shown("probe: information"), c.everyLine) << settings;
        EXPECT_EQ(shown("probe: warning"), c.everyLine) << settings;
        EXPECT_EQ(shown("Socket Connect Error"), c.everyLine) << settings;
        Log::SetFilter(LogLevel::Info);
    }
}

// The sample reads right on every shape of screen: an upright phone, a tall one and lying
// screens. The root fits the design's width on upright screens and its height on lying ones,
// so the home screen's title and the whole menu lie on the screen, and its backdrop and the
// loading background cover it top to bottom.
TEST(StartUp, TheHomeScreenFitsEveryShapeOfScreen) {
    struct Shape {
        int width, height, activeHeight;
    };
    for (const Shape& shape : {Shape{720, 1280, 1280}, Shape{1080, 2400, 1600}, Shape{1280, 720, 1280}, Shape{2048, 1536, 1280}}) {
        const std::string name = std::to_string(shape.width) + " x " + std::to_string(shape.height);
        ErrorLog errors;
        Harness game({"sample/base", GeneratedMedia(), "sample/game"},
                     {"window.width=" + std::to_string(shape.width), "window.height=" + std::to_string(shape.height)});
        ASSERT_TRUE(FramesUntilStartedUp(game)) << name << errors.Joined();
        ASSERT_TRUE(FramesUntil(game, [&] { return game.LuaText("Engine.SceneObject.Find('Menu') ~= nil") == "true"; })) << name;
        game.Frames(2);
        EXPECT_EQ(game.LuaText("GameVars.uiRoot.activeHeight"), std::to_string(shape.activeHeight)) << name;
        game.Lua(R"lua(
            local half = GameVars.uiRoot.activeHeight / 2
            local menu = Engine.SceneObject.Find('Menu').transform
            local function Widget(path, class)
                return menu.parent:Find(path).sceneObject:GetComponent(TypeOf(class))
            end
            local bg = Widget('bg', UITexture)
            FitProblems = {}
            if bg.height < 2 * half then FitProblems[#FitProblems + 1] = 'the backdrop is ' .. bg.height .. ' high' end
            for _, item in ipairs({ Widget('title', UILabel), menu:GetChild(menu.childCount - 1).sceneObject:GetComponent(TypeOf(UITexture)) }) do
                local y = GameVars.uiRoot.transform:InverseTransformPoint(item.transform.position).y
                if math.abs(y) + item.height / 2 > half then
                    FitProblems[#FitProblems + 1] = item.sceneObject.name .. ' at ' .. y .. ' is off the screen'
                end
            end
            FitProblems = table.concat(FitProblems, '; ')
        )lua");
        EXPECT_EQ(game.LuaText("FitProblems"), "") << name;
        // The loading background takes its picture's size each time it shows, then covers.
        game.Lua("SendNotice('OPEN_LOADING_BG_PANEL', true)");
        game.Frames(2);
        EXPECT_EQ(game.LuaText(R"lua(Engine.SceneObject.Find('LoadingBGUI').transform:Find('texture').sceneObject
                                      :GetComponent(TypeOf(UITexture)).height >= GameVars.uiRoot.activeHeight)lua"),
                  "true")
            << name;
        EXPECT_TRUE(errors.lines.empty()) << name << errors.Joined();
    }
}

// The build constants come from settings.json's "GameVersion" object, and so from --set.
TEST(StartUp, BuildConstantsComeFromTheSettings) {
    Harness game({"sample/base", GeneratedMedia(), "sample/game"},
                 {"GameVersion.platform=mavo_test", "GameVersion.isHotUpdate=false", "GameVersion.isSplitAsset=false"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    EXPECT_EQ(game.LuaText("GameVersion.platform"), "mavo_test");
    EXPECT_EQ(game.LuaText("GameVars.isHotUpdate"), "false");
}

// A loading-screen bundle in the download cache wins over the packaged one.
TEST(StartUp, TheLoadingScreenPrefersTheDownloadedCopyOfItsBundle) {
    fs::path root = fs::path(std::getenv("MAVO_BINARY_DIR")) / "start-up-cache" / std::to_string(::getpid());
    const char* bundle = "UI/ModuleUI/LoadingUI.bundle.mavo3d";
    // The downloaded copy is the whole bundle, with another title on the loading view.
    for (const auto& entry : fs::directory_iterator(SourceRoot() / "sample/base" / bundle)) {
        std::string text = files::ReadText(entry.path()).value();
        if (entry.path().filename() == "LoadingUI.prefab") text.replace(text.find("\"mavo\""), 6, "\"downloaded\"");
        ASSERT_TRUE(files::Replace(root / "src" / bundle / entry.path().filename(), text));
    }
    ASSERT_TRUE(files::Replace(root / "src/settings.json", files::ReadText(SourceRoot() / "sample/base/settings.json").value()));
    std::string pack = (fs::path(std::getenv("MAVO_BINARY_DIR")) / "bin/mavo-pack").string() + " package " +
                       (root / "src").string() + " -o " + (root / "out").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(pack.c_str()), 0);

    ErrorLog errors;
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    // The boot behaviour reaches this bundle frames after its creation.
    fs::create_directories(game.Data() / "Assets" / fs::path(bundle).parent_path());
    fs::copy_file(root / "out" / bundle, game.Data() / "Assets" / bundle);
    ASSERT_TRUE(FramesUntil(game, [] { return TopLayerChild("LoadingUI") != nullptr; })) << errors.Joined();
    Transform* title = TopLayerChild("LoadingUI")->transform().Find("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->sceneObject().GetComponent<UILabel>()->text(), "downloaded");
    fs::remove_all(root);
}

// The developer hook of the key A reads a player value from the scripts; before the scripts
// exist, or without the table or its function, it does nothing at all.
TEST(StartUp, TheKeyAHookIsSkippedUntilTheScriptsHaveThePlayerData) {
    ErrorLog errors;
    std::vector<std::string> results;
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (line.rfind("harl result", 0) == 0) results.push_back(line);
        if (level >= LogLevel::Error) errors.lines.push_back(line);
    });
    auto pressA = [&] {
        Input::PressKey(KeyCode::A);
        game.Frames(1);
        Input::ReleaseKey(KeyCode::A);
        game.Frames(1);
    };
    pressA();  // no Lua state yet
    ASSERT_TRUE(FramesUntilStartedUp(game)) << errors.Joined();
    Log::SetFilter(LogLevel::Info);
    game.Lua("Base.playerValues[20001] = 7");
    pressA();
    EXPECT_EQ(results, std::vector<std::string>{"harl result : 7"});
    game.Lua("GameData.playerData.GetValue = nil");
    pressA();
    game.Lua("GameData = nil");
    pressA();
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
    Log::SetSink(nullptr);
}

// The start-up batch, and the one Lua state it starts, are entered once: a script that calls
// `LMainApp.enterGame` again keeps its running game, state and heartbeat, and nothing fails.
TEST(StartUp, ASecondEnterGameFromTheScriptsLeavesTheRunningGame) {
    ErrorLog errors;
    Harness game({"sample/base"});
    ASSERT_TRUE(FramesUntilStartedUp(game)) << errors.Joined();
    game.Lua(R"lua(
        Beats = 0
        GameHeartbeat.updates[#GameHeartbeat.updates + 1] = function() Beats = Beats + 1 end
        LMainApp.enterGame()
    )lua");
    game.Frames(120);
    EXPECT_FALSE(FrameLoop::Instance().quitRequested);
    EXPECT_EQ(game.LuaText("Beats"), "120") << "the same state beats on";
    EXPECT_EQ(game.LuaText("Main.startedUp"), "true");
    EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
}

// The boot scene carries the bridge on "Boot": the desktop stand-in's answer to a permission
// request reaches that object, and through it the scripts.
TEST(StartUp, APermissionAnswerReachesTheObjectThatCarriesTheBridge) {
    ErrorLog errors;
    std::vector<std::string> dropped;
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game)) << errors.Joined();
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (line.find("native message") != std::string::npos) dropped.push_back(line);
        if (level >= LogLevel::Error) errors.lines.push_back(line);
    });
    game.Lua(R"(
        heard = {}
        local previous = LuaFacade.fnNotification
        LuaFacade.fnNotification = function(name, body)
            if name:find("ANDROID_PERMISSION", 1, true) then heard[#heard + 1] = name .. ":" .. tostring(body) end
            if previous then previous(name, body) end
        end
        PluginsBridge.BridgeControl.Instance:applyPermission("android.permission.CAMERA")
    )");
    game.Frames(3);
    EXPECT_EQ(game.LuaText("table.concat(heard, ' ')"), "ANDROID_PERMISSION_APLLY_SUCCESS:android.permission.CAMERA");
    EXPECT_EQ(game.LuaText("tostring(PluginsBridge.BridgeControl.Instance.permissionDic['android.permission.CAMERA'])"),
              "true");
    EXPECT_TRUE(dropped.empty()) << dropped.front();
    EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
    Log::SetSink(nullptr);
}

}  // namespace
}  // namespace mavo::testing
