#pragma once
// Boots content in-process on a fixed clock: packs source folders with the real mavo-pack,
// starts the host on them and runs frames and Lua against the live game.
//
//   mavo::testing::Harness game({"sample/base"});
//   game.Frames(10);
//   game.Lua("assert(Engine.SceneObject.Find('Boot') ~= nil)");

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "scratch.h"

namespace mavo {
class LuaState;
}

namespace mavo::testing {

class Harness {
public:
    /// Source folders relative to the project root (a later one overrides an earlier one),
    /// and extra `--set KEY=VALUE` settings. Throws when packing or start-up fails. A `data`
    /// folder given is kept, so a second harness on it starts as after a restart.
    explicit Harness(std::vector<std::string> sources = {"sample/base"},
                     std::vector<std::string> settings = {}, double step = 1.0 / 30,
                     std::filesystem::path data = {});
    ~Harness();

    void Frames(int count);
    /// Runs a chunk in the game's Lua state (or, before the game has one, in a state of the
    /// harness's own with every bound class); a Lua error fails by throwing.
    void Lua(const std::string& code);
    /// A global of the Lua state as text (for checks).
    std::string LuaText(const std::string& expression);

    const std::filesystem::path& Package() const { return package_; }
    const std::filesystem::path& Data() const { return data_; }
    app::Host& Host() { return *host_; }

private:
    LuaState& State();

    std::filesystem::path root_;
    std::filesystem::path package_;
    std::filesystem::path data_;
    std::unique_ptr<app::Host> host_;
    std::unique_ptr<LuaState> ownState_;
};

/// The project's source folder (set by CTest), or the current folder.
std::filesystem::path SourceRoot();

/// The sample's generated media (pictures, sounds, videos), made by the project's script into
/// a folder of the build tree for this process; a source folder for `Harness`.
std::string GeneratedMedia();

/// How long a test waits on the wall clock, for the network or for work off the main thread in
/// frames run without the host, before it gives up. It is generous: a machine running every
/// test at once can be many times slower than an idle one, and a passing test never waits it out.
inline constexpr std::chrono::seconds kPatience{60};

/// How many frames a test lets local loads take before it gives up. The harness runs on a
/// fixed step, under which files load by the next frame whatever the machine's load, so a
/// count of frames holds where the wall clock would not; it is generous all the same.
inline constexpr int kLoadFrames = 1800;

/// Runs frames until `done` holds (it is checked before each); false when it did not within
/// `frames`.
bool FramesUntil(Harness& game, const std::function<bool()>& done, int frames = kLoadFrames);

/// Runs frames until the scripts have had "START_UP" (the sample's Main.lua ran and the
/// start-up is over); false when it did not come within `frames`.
bool FramesUntilStartedUp(Harness& game, int frames = kLoadFrames);

}  // namespace mavo::testing
