/*
 * Fills the hooks through which other parts of the program reach the asset loader. The hooks for
 * loaded items look the loader up on each call, so they can be installed before it exists;
 * createLoader later makes it and publishes the handle they read. The start-up steps are only
 * queued here and take effect when the start-up runs them.
 */
#include "assets/assets_links.h"

#include "assets/game_loader.h"
#include "assets/pre_load_bundle.h"
#include "core/game_vars.h"
#include "core/start_up_command.h"
#include "lua_host/lua_config_help.h"
#include "lua_host/lua_host_links.h"

namespace mavo {

namespace {

GameLoader* Loader() { return GameVars::loader.Get(); }

/// A field of a script-held table as a list of values (a Lua array) or a map (keyed rows).
Value ReadTableField(const std::string& table, const std::string& field) {
    // A missing table or field gives an empty Value, while a field that is an empty table gives an
    // empty list.
    LuaTableRef db = LuaConfigHelp::GetDBTable(table);
    if (!db) return {};
    LuaTableRef list = db.Get<LuaTableRef>(field);
    if (!list) return {};
    Ref<ValueList> values = Make<ValueList>();
    // Lua arrays count from 1, so the length itself is the last index.
    for (int i = 1; i <= list.Length(); ++i) values->Add(list.GetAt<Value>(i));
    return Value(values.Get());
}

}  // namespace

void InstallAssetsLinks() {
    GameVars::links.createLoader = [](SceneObject&) {
        GameLoader& loader = LoaderTools::CreateLoader<GameLoader>();
        GameVars::loader = Handle<GameLoader>(&loader);
        loader.BaseUrl = GameVars::streamingAssetUrl;
    };
    // The pointer leads into the cached entry and is no longer valid once that entry is released,
    // so callers should not keep it.
    LuaHostLinks::loadedData = [](std::string_view item) -> const Bytes* {
        GameLoader* loader = Loader();
        auto* bytes = loader ? loader->GetData_Obj<ByteArray>(std::string(item)) : nullptr;
        return bytes ? &bytes->value : nullptr;
    };
    LuaHostLinks::load = [](std::string_view item, std::function<void()> done) {
        GameLoader* loader = Loader();
        if (!loader) return;
        // The caller goes on after a failed load too: it reports the missing item itself.
        LoadDataItem::CompleteFn complete([done] { done(); });
        LoadDataItem::ErrorFn failed([done](Ref<List<std::string>>) { done(); });
        loader->Load(std::string(item), complete, {}, {}, failed);
    };
    LuaHostLinks::disposeData = [](std::string_view item) {
        if (GameLoader* loader = Loader()) loader->DisposeData(std::string(item), false);
    };
    PreLoadBundle::readDbField = ReadTableField;
    StartUpSteps::load.push_back({"keep the common pre-load list", [] { PreLoadBundle::AddCommonToKeep(); }});
    StartUpSteps::load.push_back({"automatically decoded folders", [] { AssetBundleLoader::AddAutoDecodeUrl("Effect"); }});
    // Folders are matched exactly, so "Map" does not include "Map/texture" and both need an entry.
    StartUpSteps::load.push_back({"keep-bundle folders", [] {
                                      AssetBundleLoader::AddKeepBundle("Map/texture");
                                      AssetBundleLoader::AddKeepBundle("Map");
                                      AssetBundleLoader::AddKeepBundle("AvatarRes/Model");
                                  }});
}

}  // namespace mavo
