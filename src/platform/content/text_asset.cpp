/*
 * Turns file bytes into data assets: plain files keep a copy of their bytes, while a JSON record
 * becomes either an instance of its registered type, with planned and applied fields, or a generic
 * value tree.
 */
#include "platform/content/text_asset.h"

#include "platform/content/template_fields.h"
#include "platform/content/content_json.h"

namespace mavo {

Ref<Asset> TextAsset::Read(std::span<const uint8_t> bytes, AssetContext&) {
    return Make<TextAsset>(Bytes(bytes.begin(), bytes.end()));
}

Ref<Asset> JsonAsset::Read(std::span<const uint8_t> bytes, AssetContext& context) {
    const std::string& file = context.CurrentPath();
    json::Document document = ReadContentJson(bytes, file);
    auto type = document.is_object() ? document.find("type") : document.end();
    // Both a text "type" and "fields" are needed for a typed record; {"type": "Game.Table"} alone
    // is kept as a tree.
    if (!document.is_object() || type == document.end() || !type->is_string() || !document.contains("fields")) {
        try {
            return Make<JsonAsset>(json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
        } catch (const std::exception& e) {
            throw ContentError(file + ": " + e.what());
        }
    }
    const TypeInfo* info = TypeRegistry::Instance().FindByName(type->get<std::string>());
    if (!info || !info->create) throw ContentError(file + ": unknown record type \"" + type->get<std::string>() + "\"");
    Ref<Object> created = info->create();
    // The cast gives null for a type that is not an asset, which the next line reports.
    Ref<Asset> asset(dynamic_cast<Asset*>(created.Get()));
    if (!asset) throw ContentError(file + ": \"" + info->FullName() + "\" is not an asset type");
    // Holds the referred assets until the fields have been applied; afterwards only the record
    // itself can keep them.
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
