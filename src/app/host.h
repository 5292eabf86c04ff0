#pragma once
// The host process: reads the package and settings, runs the frame loop until the game
// quits or the frame count is reached, and leaves with the game's exit code.

#include <memory>
#include <stdexcept>
#include <string>

#include "app/options.h"

namespace mavo {
class Window;
}

namespace mavo::app {

/// Start-up cannot go on; the message is the one line that says why (exit code 1).
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const std::string& why) : std::runtime_error(why) {}
};

class Host {
public:
    explicit Host(Options options);
    ~Host();

    /// Everything up to the first frame; throws `StartupError`.
    void Start();
    /// Frames until quit or `--frames`; returns the exit code.
    int Run();
    /// Runs one frame (tests drive the host this way).
    void Frame();
    const Options& options() const { return options_; }

private:
    void ReadSettings();
    void PreparePaths();
    void ApplyLayerNames();
    void LoadBootScene();
    void OpenWindow();
    /// One frame: input from the window, the frame loop, the screenshot, the present.
    void Step(double realDelta);
    bool IsLastFrame() const;
    void Finish();

    Options options_;
    std::unique_ptr<Window> window_;
    int frame_ = 0;
};

}  // namespace mavo::app
