#pragma once
// The configuration table "SkillActInfo": the skill action records by `skillId`, decoded
// from the configuration archive when the tables are made and kept for the whole run in
// the table store under the row type "PBFightConfig.PBSkillActInfo".

#include <string_view>

#include "config/config_manager.h"

namespace mavo {

class Record;

class SkillActTable final {
public:
    static constexpr std::string_view kTable = "SkillActInfo";
    static constexpr std::string_view kRowType = "PBFightConfig.PBSkillActInfo";
    static constexpr std::string_view kWrapperType = "PBFightConfig.DB_PBSkillActInfo";

    /// The record of that id, or null.
    static Record* Get(int id) { return ConfigManager::GetConfigData_ItemById(kRowType, id); }
    /// Every record by id; null before the tables are made.
    static ConfigRows* Rows() { return ConfigManager::GetConfigData_Dic(kRowType); }
    /// Decodes the archive's table (a later record of an id replaces an earlier one). An
    /// archive without one leaves an empty table; a broken one throws, naming the table.
    static void Build();
    /// Makes `Build` one of the table store's set-up steps.
    static void InstallReadyStep();
};

}  // namespace mavo
