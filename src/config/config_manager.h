#pragma once
// `ConfigManager`: the configuration archive "Conf/data.txt" unpacked once into the bytes of
// each table by name, and the id-keyed row tables decoded from it.
//
// Tables are read through `Record` with the configuration schemas. A wrapper record holds
// the rows in its member `dataList` (the module table's `list` is read whole by its user).
// Set-up work of other folders joins `ReadyConfig` through its ready-steps: named steps in
// three phases, run in the order they were added (see `AddReadyStep`).

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/record.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"
#include "platform/runtime/link.h"

namespace mavo {

/// A table that is missing, broken or not readable the way it was asked for.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Rows of one table by id.
using ConfigRows = Map<int, Ref<Record>>;

/// What the table store takes from the resource loader; the start-up wiring installs it.
struct ConfigManagerLinks {
    /// The loader's raw bytes of an item, or null when it holds none.
    static inline Link<const Bytes*(std::string_view item)> loadedData{"ConfigManagerLinks::loadedData"};
    /// Releases the loader's entry of an item.
    static inline Link<void(std::string_view item)> disposeData{"ConfigManagerLinks::disposeData"};
};

/// Where a ready-step runs within `ReadyConfig`.
enum class ReadyPhase {
    BeforeTables,  // after the archive is unpacked: the module table, the scene table
    AfterTables,   // once the id-keyed tables are cached: the bone-hiding table
    AfterConfig,   // the chat set-up, before the registered configuration readers
};

struct ReadyStep {
    std::string name;
    ReadyPhase phase;
    std::function<void()> run;
};

/// One id-keyed table cached by `CreateConfig`.
struct CachedTable {
    std::string table;        // "EffectInfo"
    std::string wrapperType;  // "ConfigData.DB_EffectInfo"
    std::string idField;      // "id"
};

class ConfigManager {
public:
    static inline bool isLoadSource = false;
    static inline const std::vector<std::string> configTypes{"*.bytes", "*.xml"};
    /// Every archive entry's bytes by table name.
    static inline std::map<std::string, Bytes, std::less<>> datas;
    /// The id-keyed tables by row type ("ConfigData.EffectInfo").
    static inline std::map<std::string, Ref<ConfigRows>, std::less<>> dbCache;

    /// The steps of other folders, in the order added within each phase.
    static inline std::vector<ReadyStep> readySteps;
    /// The tables `CreateConfig` caches, in order. A folder whose rows live in its own
    /// schema adds its table here (the skill actions after "EffectInfo").
    static std::vector<CachedTable>& cachedTables();

    /// Adds a ready-step; a step of the same name is replaced in place.
    static void AddReadyStep(std::string name, ReadyPhase phase, std::function<void()> run);
    /// Adds a cached table after the one named `after` (at the end when there is none).
    static void AddCachedTable(CachedTable table, std::string_view after);

    static std::string GetLoadConfig() { return "Conf/data.txt"; }
    /// The whole set-up after the start-up batch: unpack, the ready-steps and the cached
    /// tables, the registered configuration readers. A broken archive or a missing table
    /// throws; the start-up cannot go on without them.
    static void ReadyConfig();
    static void LoadCfgForEditor();
    /// Unpacks the loader's bytes of the archive and releases its entry there.
    static std::map<std::string, Bytes, std::less<>> GetConfigData();
    static void CreateCustomConfig();
    static void CreateConfig();

    /// The bytes of a table; "db error " + name when there is none.
    static const Bytes& GetConfigByte(std::string_view name);
    /// The table decoded as `recordType` ("ConfigData.DBModuleInfo").
    static Ref<Record> ReadDBData(std::string_view recordType, std::string_view name);
    /// The table decoded as its own wrapper ("module" as "ConfigData.DBModuleInfo", "SceneData"
    /// as "ConfigData.DB_GameSceneInfo", others as "ConfigData.DB_" + name); null when the
    /// archive has no such table. What the module manager's table link takes.
    static Ref<Record> ReadTable(std::string_view name);
    /// The table's `dataList` rows by the value of `idField`; the later of equal ids wins.
    /// Any failure is "DB error " + name + "\n" + the inner message.
    static Ref<ConfigRows> ReadDBDataDicById_Object(std::string_view name, std::string_view idField,
                                                    std::string_view wrapperType);
    /// As above with text or integer keys.
    template <class K>
    static Ref<Map<K, Ref<Record>>> ReadDBDataDicById(std::string_view name, std::string_view idField,
                                                      std::string_view wrapperType);
    /// The keying step alone.
    template <class K>
    static Ref<Map<K, Ref<Record>>> CreateDataDicById(const RecordList& rows, std::string_view idField);
    static void CreateConfigDicCache(std::string_view name, std::string_view idField, std::string_view wrapperType);

    /// The cached table of a row type, or null. Callers may add rows to it.
    static ConfigRows* GetConfigData_Dic(std::string_view rowType);
    /// The row, or null when the table is not cached or the id is absent.
    static Record* GetConfigData_ItemById(std::string_view rowType, int id);
    static bool IsConfigLoad(std::string_view rowType);
    static void ClearConfig(std::string_view rowType);

    /// Everything back to before `ReadyConfig` (tests); ready-steps and cached tables stay.
    static void Reset();

private:
    static void RunReadySteps(ReadyPhase phase);
    [[noreturn]] static void ThrowDBError(std::string_view name, const std::exception& inner);
    static Ref<Record> DecodeWrapper(std::string_view name, std::string_view wrapperType);
};

template <class K>
Ref<Map<K, Ref<Record>>> ConfigManager::CreateDataDicById(const RecordList& rows, std::string_view idField) {
    auto table = Make<Map<K, Ref<Record>>>();
    for (int i = 0; i < rows.Count(); ++i) {
        Record& row = rows.At(i);
        table->Set(FromValue<K>(row.Get(idField)), Ref<Record>(&row));
    }
    return table;
}

template <class K>
Ref<Map<K, Ref<Record>>> ConfigManager::ReadDBDataDicById(std::string_view name, std::string_view idField,
                                                          std::string_view wrapperType) {
    try {
        Ref<Record> wrapper = DecodeWrapper(name, wrapperType);
        return CreateDataDicById<K>(wrapper->GetList("dataList"), idField);
    } catch (const std::exception& e) {
        ThrowDBError(name, e);
    }
}

}  // namespace mavo
