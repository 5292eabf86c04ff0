/*
 * Turns a map's cached data file into a record, and that record into the list of bundles to load.
 * Neither step loads anything, so the loader must have fetched the file before `Read` is called.
 */
#include "scene/map_data.h"

#include "assets/loader_tools.h"
#include "assets/url_manager.h"
#include "config/records/config_schemas.h"

namespace mavo {

Ref<Record> MapData::Read(const LoaderTools& loader, const std::string& mapName, std::string& problem) {
    auto* bytes = loader.GetData_Obj<ByteArray>(UrlManager::GetMapConfig(mapName));
    if (!bytes) {
        problem = "missing";
        return nullptr;
    }
    try {
        return Record::Decode(*ConfigSchemas().Find("ConfigData.DB_MapConfig"),
                              std::string_view(reinterpret_cast<const char*>(bytes->value.data()), bytes->value.size()));
    } catch (const std::exception& e) {
        problem = e.what();
        return nullptr;
    }
}

std::vector<std::string> MapData::BundleUrls(const Record& config, const std::string& mapName) {
    std::vector<std::string> urls;
    const RecordList& depends = config.GetList("depend_list");
    for (int i = 0; i < depends.Count(); ++i) urls.push_back(UrlManager::GetMapDependFile(depends.Text(i)));
    // The map's own bundle must stay last: `MapSceneBase` takes `dependUrls.back()` for it and
    // keeps it when the dependencies are released.
    urls.push_back(UrlManager::GetMapFile(mapName));
    return urls;
}

}  // namespace mavo
