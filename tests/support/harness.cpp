#include "harness.h"

#include "scratch.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "core/game_vars.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/runtime/crypto.h"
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

// The media script and the modules it imports: what the generated media are made from.
std::string MediaRecipe() {
    std::string recipe;
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(SourceRoot() / "tools")) {
        if (entry.path().extension() == ".py") scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& script : scripts) recipe += script.filename().string() + "\n" + files::ReadText(script).value_or("");
    return recipe;
}
}  // namespace

std::string GeneratedMedia() {
    // Made once per build tree and version of the scripts, then shared by every test: a process
    // makes them in a folder of its own beside the shared one and moves it into place in one
    // step, so a reader never sees a half-made folder and two makers never write into one.
    static const std::string made = [] {
        fs::path media = BinaryRoot() / "test-media" / crypto::Md5Hex(MediaRecipe()).substr(0, 16);
        if (fs::is_directory(media)) return media.string();
        fs::path making = media.string() + "-making-" + std::to_string(::getpid());
        fs::remove_all(making);
        fs::create_directories(making);
        std::string command =
            "python3 " + (SourceRoot() / "tools/make_sample_media.py").string() + " " + making.string() + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        std::error_code taken;
        if (status == 0) fs::rename(making, media, taken);  // fails when another process was first
        std::error_code ignored;
        fs::remove_all(making, ignored);
        if (status != 0) throw std::runtime_error("the sample media could not be made");
        if (!fs::is_directory(media)) throw std::runtime_error("the sample media could not be kept: " + taken.message());
        return media.string();
    }();
    return made;
}

bool FramesUntil(Harness& game, const std::function<bool()>& done, int frames) {
    for (int frame = 0; !done(); ++frame) {
        if (frame >= frames) return false;
        game.Frames(1);
    }
    return true;
}

bool FramesUntilStartedUp(Harness& game, int frames) {
    return FramesUntil(
        game, [&] { return LuaState::Main() && game.LuaText("rawget(_G, 'Main') ~= nil and Main.startedUp") == "true"; },
        frames);
}

Harness::Harness(std::vector<std::string> sources, std::vector<std::string> settings, double step,
                 std::filesystem::path data) {
    // Each harness its own folder: a test may run two at once.
    static int made = 0;
    root_ = ScratchFolder("harness-" + std::to_string(++made));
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
