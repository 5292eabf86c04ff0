/*
 * Boots a host on content written and packed for the test, points process-wide hooks such as the
 * clock, the log sink and the script notifications at the fixture, and takes them back afterwards.
 * Setting up goes from files to harness, configuration tables, Lua state, mediator and stage,
 * because later parts use earlier ones. Tests then move time through Frames, which advances the
 * fixture's clock and the harness together, and read the outcome from the collected log lines, the
 * Lua notes and the recorded requests.
 */
#include "anim_stage.h"

#include <regex>

#include "core/module_params.h"
#include "core/module_work_mediator.h"
#include "harness.h"
#include "platform/mvc/notification.h"
#include "platform/toolkit/ui_root.h"

namespace mavo::testing {

// A body of another type is ignored, and an action other than act_Open counts as a close. The
// request is stored before onRequest runs, so a reaction that reads `requests` finds it there.
void ModuleRequests::HandleNotification(const mvc::Notification& notification) {
    auto* params = notification.Body().As<ModuleParams>();
    if (!params) return;
    std::string request =
        params->moduleName + (params->action == ModuleParams::act_Open ? " open" : " close");
    requests.push_back(request);
    if (onRequest) onRequest(request);
}

void AnimStage::SetUp() {
    root_ = mavo::testing::ScratchFolder("anim");
    fs::remove_all(root_);
    fs::path content = root_ / "content";
    Write(content / "Conf" / "AnimationPlot.textproto",
          "# proto-message: com.zark.proto.StoryProto\n" + Plots());
    Write(content / "Conf" / "herotemplate.textproto",
          "# proto-message: ConfigData.DB_herotemplate\n"
          "dataList { id: 100 name: \"Guard\" headY: 2.2 modelId: \"guard\" aniId: \"\" avatarScales: 1 }\n");
    // A one-shot effect of one second.
    Write(content / "Effect" / "fx_anim.mavo3d" / "fx_anim.prefab",
          R"({"name": "fx_anim", "components": [{"type": "UEffectConfig", "fields": {"lifeTime": 1}}]})");
    // Without an overwrite option this copy throws on a file that is already there, so
    // tests/story/content must not repeat a path written above.
    fs::copy(SourceRoot() / "tests/story/content", content, fs::copy_options::recursive);
    WriteContent(content);
    std::string tool = (SourceRoot() / "tools" / "sample_models.py").string();
    ASSERT_EQ(std::system(("python3 " + tool + " " + (root_ / "models").string()).c_str()), 0);

    std::vector<std::string> sources{"sample/base", (root_ / "models").string(), content.string()};
    for (const std::string& more : MoreSources()) sources.push_back(more);
    game = std::make_unique<Harness>(sources);
    // Time stands still from here unless `clock` moves. The lambda holds the fixture's pointer, so
    // TearDown has to take it back.
    Time::SetClock([this] { return clock; });
    if (!GameVars::tickUtils) {
        timers = SceneObject::Create("TestTimers");
        GameVars::tickUtils = &timers->AddComponent<TickUtils>();
    }
    GameLoader& made = LoaderTools::CreateLoader<GameLoader>();
    GameVars::loader = Handle<GameLoader>(&made);
    made.BaseUrl = game->Package().string() + "/";
    loader = &made;
    std::optional<std::string> archive = files::ReadText(game->Package() / "Conf" / "data.txt");
    ASSERT_TRUE(archive.has_value());
    ConfigManager::datas = UpdateTools::UnPackConf(
        std::span(reinterpret_cast<const uint8_t*>(archive->data()), archive->size()));
    ConfigManager::CreateConfigDicCache("herotemplate", "id", "ConfigData.DB_herotemplate");

    lua = std::make_unique<LuaMainState>();
    lua->OpenLibraries();
    lua->BindTypes();
    Lua(kLuaChecks);
    Lua(R"(
        notes = {}
        LuaFacade.fnNotification = function(name, body)
            notes[#notes + 1] = name .. (body ~= nil and (" " .. tostring(body)) or "")
        end)");
    // The test stands in for the module framework: it hears the screens the nodes open.
    AppFacade::instance()->RemoveMediator(ModuleWorkMediator::name);
    modules = Make<ModuleRequests>();
    AppFacade::instance()->RegisterMediator(modules);
    Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
    // The boot behaviour keeps only errors outside debug runs; the player's trace is information.
    Log::SetFilter(LogLevel::Info);
    LogEnableVars::enableAnimationModule = true;

    // The UI root holds the click overlay and the layer containers (made by the start-up
    // when it has run).
    if (!GameVars::uiRoot) {
        uiRootObject = SceneObject::Create("UIRoot");
        GameVars::uiRoot = Handle<UIRoot>(&uiRootObject->AddComponent<UIRoot>());
    }
    if (!MainView::ins) GameVars::uiRoot->sceneObject().AddComponent<MainView>();

    // `stage` stays null on this path and AniCamera dereferences it, so such a test sets it once
    // its script has made the stage.
    if (!MakesStage()) return;
    stageObject = SceneObject::Create(AnimationModule::kModuleName);
    stage = &stageObject->AddComponent<AnimationModule>();
    stage->SetModuleName(AnimationModule::kModuleName);
    stage->TriggerModuleAwake();
}

// Google Test calls this after a failed SetUp too, hence the null checks on `game` and `loader`.
void AnimStage::TearDown() {
    if (game) {
        // The free function gets only the harness, so `clock` does not move while pending loads
        // finish.
        mavo::testing::FramesUntil(
            *game, [&] { return !loader || (loader->curConnect == 0 && loader->queue_LoadDataItem.empty()); });
    }
    if (HasFailure())
        for (const auto& [level, line] : logs) std::fprintf(stderr, "log: %s\n", line.c_str());
    Log::SetSink(nullptr);
    LogEnableVars::enableAnimationModule = false;
    AnimationModuleLogic::Reset();
    AniOperateObjectNode::pool().clear();
    EffectManager::Reset();
    // Lets go of the script function before the Lua state that owns it is destroyed.
    LuaFacade::fnNotification = nullptr;
    Time::SetClock(nullptr);
    lua.reset();
    game.reset();
    fs::remove_all(root_);
}

bool AnimStage::LuaTrue(const std::string& expression) { return testing::LuaTrue(*lua, expression); }

std::string AnimStage::LuaText(const std::string& expression) { return testing::LuaText(*lua, expression); }

// `body` is pasted in as Lua source, not as a string: "{ 5 }" arrives as a table holding 5.
void AnimStage::SendFromLua(const std::string& name, const std::string& body) {
    Lua("AppFacade.instance:SendNotification('" + name + "', " + body + ")");
}

void AnimStage::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock += 1.0 / 30;
        game->Frames(1);
    }
}

// `done` is asked before the first frame, so a condition that already holds costs none. Frames
// spent waiting move `clock` as well, so timers run on meanwhile.
bool AnimStage::FramesUntil(const std::function<bool()>& done) {
    for (int frame = 0; !done(); ++frame) {
        if (frame >= kLoadFrames) return false;
        Frames(1);
    }
    return true;
}

// Takes the first match of a line, whatever its level. A node that runs again is listed again, so
// loops show in the result.
std::vector<int> AnimStage::Executed() const {
    static const std::regex executed("Animation 执行节点 id : (-?[0-9]+)");
    std::vector<int> ids;
    for (const auto& [level, line] : logs) {
        std::smatch match;
        if (std::regex_search(line, match, executed)) ids.push_back(std::stoi(match[1]));
    }
    return ids;
}

}  // namespace mavo::testing
