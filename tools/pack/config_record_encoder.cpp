// The configuration records' encoder: text-format sources parsed against the embedded
// ConfigData schemas and written in the binary encoding the game reads.

#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <memory>
#include <regex>

#include "battle/records/fight_config_schemas.h"
#include "config/records/config_schemas.h"
#include "platform/content/asset.h"
#include "platform/runtime/text.h"
#include "record_encoder.h"

namespace mavo::pack {

namespace {

// Tables whose wrapper is not "DB_" + the table's name.
std::string TypeFor(const std::string& table, std::string_view source) {
    static const std::regex declared(R"(^\s*#\s*proto-message:\s*([A-Za-z0-9_.]+))");
    std::match_results<std::string_view::const_iterator> match;
    if (std::regex_search(source.begin(), source.end(), match, declared)) {
        std::string name = match[1];
        return name.find('.') == std::string::npos ? "ConfigData." + name : name;
    }
    if (text::StartsWith(table, "Map/")) return "ConfigData.DB_MapConfig";
    if (table == "module") return "ConfigData.DBModuleInfo";
    if (table == "SceneData") return "ConfigData.DB_GameSceneInfo";
    if (table == "SkillActInfo") return "PBFightConfig.DB_PBSkillActInfo";
    return "ConfigData.DB_" + table;
}

class Errors final : public google::protobuf::io::ErrorCollector {
public:
    void AddError(int line, google::protobuf::io::ColumnNumber column, const std::string& message) override {
        if (text.empty()) text = "line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1) + ": " + message;
    }
    std::string text;
};

Bytes Encode(const std::string& table, std::string_view source) {
    std::string typeName = TypeFor(table, source);
    // The skill action records have schemas of their own.
    const auto& pool = text::StartsWith(typeName, "PBFightConfig.") ? FightConfigSchemas().Pool() : ConfigSchemas().Pool();
    const google::protobuf::Descriptor* type = pool.FindMessageTypeByName(typeName);
    if (!type) throw ContentError("no record type \"" + typeName + "\"; name one with \"# proto-message: ...\"");
    google::protobuf::DynamicMessageFactory factory(&pool);
    std::unique_ptr<google::protobuf::Message> message(factory.GetPrototype(type)->New());
    google::protobuf::TextFormat::Parser parser;
    Errors errors;
    parser.RecordErrorsTo(&errors);
    // Required members are never insisted on, as the game's reader does not insist on them.
    parser.AllowPartialMessage(true);
    if (!parser.ParseFromString(std::string(source), message.get())) {
        throw ContentError(typeName + ": " + (errors.text.empty() ? "cannot be read" : errors.text));
    }
    std::string bytes = message->SerializePartialAsString();
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace

void InstallConfigRecordEncoder() { SetRecordEncoder(&Encode); }

}  // namespace mavo::pack
