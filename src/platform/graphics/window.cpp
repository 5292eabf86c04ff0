/*
 * Opens the SDL window with its GL ES context and keeps the rest of the program informed of its
 * size and input. The constructor starts SDL's video system, creates window and context, then
 * hands the drawable size to `Screen` and `GraphicsDevice` before attaching the device. After that
 * the owner is expected to pump events and present, frame by frame; pumping turns SDL's events
 * into `Input` calls and passes size changes to the same two places. The destructor takes things
 * down in reverse, the device first.
 */
#include "platform/graphics/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/graphics/graphics_device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace mavo {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
// The window constructed last. The destructor clears it just when it still points to the window
// being destroyed, so a newer window stays current.
Window* currentWindow = nullptr;

// Keys without a counterpart here become `KeyCode::None`, which `PumpEvents` does not pass on.
KeyCode KeyOf(SDL_Keycode k) {
    // SDL numbers the letters in sequence, and the sum relies on `KeyCode` doing the same:
    // `SDLK_c` is two past `SDLK_a` and so becomes `A` plus 2. Digits and function keys work
    // alike.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}
}  // namespace

WindowOptions WindowOptions::FromSettings(bool headless) {
    const Settings& settings = Settings::Instance();
    WindowOptions options;
    // Accepts 1 to 16384 and otherwise keeps the default: 0, -5 and 20000 all give the fallback.
    // The range is checked on the 64-bit value, before the narrowing to int could change it.
    auto size = [&](const char* key, int fallback) {
        int64_t v = settings.GetInt(key, fallback);
        return v > 0 && v <= 16384 ? static_cast<int>(v) : fallback;
    };
    options.width = size("window.width", options.width);
    options.height = size("window.height", options.height);
    options.title = settings.GetString("window.title", options.title);
    options.headless = headless;
    return options;
}

namespace {
// Mesa's software driver keeps a little memory for the life of the process. Closing the
// window unloads it, and the leak checker then reports that memory as ours; kept loaded,
// it stays reachable. Where the driver is not there, this does nothing.
void KeepSoftwareDriverLoaded() {
    // Being static, this runs once per process, however many windows are opened. The first path
    // that loads ends the search, and its handle is deliberately not closed.
    static const bool pinned = [] {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"}) {
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) return true;
        }
        return false;
    }();
    (void)pinned;
}
}  // namespace

// When a constructor throws, the destructor does not run, so each failure below undoes by hand
// what was opened before it.
Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()), headless_(options.headless) {
    KeepSoftwareDriverLoaded();
    // SDL picks its video driver during initialization, so the variable has to be set before that.
    // The final 1 replaces a value already in the environment.
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    // These have to be set before the window is created, since SDL uses them to choose the
    // window's pixel format as well as the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Portrait at the design size, shrunk to fit the desktop with its aspect kept.
    int width = options.width, height = options.height;
    SDL_DisplayMode mode;
    if (!options.headless && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
        // The tightest limit wins, and 1.0 keeps the window from growing. For 720 by 1280 on a
        // 1920 by 1080 desktop, height allows 972 / 1280, about 0.76, and width 2.4, so the window
        // becomes 546 by 972.
        float fit = std::min({1.0f, static_cast<float>(mode.h) * 0.9f / static_cast<float>(height),
                              static_cast<float>(mode.w) * 0.9f / static_cast<float>(width)});
        width = std::max(1, static_cast<int>(static_cast<float>(width) * fit));
        height = std::max(1, static_cast<int>(static_cast<float>(height) * fit));
    }
    Uint32 flags =
        SDL_WINDOW_OPENGL | (options.hidden || options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags);
    if (!impl_->window) {
        // Copied before the cleanup, because further SDL calls may replace the error text.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + reason);
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create an OpenGL ES 3.0 context: " + reason);
    }
    // Creating a context does not prove it is the kind asked for. epoxy gives the version as ten
    // times major plus minor, so 3.0 reads as 30; it asks the current context, which SDL has just
    // made this one.
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        SDL_GL_DeleteContext(impl_->context);
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("the driver gave no OpenGL ES 3.0 context");
    }
    // Off-screen frames do not wait for a display refresh; on a desktop, `Present` is asked to
    // wait for one.
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
    SDL_GL_GetDrawableSize(impl_->window, &width_, &height_);
    Screen::SetSize(width_, height_);
    GraphicsDevice& device = GraphicsDevice::Instance();
    device.screenWidth = width_;
    device.screenHeight = height_;
    device.Attach();
    Log::Info("graphics: {} on {} ({}x{}{})", device.version(), device.renderer(), width_, height_,
              options.headless ? ", off-screen" : "");
    SDL_StartTextInput();
    currentWindow = this;
}

Window::~Window() {
    if (currentWindow == this) currentWindow = nullptr;
    // The device lets go while the context still exists, as GL calls need one. The context then
    // goes before its window.
    GraphicsDevice::Instance().Detach();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window* Window::current() {
    return currentWindow;
}

// Empties the whole queue, so events behind a quit request are still delivered. The result speaks
// for the events of this call.
bool Window::PumpEvents() {
    bool open = true;
    SDL_Event e;
    // Screen coordinates have their origin at the bottom left, as cameras count pixels.
    auto flip = [this](int x, int y) {
        // With a height of 1280, SDL's y of 0 becomes 1279 and 1279 becomes 0.
        return Vector2(static_cast<float>(x), static_cast<float>(height_ - 1 - y));
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                // A held key makes SDL repeat the event; dropping repeats leaves one press per
                // release. Repeated characters still arrive as text input.
                if (!e.key.repeat) {
                    if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) Input::PressKey(k);
                }
                break;
            case SDL_KEYUP:
                if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) Input::ReleaseKey(k);
                break;
            case SDL_TEXTINPUT:
                Input::TypeText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                // SDL also imitates a mouse from touches. Those events are skipped here and for
                // the buttons, or a finger would count both as touch and as mouse.
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::MoveMouse(flip(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Left is 0 and right is 1; the middle button and any extra ones share 2.
                int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                             : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : 2;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    Input::PressMouse(button, flip(e.button.x, e.button.y));
                else
                    Input::ReleaseMouse(button, flip(e.button.x, e.button.y));
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions from the top left. In a 720 by 1280
                // window, (0.5, 0.25) becomes (360, 960).
                Vector2 at(e.tfinger.x * static_cast<float>(width_),
                           (1 - e.tfinger.y) * static_cast<float>(height_));
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                Input::TouchEvent(static_cast<int>(e.tfinger.fingerId), at, phase);
                break;
            }
            case SDL_WINDOWEVENT:
                // All holders of the size are updated together, as in the constructor. Later
                // events in the same queue are already flipped with the new height.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GL_GetDrawableSize(impl_->window, &width_, &height_);
                    Screen::SetSize(width_, height_);
                    GraphicsDevice::Instance().screenWidth = width_;
                    GraphicsDevice::Instance().screenHeight = height_;
                }
                break;
            default:
                break;
        }
    }
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(impl_->window);
}

void Window::SetFullScreen(bool fullScreen) {
    if (headless_ || !impl_->window) return;
    // The flag follows what SDL accepted, so a refused switch leaves it as it was. The new size
    // arrives through `PumpEvents`.
    if (SDL_SetWindowFullscreen(impl_->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = fullScreen;
}

bool Window::SaveScreenshot(const std::string& path) {
    GraphicsDevice& device = GraphicsDevice::Instance();
    // A null target selects the window's own buffer for reading. The earlier target is put back so
    // that drawing in progress goes on where it was.
    RenderTexture* previous = device.renderTarget();
    device.SetRenderTarget(nullptr);
    auto pixels = device.ReadPixels(0, 0, width_, height_);
    device.SetRenderTarget(previous);
    return GraphicsDevice::WritePng(path, width_, height_, pixels);
}

}  // namespace mavo
