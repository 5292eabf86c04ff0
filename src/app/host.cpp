#include "app/host.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/bound_types.h"
#include "app/press_rays.h"
#include "app/screenshot_requests.h"
#include "app/start_up_links.h"
#include "battle/create_model_event.h"
#include "battle/damage_tips_manager.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/game_version.h"
#include "effects/effect_manager.h"
#include "effects/u_effect_movie.h"
#include "lua_host/lua_binder.h"
#include "platform/animation/animation_driver.h"
#include "platform/animation/animator_controller.h"
#include "platform/content/resources.h"
#include "platform/content/scene_source.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/graphics/graphics_assets.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/video_presenter.h"
#include "platform/graphics/window.h"
#include "platform/media/audio_engine.h"
#include "platform/media/media_readers.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/heap.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/tasks.h"
#include "scene/game_scene.h"

namespace mavo::app {

namespace fs = std::filesystem;

Host::Host(Options options) : options_(std::move(options)) { heap::ShareArenas(); }

Host::~Host() {
    // The scene stack is the run's: a later run in this process starts with none, not in the
    // middle of this run's scene or map change.
    GameScene::ResetInstance();
    // Scene objects hold drawing resources, which must go while the window's context lives.
    RoutineRunner::Instance().Reset();
    // The managers of pooled effects and of hit numbers, and the effects' template cache,
    // hold the run's objects: they go with it, so that a later run in this process makes
    // them afresh.
    DamageTipsManager::Reset();
    EffectManager::Reset();
    UEffectMovie::ClearAllCache();
    // Temporary fighters of the next run count up from the first id again.
    AEvent_CreateModel::roleId = AEvent_CreateModel::kBeforeFirstRoleId;
    SceneManager::Reset();
    // The framework's facade, with the run's commands, mediators and proxies, is a fresh one.
    mvc::Facade::Install(Make<AppFacade>());
    FrameLoop::Instance().Reset();
    window_.reset();
    // The run's fixed clock goes with it: a later run in this process keeps real time.
    if (options_.step) Time::SetFixedFrameStep(0);
}

void Host::ReadSettings() {
    auto file = fs::path(options_.package) / "settings.json";
    auto& settings = Settings::Instance();
    settings.Clear();
    if (fs::exists(file)) {
        try {
            settings.Load(file);
        } catch (const std::exception& e) {
            throw StartupError(e.what());
        }
    }
    for (const auto& assignment : options_.settings) settings.Override(assignment);
    GameVersion::ApplySettings(settings);
}

void Host::PreparePaths() {
    std::error_code ec;
    if (!fs::is_directory(options_.package))
        throw StartupError("package folder not found: " + options_.package);
    fs::create_directories(options_.data, ec);
    if (ec) throw StartupError("data folder cannot be made: " + options_.data + " (" + ec.message() + ")");
    auto package = fs::canonical(options_.package).string();
    auto data = fs::canonical(options_.data).string();
    Application::SetPaths(package, data);
    // A run killed between writing a file and renaming it into place left its temporary.
    if (int removed = files::RemoveStaleTemporaries(data)) Log::Info("removed {} temporaries of an earlier run", removed);
    Preferences::Open(fs::path(data) / "preferences.txt");
}

void Host::ApplyLayerNames() {
    // "layers": {"9": "Ground", ...} in settings.json names the layers the package uses.
    Value layers = Settings::Instance().Get("layers");
    if (auto* map = layers.As<ValueMap>()) {
        for (int i = 0; i < map->Count(); ++i) {
            int layer = static_cast<int>(Value(map->KeyAt(i)).ToInt());
            LayerMask::SetLayerName(layer, map->ValueAt(i).ToString());
        }
    }
}

void Host::Start() {
    PreparePaths();
    ReadSettings();
    ApplyLayerNames();
    // A fixed step makes the run reproducible: local loads finish at frame boundaries.
    if (options_.step) Time::SetFixedFrameStep(*options_.step);
    tasks::SetLockstep(options_.step.has_value());
    RegisterBoundTypes();
    LuaBinder::Install(&RegisterBoundTypes);
    OpenWindow();
    RegisterGraphicsAssetReaders();
    RegisterAnimationAssetReaders();
    AnimationDriver::Instance().Install();
    InstallVideoPresenter();
    RenderPipeline::Instance().Install();
    InstallPressRays();
    RegisterMediaReaders();
    InstallStartUpLinks();
    AudioEngine::Instance().Start(options_.headless ? AudioOutput::Loopback : AudioOutput::Auto);
    Resources::SetPackageFolder(Application::dataPath());
    SceneSource::Install();
    LoadBootScene();
}

void Host::LoadBootScene() {
    // The boot scene carries the entry behaviour; without it there is nothing to run.
    try {
        SceneManager::LoadScene(Settings::Instance().GetString("bootScene", "Boot"));
    } catch (const std::exception& e) {
        throw StartupError(std::string("boot scene: ") + e.what());
    }
}

void Host::OpenWindow() {
    try {
        window_ = std::make_unique<Window>(WindowOptions::FromSettings(options_.headless));
    } catch (const std::exception& e) {
        throw StartupError(std::string("no window: ") + e.what());
    }
    Screen::SetSize(window_->width(), window_->height());
}

bool Host::IsLastFrame() const {
    return FrameLoop::Instance().quitRequested || (options_.frames && frame_ >= *options_.frames);
}

void Host::Step(double realDelta) {
    auto& loop = FrameLoop::Instance();
    if (window_ && !window_->PumpEvents()) Application::Quit(0);
    loop.RunFrame(options_.step ? *options_.step : realDelta);
    ++frame_;
    auto requested = ScreenshotRequests::Take();
    if (!window_) {
        if (!requested.empty()) Log::Error("no window, so there is no screenshot");
        return;
    }
    // The back buffer holds the frame until it is presented.
    for (const auto& path : requested) {
        if (!window_->SaveScreenshot(path)) Log::Error("the screenshot could not be saved to " + path);
    }
    if (!options_.screenshot.empty() && IsLastFrame() && !window_->SaveScreenshot(options_.screenshot)) {
        Log::Error("the screenshot could not be saved to " + options_.screenshot);
    }
    window_->Present();
}

void Host::Frame() {
    Step(1.0 / std::max(1, Application::targetFrameRate()));
}

int Host::Run() {
    auto& loop = FrameLoop::Instance();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!loop.quitRequested) {
        if (options_.frames && frame_ >= *options_.frames) break;
        auto begin = Clock::now();
        double real = std::chrono::duration<double>(begin - last).count();
        last = begin;
        Step(real);
        // A fixed step lifts the frame cap; otherwise wait out the rest of the frame's budget.
        if (!options_.step && Application::targetFrameRate() > 0) {
            auto budget = std::chrono::duration<double>(1.0 / Application::targetFrameRate());
            auto spent = Clock::now() - begin;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    Finish();
    return loop.exitCode;
}

void Host::Finish() {
    if (!options_.screenshot.empty() && window_ && frame_ == 0) {
        Log::Error("no frame was drawn, so there is no screenshot");
    }
    Preferences::Save();
    tasks::WaitForBackground();
    tasks::DrainMainThread();
}

}  // namespace mavo::app
