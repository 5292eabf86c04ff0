// Module requests as a game's scripts make them, on modules whose views come from bundles
// that load first: the load delegates the scripts set, a window whose close the scripts
// watch, and the release of bundles that no module holds any more.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "harness.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModules = R"(
list { moduleName: "Shop" viewName: "Panel" luaName: "Shop" isLuaCode: true container: "UIBaseView"
       viewUrl: "Probe/Shared.mavo3d" urlsList: "Probe/Shared.mavo3d" cacheUrls: "probe/shared.mavo3d" }
list { moduleName: "Shelf" viewName: "Panel" luaName: "Shelf" isLuaCode: true container: "UIBaseView"
       viewUrl: "Probe/Shared.mavo3d" urlsList: "Probe/Shared.mavo3d" cacheUrls: "probe/shared.mavo3d" }
list { moduleName: "Broken" viewName: "Panel" luaName: "Broken" isLuaCode: true container: "UIBaseView"
       viewUrl: "Probe/Shared.mavo3d" urlsList: "Probe/Shared.mavo3d" cacheUrls: "probe/shared.mavo3d" }
list { moduleName: "Bag" viewName: "Panel" luaName: "Bag" isLuaCode: true
       viewUrl: "Probe/Windows.mavo3d" urlsList: "Probe/Windows.mavo3d" cacheUrls: "probe/windows.mavo3d" }
list { moduleName: "Mail" viewName: "Panel" luaName: "Mail" isLuaCode: true
       viewUrl: "Probe/Windows.mavo3d" urlsList: "Probe/Windows.mavo3d" cacheUrls: "probe/windows.mavo3d" }
)";

constexpr const char* kPanel = R"({"name": "Panel", "layer": "UI",
  "components": [{"type": "UIPanel", "fields": {"depth": 1}}]})";

// Every module writes what happens to it into `Seen`.
constexpr const char* kMain = R"(require "Base"
Seen = {}
function Saw(what) Seen[#Seen + 1] = what end
function TakeSeen() local text = table.concat(Seen, ","); Seen = {}; return text end
for name, kind in pairs({Shop = ModuleKind.Plain, Shelf = ModuleKind.Plain, Bag = ModuleKind.Window,
                         Mail = ModuleKind.Window}) do
    local class = DefineModule(name, kind)
    function class:OnShow() Saw("show:" .. name) end
    function class:OnDispose() Saw("dispose:" .. name) end
end
Modules = ModuleManager.instance
)";

class ModuleRequests : public ::testing::Test {
protected:
    void SetUp() override {
        fs::path content = ScratchFolder("module-requests");
        ASSERT_TRUE(files::Replace(content / "Lua/Main.lua", kMain));
        ASSERT_TRUE(files::Replace(content / "Conf/module.textproto", kModules));
        ASSERT_TRUE(files::Replace(content / "Probe/Shared.mavo3d/Panel.prefab", kPanel));
        ASSERT_TRUE(files::Replace(content / "Probe/Windows.mavo3d/Panel.prefab", kPanel));
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", content.string()});
        ASSERT_TRUE(FramesUntilStartedUp(*game));
    }

    bool Has(const std::string& module) {
        return game->LuaText("Modules:HasModule('" + module + "')") == "true";
    }
    // Opens and waits for the module's bundle; false when it never showed.
    bool OpenLoaded(const std::string& module) {
        game->Lua("OpenModule('" + module + "')");
        return FramesUntil(*game, [&] { return Has(module); }, 300);
    }

    std::unique_ptr<Harness> game;
};

// The scripts set the delegates to show and hide their loading indicator; the request that
// had to load is still carried out, before the completion reaches them.
TEST_F(ModuleRequests, LoadDelegatesTheScriptsSetLeaveTheRequestToTheManager) {
    game->Lua(R"lua(
        Modules.onModuleLoadStart = function(p) Saw("start:" .. p.moduleName) end
        Modules.onModuleLoadComplete = function(p) Saw("complete:" .. p.moduleName) end
    )lua");
    ASSERT_TRUE(OpenLoaded("Shop"));
    EXPECT_EQ(game->LuaText("TakeSeen()"), "start:Shop,show:Shop,complete:Shop");
    EXPECT_EQ(game->LuaText("Modules:NeedOpenModule('Shop')"), "true") << "the loading mark is gone";
}

// A script that assigns a window's `onClose` hears the close, and the window still goes: it
// is destroyed, leaves its centre, and the window above it moves down to the first place.
TEST_F(ModuleRequests, AWindowWhoseOnCloseTheScriptsSetStillCloses) {
    ASSERT_TRUE(OpenLoaded("Bag"));
    game->Lua("OpenModule('Mail')");
    game->Lua(R"lua(
        assert(Modules:GetModule("Mail").depth == 4101, "Mail above Bag")
        Modules:GetModule("Bag").onClose = function(module) Saw("onClose:" .. module.moduleName) end
        TakeSeen()
        CloseModule("Bag")
    )lua");
    EXPECT_EQ(game->LuaText("TakeSeen()"), "onClose:Bag,dispose:Bag");
    EXPECT_FALSE(Has("Bag"));
    game->Frames(2);
    EXPECT_EQ(game->LuaText("MainView.ins:GetView('Bag')"), "nil");
    game->Lua("OpenModule('Mail')");
    EXPECT_EQ(game->LuaText("Modules:GetModule('Mail').depth"), "4001");
}

// Two modules share one bundle: it stays while either holds it, goes at the clear that a map
// load runs once neither does, and loads again for the next open.
TEST_F(ModuleRequests, ABundleNoModuleHoldsGoesAtTheNextClear) {
    ASSERT_TRUE(OpenLoaded("Shop"));
    game->Lua("OpenModule('Shelf')");
    ASSERT_TRUE(Has("Shelf"));
    game->Lua("CloseModule('Shop')");
    game->Frames(2);
    game->Lua("Modules:ClearAllUnUseAssets()");
    EXPECT_EQ(game->LuaText("Modules:IsLoadedModule('Shelf')"), "true") << "Shelf still holds it";
    game->Lua("CloseModule('Shelf')");
    game->Frames(2);
    game->Lua("Modules:ClearAllUnUseAssets()");
    EXPECT_EQ(game->LuaText("Modules:IsLoadedModule('Shelf')"), "false") << "released once nothing holds it";
    game->Lua("TakeSeen()");
    ASSERT_TRUE(OpenLoaded("Shelf"));
    EXPECT_EQ(game->LuaText("TakeSeen()"), "show:Shelf");
}

// A module the scripts never defined cannot be made: its open fails, and it leaves neither its
// view in the scene nor a hold on its bundle, which goes at the next clear.
TEST_F(ModuleRequests, AModuleThatCannotBeMadeLeavesNoViewAndHoldsNothing) {
    game->Lua("OpenModule('Broken')");
    ASSERT_TRUE(FramesUntil(*game, [&] { return game->LuaText("Modules:IsLoadedModule('Broken')") == "true"; }, 300));
    game->Frames(2);
    EXPECT_FALSE(Has("Broken"));
    EXPECT_EQ(game->LuaText("select(2, pcall(OpenModule, 'Broken')):find('Broken', 1, true) ~= nil"), "true");
    game->Frames(2);
    EXPECT_EQ(game->LuaText("Engine.SceneObject.Find('Panel')"), "nil") << "no view is left behind";
    game->Lua("Modules:ClearAllUnUseAssets()");
    EXPECT_EQ(game->LuaText("Modules:IsLoadedModule('Broken')"), "false") << "its bundle is held by nobody";
}

}  // namespace
}  // namespace mavo::testing
