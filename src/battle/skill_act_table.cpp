/*
 * Decodes the skill action table into rows by id and puts them in the table store, where lookups
 * find them. The rows are stored after the whole table is read, so a decoding error leaves the
 * store's entry untouched.
 */
#include "battle/skill_act_table.h"

#include "battle/records/fight_config_schemas.h"
#include "platform/records/record.h"
#include "platform/records/record_schemas.h"
#include "platform/runtime/log.h"

namespace mavo {

void SkillActTable::Build() {
    auto rows = Make<ConfigRows>();
    auto blob = ConfigManager::datas.find(kTable);
    if (blob == ConfigManager::datas.end()) {
        Log::Info("the configuration has no table {}: no skill can play", kTable);
    } else {
        try {
            Ref<Record> table = Record::Decode(FightConfigSchemas().Get(kWrapperType), blob->second);
            const RecordList& list = table->GetList("dataList");
            for (int i = 0; i < list.Count(); ++i) {
                Record& row = list.At(i);
                // The row is held by its own reference, as the decoded wrapper is a local that
                // goes away after the loop.
                rows->Set(static_cast<int>(row.GetInt("skillId")), Ref<Record>(&row));
            }
        } catch (const std::exception& e) {
            throw ConfigError("DB error " + std::string(kTable) + "\n" + e.what());
        }
    }
    // Also reached without a table, so that lookups find an empty set of rows.
    ConfigManager::dbCache[std::string(kRowType)] = rows;
}

void SkillActTable::InstallReadyStep() {
    // Registers the step; decoding happens when the table store runs it.
    ConfigManager::AddReadyStep("the skill action records", ReadyPhase::AfterTables, [] { Build(); });
}

}  // namespace mavo
