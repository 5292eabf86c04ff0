// The loader and its cache policy as a game's scripts use them: the real start-up on packed
// content, driven from Lua.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness.h"
#include "platform/runtime/files.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

/// Two effect bundles, each cached as its one template (what a collection may let go).
fs::path EffectContent(const char* name) {
    // The folder named like a bundle holds one template named like the bundle, for example
    // Effect/fx_one.mavo3d/fx_one.prefab with the name fx_one inside. The harness takes this
    // folder as content beside sample/base.
    fs::path content = ScratchFolder(name);
    for (const char* effect : {"fx_one", "fx_two"}) {
        std::string file = std::string("Effect/") + effect + ".mavo3d/" + effect + ".prefab";
        EXPECT_TRUE(files::Replace(content / file, std::string(R"({"name": ")") + effect + "\"}"));
    }
    return content;
}

// The first load puts fx_one into the cache, and the second request then finds it there while
// fx_two still has to be transferred. The collection started in between must count the request's
// names as in use, or GetData_Obj would give nil by the time the request completes.
TEST(LoaderInGame, ACollectionKeepsWhatARequestInFlightNamesThoughItWasCachedBefore) {
    Harness game({"sample/base", EffectContent("in-game-collect").string()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    game.Lua(R"lua(
        local loader = GameVars.loader
        loader:Load("Effect/fx_one.mavo3d", function() oneCached = true end)
    )lua");
    ASSERT_TRUE(FramesUntil(game, [&] { return game.LuaText("tostring(oneCached)") == "true"; }));
    // A request names the cached template beside an item still to load; a collection
    // starts while it is in flight. Nothing but the request holds the template.
    game.Lua(R"lua(
        local loader = GameVars.loader
        loader:Load({"Effect/fx_one.mavo3d", "Effect/fx_two.mavo3d"}, function()
            heldAtCompletion = loader:GetData_Obj("Effect/fx_one.mavo3d") ~= nil
        end)
        AssetsManager.fnCollectComplete = function() collected = true end
        AssetsManager.Collect()
    )lua");
    // Both events are awaited because they may come in either order. Comparing heldAtCompletion
    // with nil lets a lost template, which sets it to false, end the wait and fail the check below
    // instead of running into the frame limit.
    ASSERT_TRUE(FramesUntil(game, [&] {
        return game.LuaText("tostring(collected and heldAtCompletion ~= nil)") == "true";
    }));
    EXPECT_EQ(game.LuaText("tostring(heldAtCompletion)"), "true");
    EXPECT_EQ(game.LuaText("tostring(GameVars.loader:IsLoadedData('Effect/fx_one.mavo3d'))"), "true");
}

TEST(LoaderInGame, ScriptsNameATransferKindForAnExtension) {
    Harness game({"sample/base", EffectContent("in-game-kinds").string()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    // The order matters: fx_one is requested before AddLoaders changes the kind for the extension,
    // so it arrives as a template, while fx_two arrives as a bundle. The extension is given in
    // capitals and still applies to the lower-case file name. A type that is no transfer kind
    // raises a Lua error, which pcall turns into the text checked below.
    game.Lua(R"lua(
        local loader = GameVars.loader
        loader:Load("Effect/fx_one.mavo3d", function() template = loader:GetData_Obj("Effect/fx_one.mavo3d") end)
        -- From here the effect bundles are opened whole, as bundles.
        loader:AddLoaders(TypeOf(LoadUtil.UniversalLoader), {".MAVO3D"})
        loader:Load("Effect/fx_two.mavo3d", function() bundle = loader:GetData_Obj("Effect/fx_two.mavo3d") end)
        local ok, err = pcall(function() loader:AddLoaders(TypeOf(LoadUtil.LoadDataItem), {".txt"}) end)
        wrongKind = not ok and tostring(err) or "accepted"
    )lua");
    ASSERT_TRUE(FramesUntil(game, [&] { return game.LuaText("tostring(template ~= nil and bundle ~= nil)") == "true"; }));
    EXPECT_EQ(game.LuaText("tostring(TypeOf(template))"), "Engine.Prefab");
    EXPECT_EQ(game.LuaText("tostring(TypeOf(bundle))"), "Engine.AssetBundle");
    EXPECT_NE(game.LuaText("wrongKind").find("not a transfer kind"), std::string::npos) << game.LuaText("wrongKind");
    // Each kind is there to be named.
    game.Lua(R"lua(
        for _, kind in ipairs({"BaseLoader", "AssetBundleLoader", "AssetContainerLoader", "UniversalLoader"}) do
            assert(TypeOf(LoadUtil[kind]), kind)
        end
    )lua");
}

TEST(LoaderInGame, TheScriptsRoadTakesTheTextsOfANameTable) {
    Harness game({"sample/base", EffectContent("in-game-lua-road").string()});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    // The id 9 passed to lua_load comes back in the completion callback, which is how a script
    // tells its requests apart. The entries 7 and true are skipped without an error, and fx_two,
    // which stands after them in the table, is still loaded.
    game.Lua(R"lua(
        local loader = GameVars.loader
        heard = {}
        loader:registerOnComplete(function(id) heard[#heard + 1] = "complete " .. id end)
        loader:registerOnLoadError(function(id, names) heard[#heard + 1] = "error " .. id .. " " .. #names end)
        -- A value that is no text names nothing.
        loader:lua_load({"Effect/fx_one.mavo3d", 7, true, "Effect/fx_two.mavo3d"}, 9, true, false, false, true, 0, 0)
    )lua");
    ASSERT_TRUE(FramesUntil(game, [&] { return game.LuaText("tostring(#heard)") == "1"; }));
    EXPECT_EQ(game.LuaText("heard[1]"), "complete 9");
    EXPECT_EQ(game.LuaText("tostring(GameVars.loader:IsLoadedData('Effect/fx_two.mavo3d'))"), "true");
}

}  // namespace
}  // namespace mavo::testing
