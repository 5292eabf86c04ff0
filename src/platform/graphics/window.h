#pragma once
// The window: a portrait SDL window (or, headless, SDL's off-screen driver on EGL) with a
// GL ES 3.0 context. It feeds `Input` from SDL's events and presents each frame.

#include <memory>
#include <string>

namespace mavo {

struct WindowOptions {
    std::string title = "mavo";
    /// The design size in portrait; scaled down to fit the desktop.
    int width = 720;
    int height = 1280;
    bool headless = false;
    bool hidden = false;

    /// What the settings ask for: "window.width" and "window.height" (the portrait design
    /// size; 720 by 1280 when absent or not positive) and "window.title".
    static WindowOptions FromSettings(bool headless);
};

class Window {
public:
    /// Opens the window; throws `std::runtime_error` with SDL's reason when it cannot.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Feeds input events; returns false once the window was asked to close.
    bool PumpEvents();
    void Present();
    int width() const { return width_; }
    int height() const { return height_; }
    bool headless() const { return headless_; }
    /// Saves the last drawn frame (the back buffer before presenting) as PNG.
    bool SaveScreenshot(const std::string& path);
    /// Switches between a desktop-sized full-screen window and the normal one.
    void SetFullScreen(bool fullScreen);
    bool fullScreen() const { return fullScreen_; }

    static Window* current();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_ = 0, height_ = 0;
    bool fullScreen_ = false;
    bool headless_ = false;
};

}  // namespace mavo
