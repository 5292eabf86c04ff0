#pragma once
// A booted host for the game's widgets: the sample's package, the host's main Lua state
// with the checks, a real-time clock stepped with the frames, and a stand-in for the
// module framework that answers "HANDLE_MODULE" for host modules on views the test builds.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/module.h"
#include "core/module_params.h"
#include "core/module_work_mediator.h"
#include "core/tick_utils.h"
#include "harness.h"
#include "lua_checks.h"
#include "lua_host/lua_main_state.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/mvc/mediator.h"
#include "platform/runtime/log.h"

namespace mavo::testing {

/// Opens and closes host modules by name, as the module manager would: awake once, then
/// a show per open request, a close per close request. Every request is recorded.
class ModuleDesk : public mvc::SimpleMediator {
public:
    ModuleDesk() : mvc::SimpleMediator("TestModuleDesk") {}
    std::vector<std::string> ListNotificationInterests() const override { return {"HANDLE_MODULE"}; }
    void HandleNotification(const mvc::Notification& notification) override {
        auto* params = notification.Body().As<ModuleParams>();
        if (!params) return;
        requests.push_back(params->moduleName + (params->action == ModuleParams::act_Open ? " open" : " close"));
        auto it = modules.find(params->moduleName);
        if (it == modules.end() || !it->second) return;
        Module& module = *it->second;
        if (params->action == ModuleParams::act_Close) {
            module.TriggerClose();
            return;
        }
        if (!awake[params->moduleName]) {
            awake[params->moduleName] = true;
            module.TriggerModuleAwake();
        }
        module.TriggerShow(params->data);
    }
    std::map<std::string, Handle<Module>> modules;
    std::map<std::string, bool> awake;
    std::vector<std::string> requests;
};

class WidgetGame : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }

    void Boot(const std::filesystem::path& data = {}) {
        lua.reset();
        game.reset();
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base"}, std::vector<std::string>{},
                                         1.0 / 30, data);
        Time::SetClock([this] { return clock; });
        if (!GameVars::tickUtils) {
            common = SceneObject::Create("TestTimers");
            GameVars::tickUtils = &common->AddComponent<TickUtils>();
        }
        lua = std::make_unique<LuaMainState>();
        lua->BindTypes();
        RunLuaChecked(*lua, kLuaChecks);
        desk = Make<ModuleDesk>();
        // The desk stands in for the start-up's module work, which would look the test's
        // modules up in the package's module table.
        AppFacade::instance()->RemoveMediator(ModuleWorkMediator::name);
        AppFacade::instance()->RegisterMediator(desk);
        Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
    }

    void TearDown() override {
        Log::SetSink(nullptr);
        Time::SetClock(nullptr);
        lua.reset();
        game.reset();
    }

    /// Frames of 1/30 s of game and real time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock += 1.0 / 30;
            game->Frames(1);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30 + 0.5)); }
    void Run(const std::string& code) { RunLuaChecked(*lua, code); }
    std::string Text(const std::string& expression) {
        lua->DoStringOrThrow("__text = tostring(" + expression + ")", "test");
        return lua->GetTable("_G").Get<std::string>("__text");
    }

    /// A child object under `parent`, optionally with a component.
    static SceneObject& Child(SceneObject& parent, const std::string& name) {
        Ref<SceneObject> child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return *child;
    }

    double clock = 100;
    std::unique_ptr<Harness> game;
    std::unique_ptr<LuaMainState> lua;
    Ref<ModuleDesk> desk;
    Ref<SceneObject> common;
    LogLines logs;
};

}  // namespace mavo::testing
