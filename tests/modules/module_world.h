/*
 * Gives each test a reset engine with a UI root, a module table, and a loader whose transfers
 * finish only when the test says so. Prefabs are written to a scratch folder and packed by the
 * real packer, and the loader serves the results through the hooks the module manager calls. Host
 * code and Lua both ask for modules with the same notification; the bundles a module needs then
 * wait in a queue until they are pumped. The Lua module classes write each call they receive to
 * one log, which the test reads back as lines. A test therefore sends a request, pumps the loader,
 * runs frames and compares the log or the windows.
 */
#pragma once
// A running host in miniature: a UI root with its layer containers, the request mediator,
// a module table, a resource loader over bundles packed by the packer, and a Lua state
// whose script defines the module classes and "AddLuaComponent".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_reset.h"
#include "config/records/config_schemas.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "core/main_view.h"
#include "core/module_manager.h"
#include "core/module_params.h"
#include "core/module_work_mediator.h"
#include "core/types.h"
#include "core/types_modules.h"
#include "lua_host/lua_main_state.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/content_types.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_types.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/text.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_toolkit.h"
#include "ui/pop_up_center.h"
#include "ui/top_up_center.h"
#include "ui/types.h"
#include "packer.h"
#include "scratch.h"

namespace mavo::testing {

namespace fs = std::filesystem;

/// The resource loader as the module manager sees it, over the packer's output folder.
/// Requests wait until `Pump`, as transfers finish on later frames.
class BundleLoader {
public:
    // The packer's output folder, filled in by PackContent. Pump looks for files below it under
    // the item's name exactly as requested.
    fs::path folder;
    // Keys are lower case, because Pump lowers each item before storing it. std::less<> allows
    // lookups by string_view without building a string.
    std::map<std::string, Ref<AssetBundle>, std::less<>> cache;
    // Keeps the item list of each load call in order, even after Pump has served it, so a test can
    // check what was asked for and how often.
    std::vector<std::vector<std::string>> requests;

    // The hooks capture this, so they may be called only while this loader is alive. They differ
    // in how they treat letter case, and the module table relies on that.
    void Install() {
        ModuleManagerLinks::isLoadedData = [this](std::string_view item) {
            return cache.contains(text::ToLower(item));
        };
        // The key is looked up as it stands, unlike in isLoadedData. After Shop is loaded,
        // "ui/moduleui/shop.mavo3d" is found here but "UI/ModuleUI/Shop.mavo3d" is not.
        ModuleManagerLinks::isInCache = [this](std::string_view key) { return cache.contains(key); };
        // Nothing is loaded here and the cache is not consulted: even a request for bundles
        // already present completes only in Pump.
        ModuleManagerLinks::load = [this](const std::vector<std::string>& items,
                                          ModuleLoadCallbacks callbacks) {
            requests.push_back(items);
            pending_.push_back({items, std::move(callbacks)});
        };
        // Returns a new instance on each call, or null when the bundle is not cached or holds no
        // prefab of that name.
        ModuleManagerLinks::loadPrefab = [this](const std::string& url,
                                                const std::string& name) -> Ref<SceneObject> {
            auto it = cache.find(text::ToLower(url));
            if (it == cache.end()) return nullptr;
            Ref<Prefab> prefab = it->second->LoadAsset<Prefab>(name);
            return prefab ? prefab->Instantiate() : nullptr;
        };
        // The item is matched without lowering it, so one written in mixed case leaves the cache
        // as it was. The bundle is unloaded while the entry still refers to it, and erased after
        // that.
        ModuleManagerLinks::clearAsset = [this](const std::string& item) {
            if (auto it = cache.find(item); it != cache.end()) {
                it->second->Unload(true);
                cache.erase(it);
            }
        };
    }

    /// Finishes every waiting request (and those their completions make).
    void Pump() {
        // The condition is tested afresh each round, because a completion may queue further
        // requests that must be served in the same call.
        while (!pending_.empty()) {
            // The request is moved out and erased before its callbacks run. A callback can add to
            // pending_, which may reallocate the vector and would leave a reference to its front
            // dangling.
            Pending request = std::move(pending_.front());
            pending_.erase(pending_.begin());
            std::vector<std::string> failed;
            for (const std::string& item : request.items) {
                std::string key = text::ToLower(item);
                // A bundle already cached counts as loaded and is not read again, so it cannot
                // make the request fail.
                if (cache.contains(key)) continue;
                fs::path file = folder / item;
                if (fs::exists(file))
                    cache[key] = AssetBundle::LoadFromFile(file);
                else
                    failed.push_back(item);
            }
            // One missing file fails the whole request: error gets the missing names, and neither
            // progress nor complete is called. Bundles that did load stay cached, and the loop
            // goes on to the next request.
            if (!failed.empty()) {
                if (request.callbacks.error) request.callbacks.error(failed);
                continue;
            }
            // Progress is reported once, as finished, ahead of completion. Either callback may be
            // left unset.
            if (request.callbacks.progress) request.callbacks.progress(1);
            if (request.callbacks.complete) request.callbacks.complete();
        }
    }
    size_t Waiting() const { return pending_.size(); }

private:
    struct Pending {
        std::vector<std::string> items;
        ModuleLoadCallbacks callbacks;
    };
    std::vector<Pending> pending_;
};

/// One module table row.
struct Row {
    // Serves as the module name, the view name and the Lua class name alike, so it must also match
    // a prefab name and an entry of Kinds in kScript.
    std::string name;
    std::string bundle;  // the view's bundle; empty for a view-less module
    std::vector<std::string> urls;
    // Compared with the loader's keys as written, so an entry has to be lower case to be found.
    std::vector<std::string> cacheUrls;
    std::string container;
    bool lua = true;
    std::string className;
};

class ModuleWorld : public ::testing::Test {
protected:
    // The order matters. The log sink comes early so that later failures have a text to show, the
    // content is packed before its folder is handed on, and the script runs before BuildUi starts
    // the module manager, so the Lua functions exist by then.
    void SetUp() override {
        mavo::testing::ResetEngine();
        UIToolkit::Reset();
        Screen::SetSize(720, 1280);
        // A static initialiser runs once per process, so the types are registered for the first
        // test and shared by the following ones. It has to come before BindTypes below.
        static bool registered = [] {
            Types types;
            RegisterScriptTypes(types);
            RegisterEngineTypes(types);
            RegisterContentTypes(types);
            RegisterToolkitTypes(types);
            RegisterCoreTypes(types);
            RegisterModuleTypes(types);
            RegisterUiTypes(types);
            return true;
        }();
        (void)registered;
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Error) errors.push_back(text);
        });
        mvc::Facade::Install(Make<AppFacade>());
        // Sets loader.folder, which the next line passes on as the package folder.
        PackContent();
        Resources::SetPackageFolder(loader.folder);
        loader.Install();
        state = std::make_unique<LuaMainState>();
        state->BindTypes();
        ASSERT_TRUE(state->DoString(kScript, "modules")) << LastError();
        // OnNotice is looked up by name for each notice, so a test can replace the function in Lua
        // and have the new one called.
        HostHooks::sendToScripts = [this](std::string_view name, const Value& body) {
            state->GetFunction("OnNotice").Call(std::string(name), body);
        };
        BuildUi();
    }

    // The hook goes first, because it uses state. The manager is reset while the Lua state still
    // exists, since its modules have Lua objects attached. The sink goes last, so errors logged
    // during the shutdown are still collected.
    void TearDown() override {
        HostHooks::sendToScripts = nullptr;
        ModuleManager::ResetInstance();
        state.reset();
        Log::SetSink(nullptr);
    }

    static std::vector<Row> Rows() {
        // Builds a window's row from two names: ("ShopWin", "Shop") gives the url
        // "UI/ModuleUI/Shop.mavo3d" and the cache key "ui/moduleui/shop.mavo3d".
        auto window = [](std::string name, std::string bundle) {
            std::string url = "UI/ModuleUI/" + bundle + ".mavo3d";
            return Row{name, url, {url}, {text::ToLower(url)}, "", true, ""};
        };
        std::vector<Row> rows{window("ShopWin", "Shop"), window("BagWin", "Bag"), window("MailWin", "Mail"),
                              window("NoticeTop", "Notice"), window("TipTop", "Tip")};
        // A plain module whose icons bundle depends on its view's.
        rows.push_back(Row{"Hud",
                           "UI/ModuleUI/Hud.mavo3d",
                           {"UI/ModuleUI/HudIcons.bundle.mavo3d", "UI/ModuleUI/Hud.mavo3d"},
                           {"ui/moduleui/hud.mavo3d", "ui/moduleui/hudicons.bundle.mavo3d"},
                           "UIBaseView2",
                           true,
                           ""});
        // Its cache key is not written in lower case, so it is never met.
        rows.push_back(Row{"BrokenWin",
                           "UI/ModuleUI/Shop.mavo3d",
                           {"UI/ModuleUI/Shop.mavo3d"},
                           {"UI/ModuleUI/Shop.mavo3d"},
                           "",
                           true,
                           ""});
        // PackContent writes no Lost bundle, so Pump finds no file and the request ends in its
        // error callback.
        rows.push_back(Row{"LostWin",
                           "UI/ModuleUI/Lost.mavo3d",
                           {"UI/ModuleUI/Lost.mavo3d"},
                           {"ui/moduleui/lost.mavo3d"},
                           "",
                           true,
                           ""});
        return rows;
    }

    // The folder is named after the running test, which keeps the tests' bundles apart.
    void PackContent() {
        fs::path root = ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::path source = root / "src";
        // A fatal assertion needs a function returning void and leaves just that function, so a
        // failed write ends this lambda while PackContent carries on.
        auto write = [](const fs::path& path, std::string_view text) {
            ASSERT_TRUE(files::Replace(path, text)) << path;
        };
        write(source / "Builtin" / "UI" / "UIMask.prefab",
              R"({"name": "UIMask", "components": [{"type": "UIPanel"}, {"type": "UIMask"}]})");
        // A window: its root panel, an inner panel two above it and a close button.
        auto windowPrefab = [](const std::string& name) {
            // The raw strings are joined around the name to form the JSON. CloseBtn must keep its
            // name, because Show in kScript finds the button by it.
            return R"({"name": ")" + name + R"(", "components": [{"type": "UIPanel"}],
              "children": [{"name": "Inner", "components": [{"type": "UIPanel", "fields": {"depth": 2}}]},
                           {"name": "CloseBtn"}]})";
        };
        // The prefab names have to equal those in Rows: Shop becomes ShopWin, while Notice and Tip
        // become NoticeTop and TipTop.
        for (const char* bundle : {"Shop", "Bag", "Mail", "Notice", "Tip"}) {
            std::string name =
                std::string(bundle) +
                (std::string(bundle) == "Notice" || std::string(bundle) == "Tip" ? "Top" : "Win");
            write(source / "UI" / "ModuleUI" / (std::string(bundle) + ".mavo3d") / (name + ".prefab"),
                  windowPrefab(name));
        }
        write(source / "UI" / "ModuleUI" / "Hud.mavo3d" / "Hud.prefab", R"({"name": "Hud"})");
        // A single text file is all this bundle holds; the tests need it to exist as a second
        // bundle of Hud, not to show anything.
        write(source / "UI" / "ModuleUI" / "HudIcons.bundle.mavo3d" / "icons.txt", "icons");
        fs::path out = root / "out";
        std::string output;
        // A packer failure prints the packer's own output and returns here, so the folder below is
        // set only after a successful run.
        ASSERT_EQ(RunPacker("package " + source.string() + " -o " + out.string(), &output), 0) << output;
        loader.folder = out;
    }

    // Turns Rows into config records and brings up the UI around them. The table hook and the UI
    // root are in place before the module manager's Init, which comes last.
    void BuildUi() {
        RecordSchemas& schemas = ConfigSchemas();
        auto table = Make<Record>(*schemas.Find("ConfigData.DBModuleInfo"));
        const RecordType& rowType = *schemas.Find("ConfigData.ModuleInfo");
        for (const Row& r : Rows()) {
            auto row = Make<Record>(rowType);
            row->SetText("moduleName", r.name);
            row->SetText("className", r.className);
            row->SetText("viewName", r.name);
            row->SetText("luaName", r.name);
            row->SetText("viewUrl", r.bundle);
            row->SetText("container", r.container);
            row->SetBool("isLuaCode", r.lua);
            // The two lists are filled separately: urlsList keeps the case of the file names, and
            // cacheUrls holds the keys as Rows gives them.
            for (const std::string& url : r.urls) row->GetList("urlsList").AddValue(Value(url));
            for (const std::string& url : r.cacheUrls) row->GetList("cacheUrls").AddValue(Value(url));
            table->GetList("list").AddValue(Value(row));
        }
        // The lambda holds its own reference to the table, so the records outlive this function.
        // Asking for a table other than "module" yields null.
        ModuleManagerLinks::readDBData = [table](std::string_view name) {
            return name == "module" ? table : nullptr;
        };

        uiRootObject = SceneObject::Create("UI Root");
        uiRootObject->SetLayer(5);
        auto& uiRoot = uiRootObject->AddComponent<UIRoot>();
        GameVars::uiRoot = Handle<UIRoot>(&uiRoot);
        MainView::Create();
        ModuleWorkMediator::Init();
        ModuleManager::instance().Init();
    }

    // Sends a request the way host code does.
    static void Request(const std::string& name, int action, Value data = {}, bool modal = false) {
        // OpenModule and CloseModule in kScript send the same notification with the same kind of
        // parameters, so requests from both sides take one route.
        auto params = Make<ModuleParams>(name, action, std::move(data), modal);
        AppFacade::instance()->SendNotification("HANDLE_MODULE", Value(params));
    }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(1.0 / 30);
    }
    // A chunk that fails marks the test as failed and leaves this helper, but the calling test
    // body runs on.
    void Lua(const std::string& code) { ASSERT_TRUE(state->DoString(code, "test")) << LastError(); }
    /// The script's log of calls and notices, one entry a line.
    std::vector<std::string> ScriptLog() {
        std::vector<std::string> lines;
        // The table is fetched anew on each call, because ClearScriptLog replaces it. Lua counts
        // from 1, hence the loop's bounds.
        LuaTableRef log = state->GetTable("Log");
        for (int i = 1; i <= log.Length(); ++i)
            lines.push_back(state->GetFunction("LogLine").Invoke<std::string>(i));
        return lines;
    }
    // Assigning a new table is enough: the script's log function reads the global Log at each call
    // and so writes to the new one.
    void ClearScriptLog() { Lua("Log = {}"); }
    // Gives the latest error line, or an empty text when there is none, so it can be streamed into
    // any assertion.
    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }

    static SceneObject* Container(const char* name) { return MainView::ins->GetViewContainer(name); }
    template <class W = UIWindow>
    static W* Window(const std::string& name) {
        // HasModule is asked first, so GetModule is called only for a module that exists. The
        // result is null both for a missing module and for one that is not a W.
        ModuleManager& manager = ModuleManager::instance();
        return manager.HasModule(name) ? dynamic_cast<W*>(&manager.GetModule(name)) : nullptr;
    }
    // The object must carry a UIPanel, since the component is used without a check.
    static int PanelDepth(SceneObject& object) { return object.GetComponent<UIPanel>()->depth(); }

    // The scripts' side of a module: every call and notice is logged; a class listed in
    // `Cached` keeps its module cached. "Show" binds the close button to a close request.
    static constexpr const char* kScript = R"lua(
        Log = {}
        local function log(text) Log[#Log + 1] = text end
        function LogLine(i) return Log[i] end
        Kinds = {ShopWin = 1, BagWin = 1, MailWin = 1, BrokenWin = 1, LostWin = 1, NoticeTop = 3, TipTop = 3, Hud = 2}
        Cached = {}
        function LuaPort_CheckModuleType(name) return Kinds[name] or 0 end

        LuaModule = {}
        LuaModule.__index = LuaModule
        function LuaModule:TriggerModuleAwake()
            log(self.__cname .. " awake")
            if Cached[self.__cname] then self.moduleIns.isCache = true end
        end
        function LuaModule:TriggerShow() log(self.__cname .. " triggerShow") end
        function LuaModule:Show(data)
            log(self.__cname .. " show " .. tostring(data))
            local button = self.moduleIns:GetView().transform:Find("CloseBtn")
            if button and not self.bound then
                self.bound = true
                LuaUIEventListener.AddEvent_OnClick(button.sceneObject, function(source)
                    log(self.__cname .. " clicked " .. source.name)
                    CloseModule(self.__cname)
                end)
            end
        end
        function LuaModule:TriggerClose() log(self.__cname .. " triggerClose") end
        function LuaModule:Close() log(self.__cname .. " close") end
        function LuaModule:TriggerDispose() log(self.__cname .. " dispose") end
        function LuaModule:EnterScene(id, time) log(self.__cname .. " enter " .. id) end
        function LuaModule:OutScene(id, time) log(self.__cname .. " out " .. id) end

        function AddLuaComponent(object, className)
            local instance = setmetatable({__cname = className}, LuaModule)
            LuaBehaviourProxy.AddLuaBehavior(object, instance)
            return instance
        end
        function OnNotice(name, body) log(name .. " " .. tostring(body)) end
        function OpenModule(name, data, modal)
            AppFacade.instance:SendNotification("HANDLE_MODULE", ModuleParams(name, ModuleParams.act_Open, data, modal or false))
        end
        function CloseModule(name)
            AppFacade.instance:SendNotification("HANDLE_MODULE", ModuleParams(name, ModuleParams.act_Close))
        end
    )lua";

    // Declared before the other members and so destroyed after them, which keeps the bundles
    // available while the Lua state and the UI root go away.
    BundleLoader loader;
    std::unique_ptr<LuaMainState> state;
    Ref<SceneObject> uiRootObject;
    // Filled by the log sink with lines of level Error and above; a test that provokes a failure
    // can look for its message here.
    std::vector<std::string> errors;
};

}  // namespace mavo::testing
