/*
 * Tests derive from the fixture here, drive the host with Lua snippets, advance it frame by frame
 * and then read what happened. Two records serve for that: the lines a mediator writes for the
 * notices it listens to, and the Lua table Log, which the script's modules and notification hook
 * fill. Module loads run from the module manager through the ModuleManagerLinks callbacks into the
 * game loader, which reads a package built afresh for each test. Nearly everything involved is a
 * global or singleton, so set-up and tear-down must both run in full, and in order.
 */
#pragma once
// A running host in miniature for the scene folder: the facade, a UI root with its layer
// containers, the module framework over the real resource loader, the frame timers, a
// package packed by the packer with maps, their dependency bundles and module views, and a
// Lua state whose script holds the map table, the module classes and a log of notices.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_reset.h"
#include "assets/assets_manager.h"
#include "assets/base_loader.h"
#include "assets/game_loader.h"
#include "assets/pre_load_bundle.h"
#include "assets/types.h"
#include "character/avatar_types.h"
#include "config/config_manager.h"
#include "config/config_row_utils.h"
#include "config/records/config_schemas.h"
#include "config/types.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/main_view.h"
#include "core/module_manager.h"
#include "core/module_work_mediator.h"
#include "core/tick_utils.h"
#include "core/types.h"
#include "core/types_modules.h"
#include "harness.h"
#include "lua_host/lua_facade.h"
#include "lua_host/lua_main_state.h"
#include "lua_host/lua_port.h"
#include "lua_host/types.h"
#include "platform/content/content_types.h"
#include "platform/content/prefab.h"
#include "platform/content/scene_source.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_types.h"
#include "platform/runtime/tasks.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/graphics/graphics_assets.h"
#include "platform/graphics/graphics_types.h"
#include "platform/physics/register_types.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/text.h"
#include "platform/script/types.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_toolkit.h"
#include "render/types.h"
#include "scene/base_scene_logic.h"
#include "scene/game_scene.h"
#include "scene/main_city_module.h"
#include "scene/main_city_module_group.h"
#include "scene/scene_links.h"
#include "scene/scene_setup.h"
#include "scene/types.h"
#include "ui/types.h"
#include "packer.h"
#include "scratch.h"

namespace mavo::testing {

namespace fs = std::filesystem;

/// Writes the notices it hears, "NAME body", in order.
class NoticeLog : public mvc::SimpleMediator {
public:
    explicit NoticeLog(std::vector<std::string> names)
        : SimpleMediator("TestNoticeLog"), names_(std::move(names)) {}
    std::vector<std::string> ListNotificationInterests() const override { return names_; }
    // A map body is written out as its pairs, so a=1 and b=2 give "NAME {a: 1, b: 2}", and any
    // other body by its ToString. An empty body leaves the bare name without a trailing blank,
    // which matters because Count compares whole lines.
    void HandleNotification(const mvc::Notification& n) override {
        std::string body = n.Body().ToString();
        if (auto* map = n.Body().As<ValueMap>()) {
            body = "{";
            for (int i = 0; i < map->Count(); ++i)
                body += (i ? ", " : "") + map->KeyAt(i).ToString() + ": " + map->ValueAt(i).ToString();
            body += "}";
        }
        lines.push_back(std::string(n.Name()) + (body.empty() ? "" : " " + body));
    }
    std::vector<std::string> lines;

private:
    std::vector<std::string> names_;
};

// BuildUi turns each row into a module record, and PackContent packs a view for it under the same
// name.
struct ModuleRow {
    std::string name;
    std::string className;  // empty for a script module
    std::string container;
};

class SceneWorld : public ::testing::Test {
protected:
    // The order matters. PackContent sets root and package, which the paths and the loader then
    // use; the types are bound before kScript runs, since the script touches LuaFacade as it
    // loads; and the UI root is there before MainView::Create.
    void SetUp() override {
        mavo::testing::ResetEngine();
        UIToolkit::Reset();
        // A fixed step as the host runs it: local loads finish by the next frame.
        Time::SetFixedFrameStep(1.0 / 30);
        tasks::SetLockstep(true);
        Screen::SetSize(720, 1280);
        GameVars::Reset();
        GameVars::isSplitAsset = false;
        // The static initialiser runs once per process, so the registrations happen for the first
        // test and are skipped by the later ones.
        static bool registered = [] {
            Types types;
            RegisterScriptTypes(types);
            RegisterEngineTypes(types);
            RegisterContentTypes(types);
            RegisterGraphicsTypes(types);
            RegisterPhysicsTypes(types);
            RegisterToolkitTypes(types);
            RegisterCoreTypes(types);
            RegisterModuleTypes(types);
            RegisterUiTypes(types);
            RegisterAssetsTypes(types);
            RegisterLuaHostTypes(types);
            RegisterConfigTypes(types);
            RegisterRenderTypes(types);
            RegisterSceneTypes(types);
            // Maps show their scenery through a model view.
            RegisterAvatarTypes(types);
            RegisterGraphicsAssetReaders();
            return true;
        }();
        (void)registered;
        // The sink captures this fixture, so it must be taken out again before the fixture dies;
        // TearDown does that. Messages below Error are dropped.
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Error) errors.push_back(text);
        });
        mvc::Facade::Install(Make<AppFacade>());
        SceneLinks::Reset();
        PackContent();
        Application::SetPaths(package.string(), (root / "data").string());
        SceneSource::Install();
        MakeLoader();
        state = std::make_unique<LuaMainState>();
        state->BindTypes();
        ASSERT_TRUE(state->DoString(kScript, "scene-world")) << LastError();
        BuildUi();
        InstallSceneLinks();
        GameScene::instance().SetConfig(Scenes());
        MainView::Create();
        ModuleWorkMediator::Init();
        ModuleManager::instance().Init();
        group = Make<MainCityModuleGroup>();
        group->Init();
        // Registered last, so notices sent earlier in SetUp are not in its lines. A test that
        // counts a further notice has to add its name here, or Count stays at 0 for it.
        notices = Make<NoticeLog>(std::vector<std::string>{
            "GAMESCENE_STARTLOAD", "GAMESCENE_LOADING", "GAMESCENE_LOADCOMPLETE", "GAMESCENE_LOADERROR",
            "GAMESCENE_BEGIN_EFFECT_OUTSCENE", "GAMESCENE_END_EFFECT_OUTSCENE",
            "GAMESCENE_BEGIN_EFFECT_ENTERSCENE", "GAMESCENE_END_EFFECT_ENTERSCENE", "SCENE_CHANGE",
            "SHOW_LOADING_UI_FOR_LOAD_SCENE", "MAIN_CITY_LOADMAP", "SCENE_ENTERMAP_START",
            "LOADING_UPDATE_SCENE_PROGRESS", "HIDE_LOADING_UI", "SCENE_ENTERMAP_END", "CHARACTER_CLICKED",
            "UISCENEBOX_CLICKED", "SCENE_ACTIVE_MAP_END"});
        AppFacade::instance()->RegisterMediator(notices);
    }

    // The notification hook holds a function of the Lua state, so it is cleared while that state
    // still exists. The log sink goes after the engine resets, so errors they log still land in
    // errors. A failure to delete the scratch folder is ignored.
    void TearDown() override {
        ModuleManager::ResetInstance();
        GameScene::ResetInstance();
        SceneLinks::Reset();
        LuaFacade::fnNotification = nullptr;
        state.reset();
        RoutineRunner::Instance().Reset();
        SceneManager::Reset();
        FrameLoop::Instance().Reset();
        tasks::SetLockstep(false);
        Log::SetSink(nullptr);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    /// The module-set scenes of the tests.
    static std::vector<GameSceneInfo> Scenes() {
        // After the module list come the seconds for entering, the seconds for leaving and the
        // layer. Scene 999 thus enters in 0.5 s, leaves in 0.2 s and sits at layer 0. Scenes 10,
        // 999 and 11 share that layer and replace one another, while 20 and 30 stack above them.
        return {
            {10, "Hud", {"MainCityModule", "Hud"}, 0, 0, 0},
            {999, "Login", {"Login"}, 0.5f, 0.2f, 0},
            {11, "Hud", {"Hud", "Mail"}, 0, 0, 0},
            {20, "Bag", {"Bag"}, 0.1f, 0.1f, 1},
            {30, "Shop", {"Shop"}, 0, 0, 2},
            {40, "Ghost", {"Ghost"}, 0, 0, 1},
        };
    }
    // The container decides which layer view a module hangs in: Bag and Shop use UIBaseView2,
    // apart from Hud, Login and Mail in UIBaseView, which is what lets the tests see one container
    // hidden and the other shown.
    static std::vector<ModuleRow> Modules() {
        return {{"MainCityModule", "MainCityModule", "SceneView"},
                {"Hud", "", "UIBaseView"},
                {"Login", "", "UIBaseView"},
                {"Mail", "", "UIBaseView"},
                {"Bag", "", "UIBaseView2"},
                {"Shop", "", "UIBaseView2"},
                {"MapMulLoaderModel", "MapMulLoaderModel", "SceneView"},
                {"Ghost", "", "UIBaseView2"}};
    }
    // Must agree with the folders PackContent writes: "Bag" gives "UI/ModuleUI/Bag.mavo3d", and
    // the packed folder of that name holds Bag.prefab.
    static std::string ViewUrl(const std::string& module) { return "UI/ModuleUI/" + module + ".mavo3d"; }

    /// A map scene: its root "SceneRoot" holding whatever `inside` adds.
    static std::string MapScene(const std::string& inside = "") {
        // The text is spliced in right after Ground's name, inside that object's braces. It
        // therefore has to start with a comma to add a property, or with a closing brace to begin
        // a sibling, as in }, {"name": "Tree".
        return R"({"roots": [{"name": "SceneRoot", "children": [{"name": "Ground")" + inside + R"(}]}]})";
    }

    // Virtual so that a derived fixture can pack other maps. It runs from SetUp, when the object
    // is fully built, so the override is the one called.
    virtual void WriteMaps(const fs::path& src) {
        // One call writes the map's scene, its data file and a small folder for each dependency.
        // For "town" the data lists town_ground.mavo3d and town_trees.mavo3d, and both are created
        // beside it, so each listed dependency can be packed. The names match the map_res values
        // in kScript.
        auto map = [&](const std::string& name, const std::vector<std::string>& depends) {
            std::string data = "# proto-message: ConfigData.DB_MapConfig\nmapName: \"" + name + "\"\n";
            for (const std::string& depend : depends) {
                data += "depend_list: \"" + depend + "\"\n";
                Write(src / "Map" / depend / "ground.txt", "ground of " + name);
            }
            Write(src / "Map" / "data" / (name + ".textproto"), data);
            Write(src / "Map" / (name + ".mavo3d") / (name + ".scene"), MapScene());
        };
        map("town", {"town_ground.mavo3d", "town_trees.mavo3d"});
        map("field_ex", {"field_ground.mavo3d"});
        map("Map_Wild_01", {});
        map("castle", {"castle_ground.mavo3d"});
        // Data that does not decode, and a map without data.
        Write(src / "Map" / "data" / "broken.txt", std::string("\xff\xff\xff\x07", 4));
        // "broken" has data but no scene here, and "lost" a scene but no data; ids 4 and 5 of the
        // script's Maps lead to them.
        Write(src / "Map" / "lost.mavo3d" / "lost.scene", MapScene());
    }

    void PackContent() {
        // The folder is named after the running test.
        root = ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::path src = root / "src";
        // Ghost is left out on purpose: its row still promises a view, so the module is found in
        // the table and its load then fails.
        for (const ModuleRow& row : Modules())
            if (row.name != "Ghost")  // a module whose view was never packed
                Write(src / "UI" / "ModuleUI" / (row.name + ".mavo3d") / (row.name + ".prefab"),
                      R"({"name": ")" + row.name + R"("})");
        Write(src / "Common" / "Preload.mavo3d" / "common.txt", "common");
        WriteMaps(src);
        package = root / "package";
        std::string output;
        // The packer's own output is captured so that a failed run explains itself in the test
        // report.
        ASSERT_EQ(RunPacker("package " + src.string() + " -o " + package.string(), &output), 0) << output;
    }

    // ASSERT_TRUE needs a function returning void. A failure ends this call alone, and the caller
    // goes on to its next file.
    static void Write(const fs::path& path, std::string_view text) {
        ASSERT_TRUE(files::Replace(path, text)) << path;
    }

    // Joins the module manager to the real loader. The callbacks reach it through GameVars::loader
    // at the time of each call, so that handle has to be set before any of them runs.
    void MakeLoader() {
        GameLoader& made = LoaderTools::CreateLoader<GameLoader>();
        GameVars::loader = Handle<GameLoader>(&made);
        made.BaseUrl = package.string() + "/";
        AssetBundleLoader::AddKeepBundle("Map");
        SceneObject& common = GameVars::getCommonObj();
        GameVars::tickUtils = Handle<TickUtils>(&common.AddComponent<TickUtils>());
        ModuleManagerLinks::isLoadedData = [](std::string_view item) {
            return GameVars::loader->IsLoadedData(std::string(item));
        };
        ModuleManagerLinks::isInCache = [](std::string_view key) {
            return GameVars::loader->data->ContainsVerbatim(std::string(key));
        };
        // The three functions are copied into the lambdas because callbacks is a local of this
        // call, and a load can end in a later frame. Each is tested before use, since calling an
        // empty std::function throws.
        ModuleManagerLinks::load = [](const std::vector<std::string>& items, ModuleLoadCallbacks callbacks) {
            auto done = callbacks.complete;
            auto failed = callbacks.error;
            auto progress = callbacks.progress;
            GameVars::loader->Load(items, LoadDataItem::CompleteFn([done] {
                                       if (done) done();
                                   }),
                                   LoadDataItem::LoadingFn([progress](float p) {
                                       if (progress) progress(p);
                                   }),
                                   {}, LoadDataItem::ErrorFn([failed](Ref<List<std::string>> names) {
                                       // A missing list of names is passed on as an empty vector,
                                       // so the receiver has no null case to handle.
                                       if (failed) failed(names ? names->items : std::vector<std::string>{});
                                   }),
                                   0, 0, true);
        };
        ModuleManagerLinks::loadPrefab = [](const std::string& url,
                                            const std::string& name) -> Ref<SceneObject> {
            // A prefab that cannot be loaded gives a null object instead of an instance.
            Ref<Prefab> prefab = AssetsManager::LoadPrefab(url, name);
            return prefab ? prefab->Instantiate() : nullptr;
        };
        ModuleManagerLinks::clearAsset = [](const std::string& item) {
            GameVars::loader->DisposeData(item, true);
        };
    }

    // Builds the module table as config records, in the form the module manager reads, and then
    // the UI root.
    void BuildUi() {
        RecordSchemas& schemas = ConfigSchemas();
        auto table = Make<Record>(*schemas.Find("ConfigData.DBModuleInfo"));
        const RecordType& rowType = *schemas.Find("ConfigData.ModuleInfo");
        for (const ModuleRow& r : Modules()) {
            auto row = Make<Record>(rowType);
            std::string url = ViewUrl(r.name);
            row->SetText("moduleName", r.name);
            row->SetText("className", r.className);
            row->SetText("viewName", r.name);
            row->SetText("luaName", r.name);
            row->SetText("viewUrl", url);
            row->SetText("container", r.container);
            // An empty className marks a script module: Hud and Bag get true, MainCityModule gets
            // false.
            row->SetBool("isLuaCode", r.className.empty());
            row->GetList("urlsList").AddValue(Value(url));
            // The cache key is the lower-case form of the address, "ui/moduleui/bag.mavo3d" for
            // Bag, while urlsList keeps the spelling of the packed folder.
            row->GetList("cacheUrls").AddValue(Value(text::ToLower(url)));
            table->GetList("list").AddValue(Value(row));
        }
        // Capturing the table by value keeps it alive after this function returns. Any name other
        // than "module" gets null.
        ModuleManagerLinks::readDBData = [table](std::string_view name) {
            return name == "module" ? table : nullptr;
        };
        uiRootObject = SceneObject::Create("UI Root");
        uiRootObject->SetLayer(5);
        GameVars::uiRoot = Handle<UIRoot>(&uiRootObject->AddComponent<UIRoot>());
    }

    // The step equals the fixed frame step set in SetUp, so a number of frames converts directly
    // to seconds: 30 frames are one second.
    static void Frame() { FrameLoop::Instance().RunFrame(1.0 / 30); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Runs frames until `done` holds or the test's patience runs out; true when it held.
    static bool PumpUntil(const std::function<bool()>& done) {
        // The condition is tested before the first frame, so one that already holds costs no
        // frame. At most kLoadFrames frames run, and it is tested once more after the last of
        // them.
        for (int frame = 0; !done(); ++frame) {
            if (frame >= kLoadFrames) return false;
            Frame();
        }
        return true;
    }
    static void Send(const char* name, const Value& body = {}) {
        // The qualified name calls the base class's version even if AppFacade has one of its own.
        AppFacade::instance()->mvc::Facade::SendNotification(name, body);  // as the scripts send
    }
    /// Changes map the way the scripts do and waits until the host has entered it.
    ::testing::AssertionResult ChangeMap(int id) {
        // Earlier arrivals are counted first, so that entering the same map again waits for a new
        // notice: a second ChangeMap(1) starts from 1 and ends at 2.
        size_t before = Count("SCENE_ENTERMAP_END " + std::to_string(id));
        Lua("ChangeMap(" + std::to_string(id) + ")");
        if (PumpUntil([&] { return Count("SCENE_ENTERMAP_END " + std::to_string(id)) > before; }))
            return ::testing::AssertionSuccess();
        // The failure carries every notice and error so far, which shows how far the change got.
        auto failure = ::testing::AssertionFailure() << "map " << id << " was not entered; heard:";
        for (const std::string& line : notices->lines) failure << "\n  " << line;
        for (const std::string& error : errors) failure << "\n  error: " << error;
        return failure;
    }
    size_t Count(const std::string& line) const {
        // Lines must match in full, name and body, so "SCENE_ENTERMAP_END 1" does not count an
        // arrival at map 10.
        return static_cast<size_t>(std::count(notices->lines.begin(), notices->lines.end(), line));
    }
    void Lua(const std::string& code) { ASSERT_TRUE(state->DoString(code, "test")) << LastError(); }
    // Fetches Log by name on each call, so it also reads a table that a test has just put in its
    // place. Lua arrays start at 1, hence the loop bounds.
    std::vector<std::string> ScriptLog() {
        std::vector<std::string> lines;
        LuaTableRef log = state->GetTable("Log");
        for (int i = 1; i <= log.Length(); ++i) lines.push_back(log.GetAt<std::string>(i));
        return lines;
    }
    // Errors are gathered over the whole test, so after a failure that logged nothing this can be
    // the text of an earlier one.
    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }
    static SceneObject* Container(const char* name) { return MainView::ins->GetViewContainer(name); }
    static MainCityModule* Host() { return MainCityModule::instance.Get(); }

    // Stands in for the game's scripts. Maps answers the host's map lookups; ids 1 and 2 share one
    // map_res, and 6 and 8 share another under different scenes. LuaModule gives each script
    // module the same methods, and those for showing, closing, entering and leaving write lines
    // such as "Bag enter 20". The names and line formats are matched literally by the tests.
    static constexpr const char* kScript = R"lua(
        Log = {}
        local function log(text) Log[#Log + 1] = text end
        Maps = {
            [1] = {map_res = "town", scene_id = 10, name = "Town"},
            [2] = {map_res = "town", scene_id = 10, name = "Town again"},
            [3] = {map_res = "field_ex", scene_id = 10},
            [4] = {map_res = "broken", scene_id = 10},
            [5] = {map_res = "lost", scene_id = 10},
            [6] = {map_res = "castle", scene_id = 10},
            [7] = {map_res = "Map_Wild_01", scene_id = 10},
            [8] = {map_res = "castle", scene_id = 11},
        }
        function LuaPort_Get_DBSingleCfg(db, id) if db == "map" then return Maps[id] end end
        function LuaPort_CheckModuleType(name) return 2 end
        PreLoad = {}
        function LuaPort_GetPreLoadResPathList(sceneId) return PreLoad[sceneId] end

        LuaModule = {}
        LuaModule.__index = LuaModule
        function LuaModule:TriggerModuleAwake() end
        function LuaModule:TriggerShow() end
        function LuaModule:TriggerClose() end
        function LuaModule:TriggerDispose() end
        function LuaModule:Show(data) log(self.__cname .. " show " .. tostring(data)) end
        function LuaModule:Close() log(self.__cname .. " close") end
        function LuaModule:EnterScene(id, time) log(self.__cname .. " enter " .. id) end
        function LuaModule:OutScene(id, time) log(self.__cname .. " out " .. id) end
        function AddLuaComponent(object, className)
            local instance = setmetatable({__cname = className}, LuaModule)
            LuaBehaviourProxy.AddLuaBehavior(object, instance)
            return instance
        end
        LuaFacade.fnNotification = function(name, body) log("notice " .. name .. " " .. tostring(body)) end
        function ChangeMap(id) AppFacade.instance:SendNotification("CHANHE_MAP_TO_MAP_ID", id) end
    )lua";

    fs::path root;
    fs::path package;
    // Reset by hand in TearDown, ahead of the scene and frame loop resets, instead of being left
    // to the destructor.
    std::unique_ptr<LuaMainState> state;
    // A Ref held for the length of the test, next to the Handle to its UIRoot component in
    // GameVars.
    Ref<SceneObject> uiRootObject;
    Ref<MainCityModuleGroup> group;
    Ref<NoticeLog> notices;
    // Filled by the log sink and read by LastError and ChangeMap.
    std::vector<std::string> errors;
};

}  // namespace mavo::testing
