#pragma once
// The mini-game over a booted host: the sample's base content plus small levels, with the
// host objects it stands on (the resource loader, the UI root and a main camera whose stack
// already holds two cameras) made as start-up would make them.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "harness.h"
#include "lua_checks.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_root.h"

namespace mavo::testing {

class MinigameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors.push_back(line);
        });
        game = std::make_unique<Harness>(Sources());
        // A package with the game's scripts starts up first: its Lua state is the one to use.
        if (StartsTheGame()) {
            ASSERT_TRUE(FramesUntilStartedUp(*game)) << (errors.empty() ? "" : errors.front());
        }
        if (!GameVars::loader) {
            GameLoader& loader = LoaderTools::CreateLoader<GameLoader>();
            loader.BaseUrl = game->Package().string() + "/";
            GameVars::loader = Handle<GameLoader>(&loader);
        }
        if (!GameVars::uiRoot) {
            uiRoot = SceneObject::Create("UIRoot");
            SceneManager::DontDestroyOnLoad(*uiRoot);
            GameVars::uiRoot = Handle<UIRoot>(&uiRoot->AddComponent<UIRoot>());
        }
        if (!GameVars::mainCamera) {
            main = SceneObject::Create("Main Camera");
            auto& camera = main->AddComponent<Camera>();
            for (const char* name : {"Overlay A", "UI Camera"}) {
                Ref<SceneObject> o = SceneObject::Create(name);
                auto& overlay = o->AddComponent<Camera>();
                overlay.renderType = CameraRenderType::Overlay;
                camera.cameraStack().push_back(Handle<Camera>(&overlay));
                overlays.push_back(o);
            }
            GameVars::mainCamera = Handle<Camera>(&camera);
        }
        game->Lua(kLuaChecks);
    }
    virtual std::vector<std::string> Sources() const { return {"sample/base", "tests/minigame/content"}; }
    virtual bool StartsTheGame() const { return false; }
    void TearDown() override {
        game.reset();
        Log::SetSink(nullptr);
    }
    /// Frames of 1/30 s until `seconds` have passed.
    void Seconds(double seconds) { game->Frames(static_cast<int>(seconds * 30 + 0.5)); }
    std::string Lua(const std::string& expression) { return game->LuaText(expression); }
    /// Frames until the Lua condition holds (loads finish on worker threads) or ten seconds
    /// of wall time pass; true when it held.
    bool FramesUntil(const std::string& condition) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Lua("tostring(" + condition + ")") != "true") {
            if (std::chrono::steady_clock::now() > until) return false;
            game->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::unique_ptr<Harness> game;
    Ref<SceneObject> uiRoot, main;
    std::vector<Ref<SceneObject>> overlays;
    std::vector<std::string> errors;
};

}  // namespace mavo::testing
