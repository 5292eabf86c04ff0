#pragma once
// A map's data file ("Map/data/<res>.txt", one `DB_MapConfig`) and the bundle list it gives:
// "Map/" + each dependency in order, then the map's own bundle "Map/<res>.mavo3d".

#include <string>
#include <vector>

#include "platform/records/record.h"

namespace mavo {

class LoaderTools;

class MapData {
public:
    /// The decoded data file from the loader's cache; null with `problem` set when it is
    /// missing or does not decode.
    static Ref<Record> Read(const LoaderTools& loader, const std::string& mapName, std::string& problem);
    static std::vector<std::string> BundleUrls(const Record& config, const std::string& mapName);
};

}  // namespace mavo
