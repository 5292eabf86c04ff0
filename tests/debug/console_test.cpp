// The debug console: what it collects, how it toggles, when it is live, and the frame it draws.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include <filesystem>

#include "debug/console_debuger.h"
#include "debug/debug_gui.h"
#include "debug_fixture.h"
#include "harness.h"
#include "platform/content/image_data.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/window.h"
#include "platform/runtime/files.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Checks the debug console from two sides. The fixture tests place a bare console in a reset
// engine, feed it log lines and input, and read its counters and flags. The on-screen tests start
// the sample game with the console its boot scene carries, then count coloured pixels in a
// screenshot or compare the window rectangle after pointer moves. Input is handed over first, a
// frame is run, and only then is its effect read.
class ConsoleTest : public DebugTest {
protected:
    // Returns a console that has already started. The debug flag has to be off before that frame,
    // because a console that finds it on removes itself and the returned reference would be left
    // without its component.
    ConsoleDebuger& Place() {
        GameVars::isDebug = false;  // as the boot object leaves it
        object_ = SceneObject::Create("Console");
        ConsoleDebuger& console = object_->AddComponent<ConsoleDebuger>();
        Frames(1);  // its start
        return console;
    }
    Ref<SceneObject> object_;
};

TEST_F(ConsoleTest, LinesAreStampedCountedAndColourTheFrameRate) {
    ConsoleDebuger& console = Place();
    EXPECT_FALSE(console.AllowDebugging) << "hidden after start";
    Log::Info("plain");
    // An info line leaves the starting white alone. From there the colour only climbs with
    // severity, to yellow and then red, until the log is cleared.
    EXPECT_EQ(console._fpsColor, (Color{1, 1, 1, 1}));
    Log::Warning("careful");
    EXPECT_EQ(console._fpsColor, ConsoleDebuger::kYellow);
    Log::Exception("thrown");
    EXPECT_EQ(console._fpsColor, ConsoleDebuger::kRed);
    Log::Warning("another");
    EXPECT_EQ(console._fpsColor, ConsoleDebuger::kRed) << "an error keeps it red";
    // These two calls raise the engine's event directly with a text, a stack and a kind number,
    // which allows a kind the console does not know, here 7.
    Application::logMessageReceived()("asserted", "at here", 1);
    Application::logMessageReceived()("odd", "", 7);

    // Six lines are stored but the four counters add up to five (1 + 2 + 1 + 1): the line of
    // unknown kind is kept without being counted.
    ASSERT_EQ(console._logInformations.size(), 6u);
    EXPECT_EQ(console._infoLogCount, 1);
    EXPECT_EQ(console._warningLogCount, 2);
    EXPECT_EQ(console._errorLogCount, 1) << "an exception counts as an error";
    EXPECT_EQ(console._fatalLogCount, 1) << "an assertion counts as fatal";
    EXPECT_EQ(console._logInformations[2].type, "Error");
    EXPECT_EQ(console._logInformations[4].type, "Fatal");
    EXPECT_EQ(console._logInformations[4].stackTrace.Text(), "at here");
    EXPECT_FALSE(console._logInformations[5].type.has_value());
    EXPECT_FALSE(console.IsListed(console._logInformations[5])) << "no kind, never listed";
    // The time itself varies, so only its shape is checked: eight characters with a colon in third
    // place, as in 12:34:56.
    EXPECT_EQ(console._logInformations[0].time.size(), 8u);
    EXPECT_EQ(console._logInformations[0].time[2], ':');

    // One character over the limit, since the line of 3000 characters below is still listed.
    Log::Info(std::string(3001, 'x'));
    EXPECT_EQ(console._infoLogCount, 2) << "a long line is counted";
    EXPECT_FALSE(console.IsListed(console._logInformations.back())) << "but not listed";
    std::string wide;
    // Each of these characters takes three bytes in UTF-8, so the line is 9000 bytes long and a
    // limit in bytes would hide it.
    for (int i = 0; i < 3000; ++i) wide += "字";
    Log::Info(wide);
    EXPECT_TRUE(console.IsListed(console._logInformations.back())) << "the limit counts characters, not bytes";

    // A selected line must not survive the clearing, or its index would point into an empty list.
    console._currentLogIndex = 1;
    console.ClearLogs();
    EXPECT_TRUE(console._logInformations.empty());
    EXPECT_EQ(console._currentLogIndex, -1);
    EXPECT_EQ(
        console._errorLogCount + console._warningLogCount + console._infoLogCount + console._fatalLogCount,
        0);
    EXPECT_EQ(console._fpsColor, ConsoleDebuger::kGreen) << "green after Clear, not white";
}

TEST_F(ConsoleTest, F2AndFourFingersToggleOncePerPress) {
    ConsoleDebuger& console = Place();
    Input::PressKey(KeyCode::F2);
    Frames(1);
    EXPECT_TRUE(console.AllowDebugging);
    Frames(2);
    EXPECT_TRUE(console.AllowDebugging) << "holding F2 does not toggle again";
    Input::ReleaseKey(KeyCode::F2);
    // This frame lets the console see the key up, so the next press counts as a new one.
    Frames(1);
    Input::PressKey(KeyCode::F2);
    Frames(1);
    EXPECT_FALSE(console.AllowDebugging);

    // All four touches begin before the next frame runs, so the console meets them together.
    for (int finger = 0; finger < 4; ++finger)
        Input::TouchEvent(finger, Vector2(100.0f + finger * 50, 300), TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(console.AllowDebugging);
    // The same four fingers stay down but no longer begin; their number alone must not toggle the
    // console.
    for (int finger = 0; finger < 4; ++finger)
        Input::TouchEvent(finger, Vector2(100.0f + finger * 50, 300), TouchPhase::Stationary);
    Frames(3);
    EXPECT_TRUE(console.AllowDebugging) << "holding the fingers does not toggle again";
}

TEST_F(ConsoleTest, WhileTheDebugFlagIsOnTheConsoleRemovesItself) {
    // Place is no use here, as it would turn the flag off again.
    GameVars::isDebug = true;
    Ref<SceneObject> object = SceneObject::Create("Console");
    object->AddComponent<ConsoleDebuger>();
    Frames(2);
    EXPECT_EQ(object->GetComponent<ConsoleDebuger>(), nullptr);
}

TEST_F(ConsoleTest, TheLogSubscriptionEndsWithTheConsole) {
    ConsoleDebuger& console = Place();
    // The extra reference keeps the destroyed component's memory alive, so its counter can still
    // be read. A count of zero then shows that the error logged afterwards no longer reached it.
    Ref<ConsoleDebuger> kept(&console);
    DestroyImmediate(&console);
    Log::Error("after the console");
    EXPECT_EQ(kept->_errorLogCount, 0);
    EXPECT_FALSE(DebugGui::HasDrawers()) << "its drawing went with it";
}

TEST_F(ConsoleTest, SplittingCountsCharactersAndTheFileIsNeverWritten) {
    EXPECT_EQ(ConsoleDebuger::getstr("abcdefg", 3), (std::vector<std::string>{"abc", "def", "g"}));
    // Cutting by bytes would give four pieces of one character each, as each of these takes three
    // bytes; by characters it is three and then the remaining one.
    EXPECT_EQ(ConsoleDebuger::getstr("总内存已", 3), (std::vector<std::string>{"总内存", "已"}));
    EXPECT_TRUE(ConsoleDebuger::getstr("", 3).empty());
    ConsoleDebuger& console = Place();
    Log::Error("nothing is saved");
    Frames(3);
    EXPECT_FALSE(fs::exists(console.path));
    // The path is set although no file appears there, and its double slash is part of the expected
    // text.
    EXPECT_TRUE(console.path.ends_with("//ConsoleDebuggerInfo.txt"));
}

// The live game: the console drawn over the started sample, with a line of every kind.
TEST(ConsoleOnScreen, TheExpandedConsoleShowsEachKindInItsColour) {
    Harness game({"sample/base", GeneratedMedia()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    // The boot scene carries the console; the boot object turned the debug flag off.
    SceneObject* object = SceneObject::Find("DebugConsole");
    ASSERT_TRUE(object);
    ConsoleDebuger* found = object->GetComponent<ConsoleDebuger>();
    ASSERT_TRUE(found) << "the console stays while the debug flag is off";
    ConsoleDebuger& console = *found;
    // The harness filters the printed log; hand the engine's event one line of each kind.
    Application::logMessageReceived()("the sample started", "", 3);
    Application::logMessageReceived()("a texture was scaled down", "", 2);
    Application::logMessageReceived()("a bundle was missing", "", 0);
    Application::logMessageReceived()("an assertion failed", "stack", 1);
    Input::PressKey(KeyCode::F2);
    game.Frames(1);
    Input::ReleaseKey(KeyCode::F2);
    ASSERT_TRUE(console.AllowDebugging);
    // Set by hand, the expanded state does not bring its usual size along, so the rectangle is
    // given too, twice as high as the 450 that the button would choose.
    console._expansion = true;
    console._windowRect = Rect(0, 40, float(Screen::width()), 900);
    game.Frames(2);
    RenderPipeline::Instance().RenderFrame();

    const fs::path shot = mavo::testing::ProcessScratch() / "console.png";
    ASSERT_TRUE(Window::current()->SaveScreenshot(shot.string()));
    // The screenshot in the scratch folder is deleted below; a copy survives only if this variable
    // names a folder.
    if (const char* keep = std::getenv("MAVO_KEEP_SHOTS"))
        fs::copy_file(shot, fs::path(keep) / "debug_console.png", fs::copy_options::overwrite_existing);
    auto bytes = files::Read(shot);
    ASSERT_TRUE(bytes);
    Ref<ImageData> image = DecodeImage(*bytes, shot.string());
    int red = 0, green = 0, yellow = 0;
    const Bytes& p = image->pixels();
    // Pixels are four bytes apart, and the bound keeps a cut-off last one from being read.
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        const int r = p[i], g = p[i + 1], b = p[i + 2];
        // The three tests exclude one another: red needs green below 60, yellow needs it above
        // 200. White text counts nowhere, because its blue is too high.
        if (r > 200 && g < 60 && b < 60) ++red;
        if (r < 60 && g > 200 && b < 60) ++green;
        if (r > 200 && g > 200 && b < 60) ++yellow;
    }
    fs::remove(shot);
    EXPECT_GT(red, 30) << "error and fatal lines, and the frame-rate button";
    EXPECT_GT(green, 30) << "the info line and the selected tab";
    EXPECT_GT(yellow, 30) << "the warning line";

    // The other tabs, for a look at their figures.
    if (const char* keep = std::getenv("MAVO_KEEP_SHOTS")) {
        for (auto [tab, name] : {std::pair{ConsoleDebuger::DebugType::Memory, "memory"},
                                 std::pair{ConsoleDebuger::DebugType::System, "system"},
                                 std::pair{ConsoleDebuger::DebugType::Environment, "environment"}}) {
            console._debugType = tab;
            game.Frames(2);
            RenderPipeline::Instance().RenderFrame();
            EXPECT_TRUE(Window::current()->SaveScreenshot(
                (fs::path(keep) / ("debug_console_" + std::string(name) + ".png")).string()));
        }
    }
}

// The window's own controls under the pointer: its top strip drags it, its frame-rate button
// opens it to the screen's width and closes it again.
TEST(ConsoleOnScreen, TheWindowIsDraggedOpenedAndClosedByThePointer) {
    Harness game({"sample/base", GeneratedMedia()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    ConsoleDebuger* console = SceneObject::Find("DebugConsole")->GetComponent<ConsoleDebuger>();
    ASSERT_TRUE(console);
    Input::PressKey(KeyCode::F2);
    game.Frames(1);
    Input::ReleaseKey(KeyCode::F2);
    game.Frames(1);
    ASSERT_TRUE(console->AllowDebugging);
    // The pointer positions below are worked out from this starting rectangle, so a different one
    // stops the test here.
    ASSERT_EQ(console->_windowRect, Rect(0, 0, 180, 100));

    // The pointer counts from the bottom left, the window from the top left.
    const float top = float(Screen::height());
    // Move, press and release fall in separate frames, so the window has seen the pointer arrive
    // before the button goes down.
    auto click = [&](Vector2 at) {
        Input::MoveMouse(at);
        game.Frames(1);
        Input::PressMouse(0, at);
        game.Frames(1);
        Input::ReleaseMouse(0, at);
        game.Frames(2);
    };
    // In the window's own coordinates this is 120 across and 10 below its top edge.
    const Vector2 strip{120, top - 10};
    Input::MoveMouse(strip);
    game.Frames(1);
    Input::PressMouse(0, strip);
    game.Frames(1);
    for (int step = 1; step <= 5; ++step) {
        // Five steps of 20 right and 10 down add up to (100, 50). The pointer's y falls while the
        // window's y grows.
        Input::MoveMouse({strip.x + 20.0f * step, strip.y - 10.0f * step});
        game.Frames(1);
    }
    // Released where the last step ended, so letting go adds no movement.
    Input::ReleaseMouse(0, {strip.x + 100, strip.y - 50});
    game.Frames(2);
    EXPECT_EQ(console->_windowRect, Rect(100, 50, 180, 100)) << "dragged by its top strip";

    // The window's corner is now at (100, 50), so this hits the point (90, 70) inside its 180 by
    // 100 area.
    click({100 + 90, top - 50 - 70});  // the frame-rate button of the collapsed window
    EXPECT_TRUE(console->_expansion);
    // Opening changes only the size; the corner stays where the drag left it, and closing relies
    // on that too.
    EXPECT_EQ(console->_windowRect, Rect(100, 50, float(Screen::width()), 450)) << "opened to the screen's width";

    click({100 + 25, top - 50 - 60});  // the frame-rate button heads the row of tabs
    EXPECT_FALSE(console->_expansion);
    EXPECT_EQ(console->_windowRect, Rect(100, 50, 180, 100)) << "closed again";
}

// The boxes and scroll views clip their content; at a quality level that draws the frame at a
// smaller scale the clipping must shrink with it, or the content of a box is cut away.
TEST(ConsoleOnScreen, BoxesKeepTheirContentAtEveryRenderScale) {
    Harness game({"sample/base", GeneratedMedia()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    ConsoleDebuger& console = *SceneObject::Find("DebugConsole")->GetComponent<ConsoleDebuger>();
    console.AllowDebugging = true;
    console._expansion = true;
    console._windowRect = Rect(0, 0, float(Screen::width()), 450);
    console._debugType = ConsoleDebuger::DebugType::Quality;
    for (int level : {2, 0}) {
        QualitySettings::SetQualityLevel(level);
        game.Frames(2);
        RenderPipeline::Instance().RenderFrame();
        const fs::path shot = mavo::testing::ProcessScratch() / "quality.png";
        ASSERT_TRUE(Window::current()->SaveScreenshot(shot.string()));
        auto bytes = files::Read(shot);
        ASSERT_TRUE(bytes);
        Ref<ImageData> image = DecodeImage(*bytes, shot.string());
        // Both levels use the same file name, so removing it keeps the second pass from reading
        // the first one's picture.
        fs::remove(shot);
        // The box of the quality line lies below the tabs and the header, above the buttons.
        const int width = image->width();
        int green = 0;
        // The search is confined to the box because the selected tab is green as well and would
        // satisfy the count even with the box empty.
        for (int row = 122; row < 190; ++row) {
            // An image narrower than 400 is searched only to its own width, since going further
            // would run into the next row.
            for (int x = 0; x < std::min(width, 400); ++x) {
                const uint8_t* p = &image->pixels()[(size_t(row) * size_t(width) + size_t(x)) * 4];
                if (p[0] < 90 && p[1] > 150 && p[2] < 90) ++green;
            }
        }
        EXPECT_GT(green, 30) << "the quality line in its box, at level " << level;
    }
}

}  // namespace
}  // namespace mavo::testing
