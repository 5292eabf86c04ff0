#pragma once
// Animation plot tests boot the host on the sample's base, the generated avatar models and a
// content folder written by the test (the plot blob, a hero template, an effect bundle, the
// plot clip bundle), with the configuration tables read from the packed archive, the frame
// timers on a clock the test moves, and the animation stage made as the module framework
// makes it. Notifications to the scripts land in the Lua table `notes`, in order.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assets/game_loader.h"
#include "config/config_manager.h"
#include "config/update_tools.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/log_enable_vars.h"
#include "core/main_view.h"
#include "core/tick_utils.h"
#include "effects/effect_manager.h"
#include "harness.h"
#include "lua_checks.h"
#include "lua_host/lua_facade.h"
#include "lua_host/lua_main_state.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/mvc/mediator.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "story/ani_node_actions.h"
#include "story/animation_module.h"
#include "story/animation_module_logic.h"

namespace mavo::testing {

namespace fs = std::filesystem;

/// Records every "HANDLE_MODULE" request ("StoryVideoPlayerUI open") and lets a test react.
class ModuleRequests : public mvc::SimpleMediator {
public:
    ModuleRequests() : mvc::SimpleMediator("AnimTestModuleRequests") {}
    std::vector<std::string> ListNotificationInterests() const override { return {"HANDLE_MODULE"}; }
    void HandleNotification(const mvc::Notification& notification) override;
    std::vector<std::string> requests;
    std::function<void(const std::string& request)> onRequest;
};

class AnimStage : public ::testing::Test {
public:
    static void Write(const fs::path& path, std::string_view text) { ASSERT_TRUE(files::Replace(path, text)) << path; }

protected:
    /// The plots of the test's blob, as text of `com.zark.proto.StoryProto`.
    virtual std::string Plots() const = 0;
    /// More content of the test's own, written before packing.
    virtual void WriteContent(const fs::path& content) {}
    /// Source folders packed after the test's content (they override it file by file).
    virtual std::vector<std::string> MoreSources() const { return {}; }
    /// Whether the fixture makes the stage; a test whose script makes it says no.
    virtual bool MakesStage() const { return true; }

    void SetUp() override;
    void TearDown() override;

    void Lua(const std::string& code) { RunLuaChecked(*lua, code); }
    bool LuaTrue(const std::string& expression);
    std::string LuaText(const std::string& expression);
    /// The notifications the scripts got, "NAME body" each, joined by "; ".
    std::string Notes() { return LuaText("table.concat(notes, '; ')"); }
    void Send(const std::string& name, const Value& body = {}) {
        AppFacade::instance()->mvc::Facade::SendNotification(name, body);
    }
    /// Sends a notification whose body is the Lua expression.
    void SendFromLua(const std::string& name, const std::string& body);

    /// Frames of 1/30 s of real time.
    void Frames(int count);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30 + 0.5)); }
    /// Frames until `done` holds, by the wall clock (bundles load off the main thread).
    bool FramesUntil(const std::function<bool()>& done);
    /// The node ids the player logged as executed, in order.
    std::vector<int> Executed() const;
    int Logged(LogLevel level, const std::string& text) const { return CountLogLines(logs, level, text); }

    Camera& AniCamera() const { return *stage->camera(); }
    SingleAnimationLogic* Running() const { return AnimationModuleLogic::ins().runningAniLogic.Get(); }

    std::unique_ptr<Harness> game;
    std::unique_ptr<LuaMainState> lua;
    GameLoader* loader = nullptr;
    Ref<ModuleRequests> modules;
    Ref<SceneObject> stageObject, timers, uiRootObject;
    AnimationModule* stage = nullptr;
    LogLines logs;
    double clock = 100;

private:
    fs::path root_;
};

}  // namespace mavo::testing
