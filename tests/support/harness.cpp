#include "harness.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <stdexcept>

#include "core/game_vars.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/runtime/files.h"
#include "platform/runtime/routine.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {

namespace fs = std::filesystem;

fs::path SourceRoot() {
    const char* root = std::getenv("MAVO_SOURCE_DIR");
    return root ? fs::path(root) : fs::current_path();
}

namespace {
fs::path BinaryRoot() {
    const char* root = std::getenv("MAVO_BINARY_DIR");
    return root ? fs::path(root) : fs::current_path();
}

// Mesa's software driver keeps a little memory it never frees; unloaded when the window
// closes, that reads as a leak to the address sanitizer. Kept loaded, it stays reachable.
void KeepDriverLoaded() {
    static const bool pinned = [] {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"}) {
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) return true;
        }
        return false;
    }();
    (void)pinned;
}

void Pack(const std::vector<std::string>& sources, const fs::path& out, const fs::path& log) {
    std::string command = (BinaryRoot() / "bin" / "mavo-pack").string() + " package";
    for (const auto& source : sources) command += " " + (SourceRoot() / source).string();
    command += " -o " + out.string() + " >" + log.string() + " 2>&1";
    int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("packing failed: " + files::ReadText(log).value_or(command));
    }
}
}  // namespace

std::string GeneratedMedia() {
    fs::path out = BinaryRoot() / "test-media" / std::to_string(::getpid());
    std::string command =
        "python3 " + (SourceRoot() / "tools/make_sample_media.py").string() + " " + out.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the sample media could not be made");
    return out.string();
}

bool FramesUntilStartedUp(Harness& game, int seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto startedUp = [&] {
        return LuaState::Main() && game.LuaText("rawget(_G, 'Main') ~= nil and Main.startedUp") == "true";
    };
    while (!startedUp()) {
        if (std::chrono::steady_clock::now() > end) return false;
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

Harness::Harness(std::vector<std::string> sources, std::vector<std::string> settings, double step,
                 std::filesystem::path data) {
    root_ = fs::temp_directory_path() / ("mavo-harness-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    package_ = root_ / "package";
    data_ = data.empty() ? root_ / "data" : std::move(data);
    Pack(sources, package_, root_ / "pack.log");
    KeepDriverLoaded();
    app::Options options;
    options.package = package_.string();
    options.data = data_.string();
    options.settings = std::move(settings);
    options.headless = true;
    options.step = step;
    host_ = std::make_unique<app::Host>(options);
    host_->Start();
}

Harness::~Harness() {
    ownState_.reset();
    host_.reset();
    RoutineRunner::Instance().Reset();
    GameVars::Reset();
    SceneManager::Reset();
    FrameLoop::Instance().Reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) host_->Frame();
}

LuaState& Harness::State() {
    if (LuaState* live = LuaState::Main(); live && live != ownState_.get()) return *live;
    if (!ownState_) {
        ownState_ = std::make_unique<LuaState>();
        ownState_->BindTypes();
    }
    return *ownState_;
}

void Harness::Lua(const std::string& code) { State().DoStringOrThrow(code, "harness"); }

std::string Harness::LuaText(const std::string& expression) {
    Lua("__harness_result = tostring(" + expression + ")");
    return State().GetTable("_G").Get<std::string>("__harness_result");
}

}  // namespace mavo::testing
