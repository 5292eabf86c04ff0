/*
 * Unpacks the configuration archive into raw bytes per table and decodes a chosen list of tables
 * into row maps keyed by id. `ReadyConfig` drives the full set-up: `GetConfigData` fills `datas`,
 * `CreateConfig` turns the listed tables into entries of `dbCache`, and the ready-steps run at
 * fixed points around that. Raw bytes are looked up by table name, cached rows by row type. Both
 * stores are static, so the set-up has to run before the lookups can find anything.
 */
#include "config/config_manager.h"

#include <algorithm>

#include "config/config_info.h"
#include "config/records/config_schemas.h"
#include "config/update_tools.h"
#include "platform/runtime/log.h"

namespace mavo {

std::vector<CachedTable>& ConfigManager::cachedTables() {
    static std::vector<CachedTable> tables{
        {"EffectInfo", "ConfigData.DB_EffectInfo", "id"},
        {"herotemplate", "ConfigData.DB_herotemplate", "id"},
        {"BulletInfo", "ConfigData.DB_BulletInfo", "id"},
        {"BoneVisibleTable", "ConfigData.DB_BoneVisibleTable", "id"},
        {"DamageTips", "ConfigData.DB_DamageTips", "id"},
        {"ClientParams", "ConfigData.DB_ClientParams", "id"},
    };
    return tables;
}

void ConfigManager::AddReadyStep(std::string name, ReadyPhase phase, std::function<void()> run) {
    auto same = std::find_if(readySteps.begin(), readySteps.end(), [&](const ReadyStep& s) { return s.name == name; });
    if (same != readySteps.end()) {
        *same = ReadyStep{std::move(name), phase, std::move(run)};
    } else {
        readySteps.push_back(ReadyStep{std::move(name), phase, std::move(run)});
    }
}

void ConfigManager::AddCachedTable(CachedTable table, std::string_view after) {
    auto& tables = cachedTables();
    // Removes an entry for the same table first, so adding it again moves it instead of loading it
    // twice. With "EffectInfo" as `after`, a new table lands between "EffectInfo" and
    // "herotemplate" in the initial list.
    std::erase_if(tables, [&](const CachedTable& t) { return t.table == table.table; });
    auto at = std::find_if(tables.begin(), tables.end(), [&](const CachedTable& t) { return t.table == after; });
    tables.insert(at == tables.end() ? at : at + 1, std::move(table));
}

void ConfigManager::ReadyConfig() {
    datas = GetConfigData();
    CreateCustomConfig();
    CreateConfig();
    RunReadySteps(ReadyPhase::AfterConfig);
    // Comes last, so that a reader's `LoadData` can use both the raw bytes and the cached tables.
    ConfigInfo::LoadAll();
}

// Fills `datas` and runs the last phase alone: no table is cached and no reader is loaded here.
void ConfigManager::LoadCfgForEditor() {
    datas = GetConfigData();
    RunReadySteps(ReadyPhase::AfterConfig);
}

std::map<std::string, Bytes, std::less<>> ConfigManager::GetConfigData() {
    const std::string item = GetLoadConfig();
    const Bytes* bytes = ConfigManagerLinks::loadedData ? ConfigManagerLinks::loadedData(item) : nullptr;
    if (!bytes) throw ConfigError("the configuration archive " + item + " is not loaded");
    auto tables = UpdateTools::UnPackConf(*bytes);
    // Has to follow the unpacking, since `bytes` points at data held by the loader's entry, which
    // is released here.
    if (ConfigManagerLinks::disposeData) ConfigManagerLinks::disposeData(item);
    return tables;
}

// Puts an empty row map in place, so `IsConfigLoad` is already true for this row type before any
// table is decoded.
void ConfigManager::CreateCustomConfig() { dbCache["ConfigData.BulletInfo"] = Make<ConfigRows>(); }

void ConfigManager::CreateConfig() {
    RunReadySteps(ReadyPhase::BeforeTables);
    for (const auto& table : cachedTables()) CreateConfigDicCache(table.table, table.idField, table.wrapperType);
    RunReadySteps(ReadyPhase::AfterTables);
}

void ConfigManager::RunReadySteps(ReadyPhase phase) {
    // A step may add further steps (a folder that registers its neighbour), so walk by index.
    for (size_t i = 0; i < readySteps.size(); ++i) {
        if (readySteps[i].phase != phase || !readySteps[i].run) continue;
        // Runs a copy: a step that adds or replaces steps can move or overwrite the stored
        // function while it is still executing.
        auto run = readySteps[i].run;
        run();
    }
}

const Bytes& ConfigManager::GetConfigByte(std::string_view name) {
    auto it = datas.find(name);
    if (it == datas.end()) throw ConfigError("db error " + std::string(name));
    // The reference points into `datas` and must not be kept across `ReadyConfig`,
    // `LoadCfgForEditor` or `Reset`, which replace or clear the contents.
    return it->second;
}

Ref<Record> ConfigManager::ReadDBData(std::string_view recordType, std::string_view name) {
    const Bytes& bytes = GetConfigByte(name);
    const RecordType* type = ConfigSchemas().Find(recordType);
    if (!type) throw ConfigError("no configuration record " + std::string(recordType));
    return Record::Decode(*type, bytes);
}

Ref<Record> ConfigManager::ReadTable(std::string_view name) {
    if (!datas.contains(name)) return {};
    std::string wrapper = name == "module"      ? "ConfigData.DBModuleInfo"
                          : name == "SceneData" ? "ConfigData.DB_GameSceneInfo"
                                                : "ConfigData.DB_" + std::string(name);
    return ReadDBData(wrapper, name);
}

Ref<Record> ConfigManager::DecodeWrapper(std::string_view name, std::string_view wrapperType) {
    return ReadDBData(wrapperType, name);
}

void ConfigManager::ThrowDBError(std::string_view name, const std::exception& inner) {
    throw ConfigError("DB error " + std::string(name) + "\n" + inner.what());
}

Ref<ConfigRows> ConfigManager::ReadDBDataDicById_Object(std::string_view name, std::string_view idField,
                                                        std::string_view wrapperType) {
    return ReadDBDataDicById<int>(name, idField, wrapperType);
}

void ConfigManager::CreateConfigDicCache(std::string_view name, std::string_view idField, std::string_view wrapperType) {
    Ref<ConfigRows> rows = ReadDBDataDicById_Object(name, idField, wrapperType);
    // Not null at this point: the read above has already thrown if the schemas lack the wrapper
    // type.
    const RecordType* wrapper = ConfigSchemas().Find(wrapperType);
    const RecordField& list = wrapper->Field("dataList");
    // Keyed by the type of the rows, so the table "EffectInfo" is found under
    // "ConfigData.EffectInfo" and not under its own name.
    dbCache[list.MessageType().FullName()] = rows;
}

ConfigRows* ConfigManager::GetConfigData_Dic(std::string_view rowType) {
    auto it = dbCache.find(rowType);
    return it == dbCache.end() ? nullptr : it->second.Get();
}

Record* ConfigManager::GetConfigData_ItemById(std::string_view rowType, int id) {
    ConfigRows* rows = GetConfigData_Dic(rowType);
    if (!rows) return nullptr;
    Ref<Record>* row = rows->Find(id);
    // Callers may add rows to a cached table, so an empty entry or a row of another type counts as
    // absent.
    if (!row || !*row || (*row)->Type().FullName() != rowType) return nullptr;
    return row->Get();
}

bool ConfigManager::IsConfigLoad(std::string_view rowType) { return GetConfigData_Dic(rowType) != nullptr; }

// Drops the decoded rows alone; the bytes stay in `datas`, so `CreateConfigDicCache` can build the
// table again.
void ConfigManager::ClearConfig(std::string_view rowType) {
    auto it = dbCache.find(rowType);
    if (it != dbCache.end()) dbCache.erase(it);
}

void ConfigManager::Reset() {
    datas.clear();
    dbCache.clear();
}

}  // namespace mavo
