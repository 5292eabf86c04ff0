#include "platform/content/text_asset.h"

#include <nlohmann/json.hpp>

#include "platform/content/template_fields.h"
#include "platform/runtime/collections.h"

namespace mavo {

namespace {
// Objects become ordered maps and arrays lists, as everywhere scripts see JSON.
Value ToValueTree(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return Value();
        case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return Value(j.get<int64_t>());
        case nlohmann::json::value_t::number_float: return Value(j.get<double>());
        case nlohmann::json::value_t::string: return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            auto list = Make<ValueList>();
            for (const auto& item : j) list->Add(ToValueTree(item));
            return Value(list);
        }
        case nlohmann::json::value_t::object: {
            auto map = Make<ValueMap>();
            for (const auto& [key, item] : j.items()) map->Set(key, ToValueTree(item));
            return Value(map);
        }
        default: return Value();
    }
}
}  // namespace

Ref<Asset> TextAsset::Read(std::span<const uint8_t> bytes, AssetContext&) {
    return Make<TextAsset>(Bytes(bytes.begin(), bytes.end()));
}

Ref<Asset> JsonAsset::Read(std::span<const uint8_t> bytes, AssetContext& context) {
    const std::string& file = context.CurrentPath();
    auto document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded()) throw ContentError(file + ": not valid JSON");
    auto type = document.is_object() ? document.find("type") : document.end();
    if (!document.is_object() || type == document.end() || !type->is_string() || !document.contains("fields")) {
        return Make<JsonAsset>(ToValueTree(document));
    }
    const TypeInfo* info = TypeRegistry::Instance().FindByName(type->get<std::string>());
    if (!info || !info->create) throw ContentError(file + ": unknown record type \"" + type->get<std::string>() + "\"");
    Ref<Object> created = info->create();
    Ref<Asset> asset(dynamic_cast<Asset*>(created.Get()));
    if (!asset) throw ContentError(file + ": \"" + info->FullName() + "\" is not an asset type");
    std::vector<Ref<Asset>> keep;
    FieldSource source;
    source.where = file + ": record \"" + info->FullName() + "\"";
    source.assets = &context;
    source.keep = &keep;
    auto fields = PlanFields(*info, document["fields"], source);
    ApplyFields(*asset, fields, {}, source.where);
    return asset;
}

}  // namespace mavo
