// The safe-area tuner as a developer meets it: its box drawn over the started game where the
// safe rectangle lies, and its field edited by keys typed into a real window.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "harness.h"
#include "packer.h"
#include "platform/content/image_data.h"
#include "platform/engine/application.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/window.h"
#include "platform/runtime/files.h"
#include "platform/toolkit/ui_root.h"
#include "private_display.h"
#include "scratch.h"
#include "ui/ui_tools.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

bool Red(const Bytes& p, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return p[i] > 200 && p[i + 1] < 60 && p[i + 2] < 60;
}

// The box traces the safe rectangle, measured from the screen's top-left corner.
TEST(SafeAreaTuner, ItsBoxTracesTheSafeRectangle) {
    Harness game({"sample/base", GeneratedMedia()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    game.Lua(R"(Engine.SceneObject("Tuner"):AddComponent(TypeOf(TestSafeParam)))");
    game.Frames(2);
    RenderPipeline::Instance().RenderFrame();
    ASSERT_FALSE(UIRoot::list().empty());
    const UIRoot& root = *UIRoot::list().front();
    const Rect safe = UITools::GetSafeRect(root, false);
    const float toPixels = float(Screen::height()) / float(root.activeHeight());

    const fs::path shot = ProcessScratch() / "tuner.png";
    ASSERT_TRUE(Window::current()->SaveScreenshot(shot.string()));
    Ref<ImageData> image = DecodeImage(*files::Read(shot), shot.string());
    const int w = image->width(), h = image->height();
    const Bytes& p = image->pixels();
    // Rows of the picture run from the top.
    auto near = [&](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int px = std::clamp(x + dx, 0, w - 1), py = std::clamp(y + dy, 0, h - 1);
                if (Red(p, w, px, py)) return true;
            }
        return false;
    };
    const int left = int(safe.x * toPixels), right = int((safe.x + safe.width) * toPixels) - 1;
    const int top = int(safe.y * toPixels), bottom = int((safe.y + safe.height) * toPixels) - 1;
    const int midX = (left + right) / 2, lowY = top + (bottom - top) * 3 / 4;
    EXPECT_TRUE(near(right, lowY)) << "the right edge, below the field";
    EXPECT_TRUE(near(left, lowY)) << "the left edge";
    EXPECT_TRUE(near(midX, bottom)) << "the bottom edge";
    EXPECT_FALSE(near(midX, lowY)) << "the box is empty";
    EXPECT_FALSE(near(w / 2 + 40, h / 2)) << "nothing runs through the centre";
}

/// Runs `command` through the shell; true when it exited 0.
bool Shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

std::string StoredSafeY(const fs::path& data) {
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        const std::string text = files::ReadText(entry.path()).value_or("");
        const size_t at = text.find("GameScreen_Special_Shaped\t");
        if (at == std::string::npos) continue;
        const size_t from = at + std::string("GameScreen_Special_Shaped\t").size();
        return text.substr(from, text.find('\n', from) - from);
    }
    return "";
}

// Keys typed into the real window, as a person types: each key goes down and up again
// before the next frame, and every press edits the field.
TEST(SafeAreaTuner, EveryKeyTypedIntoTheWindowReachesItsField) {
    PrivateDisplay display("800x1400x24");
    ASSERT_TRUE(display.ready()) << "no display and no Xvfb to start one";
    const fs::path root = ScratchFolder("tuner-keys");
    const fs::path game = root / "game", package = root / "package", data = root / "data";
    ASSERT_TRUE(files::Replace(game / "Lua" / "Main.lua", R"(require "Base"
Main.OnStart(function()
    Engine.SceneObject("Tuner"):AddComponent(TypeOf(TestSafeParam))
    -- Ready once the tuner has been drawn for a while, however slowly frames come.
    local frames = 0
    GameHeartbeat.updates[#GameHeartbeat.updates + 1] = function()
        frames = frames + 1
        if frames ~= 30 then return end
        local ready = io.open(Engine.Application.persistentDataPath .. "/tuner-ready", "w")
        ready:write("yes")
        ready:close()
    end
end)
)"));
    ASSERT_EQ(RunPacker("package " + (SourceRoot() / "sample/base").string() + " " + GeneratedMedia() + " " +
                        game.string() + " -o " + package.string()),
              0);
    const std::string mavo = (fs::path(std::getenv("MAVO_BINARY_DIR")) / "bin" / "mavo").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("SDL_VIDEODRIVER");  // a headless window earlier in this process set it
        ::execl(mavo.c_str(), mavo.c_str(), "--package", package.c_str(), "--data", data.c_str(), "--frames",
                "100000", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    struct Stop {
        pid_t pid;
        ~Stop() {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    } stop{pid};
    // The window, once it shows; then the field (below the caption, near the top-left), the
    // starting "0.00" rubbed out and a new value typed.
    ASSERT_TRUE(Shell("timeout 60 xdotool search --sync --onlyvisible --name '^mavo$' > " +
                      (root / "window").string()));
    const std::string window = files::ReadText(root / "window").value().substr(0, 20);
    const std::string id = window.substr(0, window.find('\n'));
    bool ready = false;
    for (int i = 0; i < 600 && !ready; ++i) {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(data, error))
            ready |= entry.path().filename() == "tuner-ready";
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(ready) << "the game started and placed the tuner";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Real input, as the X server's test extension delivers a person's: the pointer moved
    // into the window and clicked, keys pressed and released at once.
    ASSERT_TRUE(Shell("xdotool windowfocus --sync " + id + " mousemove --window " + id + " 250 90 click 1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(Shell("xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace"));
    ASSERT_TRUE(Shell("xdotool type --delay 60 0.37"));
    for (int i = 0; i < 200 && StoredSafeY(data) != "0.37"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(StoredSafeY(data), "0.37") << "every backspace rubbed out a character before the value was typed";
}

}  // namespace
}  // namespace mavo::testing
