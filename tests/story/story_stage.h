#pragma once
// A host booted to the scripts' start with the story's surroundings: a real-time clock
// stepped with the frames, the three cameras, the UI root with its layer containers, the story
// scene module on its own object, and a module desk that answers "HANDLE_MODULE" for the
// host screens and records every request. Plots are written as text and installed as the
// blob "StoryPlot"; what the scripts would hear is recorded too.

#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/game_loader.h"
#include "config/config_manager.h"
#include "config/records/config_schemas.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "core/main_view.h"
#include "core/module_params.h"
#include "core/module_work_mediator.h"
#include "core/tick_utils.h"
#include "harness.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/mvc/mediator.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_root.h"
#include "story/story_city_module.h"
#include "story/story_module_logic.h"

namespace mavo::testing {

/// Encodes a record of the configuration schemas from its text form.
inline std::string EncodeText(const std::string& type, const std::string& text) {
    const auto& pool = ConfigSchemas().Pool();
    const google::protobuf::Descriptor* descriptor = pool.FindMessageTypeByName(type);
    EXPECT_NE(descriptor, nullptr) << type;
    google::protobuf::DynamicMessageFactory factory(&pool);
    std::unique_ptr<google::protobuf::Message> message(factory.GetPrototype(descriptor)->New());
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);
    EXPECT_TRUE(parser.ParseFromString(text, message.get())) << text;
    return message->SerializePartialAsString();
}

/// Answers "HANDLE_MODULE" as the module manager would for host modules the test made;
/// every request is recorded as "<name> open" or "<name> close" with its data.
class ScreenDesk : public mvc::SimpleMediator {
public:
    ScreenDesk() : mvc::SimpleMediator("StoryTestDesk") {}
    std::vector<std::string> ListNotificationInterests() const override { return {"HANDLE_MODULE"}; }
    void HandleNotification(const mvc::Notification& notification) override {
        auto* params = notification.Body().As<ModuleParams>();
        if (!params) return;
        const bool open = params->action == ModuleParams::act_Open;
        requests.push_back(params->moduleName + (open ? " open" : " close"));
        data.push_back(params->data);
        auto found = modules.find(params->moduleName);
        if (found == modules.end() || !found->second) return;
        Module& module = *found->second;
        if (!open) {
            // A closed screen is removed, as a module that is not cached.
            if (!shown[params->moduleName]) return;
            shown[params->moduleName] = false;
            module.TriggerClose();
            return;
        }
        if (!awake[params->moduleName]) {
            awake[params->moduleName] = true;
            module.SetModuleName(params->moduleName);
            module.TriggerModuleAwake();
        } else if (!shown[params->moduleName]) {
            module.RegisterMediator();
        }
        shown[params->moduleName] = true;
        module.TriggerShow(params->data);
    }
    int Count(const std::string& request) const {
        int n = 0;
        for (const std::string& r : requests) n += r == request ? 1 : 0;
        return n;
    }
    std::map<std::string, Handle<Module>> modules;
    std::map<std::string, bool> awake, shown;
    std::vector<std::string> requests;
    std::vector<Value> data;
};

class StoryStage : public ::testing::Test {
protected:
    /// Source folders packed after the base and the story's test content.
    virtual std::vector<std::string> ExtraSources() { return {}; }

    void SetUp() override {
        std::vector<std::string> sources{"sample/base", GeneratedMedia(), "tests/story/content"};
        for (std::string& extra : ExtraSources()) sources.push_back(std::move(extra));
        game = std::make_unique<Harness>(sources);
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        Time::SetClock([this] { return clock; });
        Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
        if (!GameVars::loader) {
            GameLoader& loader = LoaderTools::CreateLoader<GameLoader>();
            loader.BaseUrl = game->Package().string() + "/";
            GameVars::loader = Handle<GameLoader>(&loader);
        }
        MakeCameras();
        MakeUi();
        HostHooks::sendToScripts = [this](std::string_view name, const Value& body) {
            toScripts.push_back(std::string(name) + (body.IsNull() ? "" : " " + body.ToString()));
        };
        HostHooks::showPopTip = [this](const std::string& text) { popTips.push_back(text); };
        // The desk stands in for the start-up's module work, which would look the test's
        // screens up in the package's module table.
        AppFacade::instance()->RemoveMediator(ModuleWorkMediator::name);
        desk = Make<ScreenDesk>();
        AppFacade::instance()->RegisterMediator(desk);
    }

    void TearDown() override {
        HostHooks::sendToScripts = nullptr;
        HostHooks::showPopTip = nullptr;
        Log::SetSink(nullptr);
        Time::SetClock(nullptr);
        game.reset();
    }

    /// Installs plots (the text of a `StoryProto`) as the blob "StoryPlot", then opens the
    /// story module and enters its scene, which reads them.
    void Plots(const std::string& text) {
        ConfigManager::datas["StoryPlot"] = ToBytes(EncodeText("com.zark.proto.StoryProto", text));
        OpenStoryModule();
        toScripts.clear();
    }
    void OpenStoryModule() {
        Ref<SceneObject> object = SceneObject::Create("StoryCityModule");
        module = &object->AddComponent<StoryCityModule>();
        module->SetModuleName("StoryCityModule");
        module->TriggerModuleAwake();
        module->TriggerShow(Value());
        module->TriggerEnterScene(10, 0);
    }
    /// Hero templates by text rows of `herotemplate`.
    static void HeroTemplates(const std::string& rows) {
        Ref<Record> table = Record::Decode(ConfigSchemas().Get("ConfigData.DB_herotemplate"),
                                           EncodeText("ConfigData.DB_herotemplate", rows));
        ConfigManager::dbCache["ConfigData.herotemplate"] =
            ConfigManager::CreateDataDicById<int>(table->GetList("dataList"), "id");
    }

    void Send(const std::string& name, const Value& body = {}) {
        AppFacade::instance()->mvc::Facade::SendNotification(name, body);
    }
    void Start(int id) { Send("STORY_START_STIRY_PLOT_GM", Value(id)); }

    /// Frames of 1/30 s of game and real time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock += 1.0 / 30;
            game->Frames(1);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30 + 0.5)); }

    int Heard(const std::string& line) const {
        int n = 0;
        for (const std::string& l : toScripts) n += l == line ? 1 : 0;
        return n;
    }
    bool Logged(const std::string& part) const {
        for (const auto& [level, text] : logs)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    Transform& MainCamera() const { return GameVars::mainCamera->transform(); }
    SceneObject& Container(const char* name) const { return *MainView::ins->GetViewContainer(name); }

    double clock = 100;
    std::unique_ptr<Harness> game;
    Ref<ScreenDesk> desk;
    Handle<StoryCityModule> module;
    Ref<SceneObject> cameraRig, uiRootObject;
    std::vector<std::string> toScripts;
    std::vector<std::string> popTips;
    std::vector<std::pair<LogLevel, std::string>> logs;

private:
    static Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

    void MakeCameras() {
        cameraRig = SceneObject::Create("CameraRig");
        auto camera = [this](const char* name) {
            Ref<SceneObject> object = SceneObject::Create(name);
            object->transform().SetParent(&cameraRig->transform(), false);
            return Handle<Camera>(&object->AddComponent<Camera>());
        };
        GameVars::mainCamera = camera("MainCamera");
        GameVars::fightCamera = camera("FightCamera");
        GameVars::uiCamera = camera("UICamera");
    }
    void MakeUi() {
        if (!GameVars::uiRoot) {
            uiRootObject = SceneObject::Create("UIRoot");
            GameVars::uiRoot = &uiRootObject->AddComponent<UIRoot>();
        }
        if (!MainView::ins) MainView::Create();
    }
};

}  // namespace mavo::testing
