// Scripts reach bundles, their assets and the built-in resources through the type tables.

#include "content_fixture.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "platform/content/resources.h"
#include "platform/content/zip_archive.h"
#include "platform/runtime/tasks.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {
namespace {

// Runs a Lua script against a real bundle file and a built-in text to check that the type tables
// expose loading, lookup, properties and unloading. The C++ side only prepares the files and moves
// the background load forward between two chunks of script.
TEST(ContentFromLua, ScriptsOpenBundlesAndReadTheirAssets) {
    fs::path folder = ScratchFolder("lua-bundles");
    ZipWriter zip;
    zip.Add("notes.txt", std::string_view("hello"));
    zip.Add("art/icon.png", TinyPng());
    WriteFile(folder / "Art.mavo3d", bundle_format::Compose(zip.Finish()));
    WriteFile(folder / "Builtin" / "Default.txt", "built in");
    Resources::SetPackageFolder(folder);

    // The types must be registered before BindTypes, which hands the registered tables to Lua.
    RegisterTestTypes();
    LuaState lua;
    lua.BindTypes();
    // Long brackets keep Lua from reading any backslash in the path as an escape.
    lua.DoStringOrThrow("path = [[" + (folder / "Art.mavo3d").string() + "]]");
    // Locals end with their chunk, so pending is a global: the second chunk reads it again. List
    // indices count from 0 here, unlike in Lua's own tables.
    lua.DoStringOrThrow(R"(
        local bundle = Engine.AssetBundle.LoadFromFile(path)
        assert(bundle.name == "Art.mavo3d", bundle.name)
        assert(bundle:Contains("icon") and not bundle:Contains("nothing"))
        local names = bundle:GetAllAssetNames()
        assert(names.Count == 2 and names[0] == "notes.txt" and names[1] == "art/icon.png")
        local notes = bundle:LoadAsset("notes")
        assert(notes.text == "hello" and notes.name == "notes", notes.text)
        local icon = bundle:LoadAsset("icon")
        assert(icon.width == 2 and icon.height == 1)
        assert(bundle:LoadAsset("nothing") == nil)
        assert(bundle:LoadAllAssets().Count == 2)
        assert(Engine.AssetBundle.GetAllLoadedAssetBundles().Count == 1)
        assert(Engine.Resources.Load("Default").text == "built in")
        bundle:Unload(true)
        assert(IsNull(notes))
        assert(Engine.AssetBundle.GetAllLoadedAssetBundles().Count == 0)
        pending = Engine.AssetBundle.LoadFromFileAsync(path)
        assert(not pending.isDone)
    )", "bundles");
    // The script cannot finish its own request; the worker must end and the main thread be drained
    // before isDone turns true.
    tasks::WaitForBackground();
    tasks::DrainMainThread();
    lua.DoStringOrThrow(R"(
        assert(pending.isDone)
        assert(pending.assetBundle:LoadAsset("notes").text == "hello")
    )", "background");
}

}  // namespace
}  // namespace mavo::testing
