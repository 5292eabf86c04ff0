/*
 * Numbers shader property names in one table shared by the whole process and reads material values
 * through those numbers. Getters that take a name register it when it is new, so even a query for
 * an unset value uses up an id. Entries are not removed, which keeps an id valid once it has been
 * handed out.
 */
#include "platform/toolkit/ui_material.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace mavo {
namespace {
struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    // A deque does not move its elements on push_back, so references returned by NameOf stay valid
    // as names are added; a vector would break them.
    std::deque<std::string> names;
};
PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}
}  // namespace

int UIShaderProperty::PropertyToID(std::string_view name) {
    auto& table = Properties();
    std::string key(name);
    if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
    // Ids start at 1 so that a cached id of 0 reads as "not looked up yet".
    int id = static_cast<int>(table.names.size()) + 1;
    table.names.push_back(key);
    table.ids.emplace(std::move(key), id);
    return id;
}

const std::string& UIShaderProperty::NameOf(int id) {
    static const std::string none;
    auto& table = Properties();
    // Id 1 is stored at index 0. Zero, negative and unknown ids give the empty name.
    return id >= 1 && id <= static_cast<int>(table.names.size()) ? table.names[static_cast<size_t>(id - 1)]
                                                                 : none;
}

void UIMaterial::EnableKeyword(std::string_view keyword) {
    // A repeated enable leaves both the list and version_ alone, so it causes no new upload.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    ++version_;
}

void UIMaterial::DisableKeyword(std::string_view keyword) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    ++version_;
}

bool UIMaterial::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// An unset name gives a default value, so ask HasVector when the difference matters.
Vector4 UIMaterial::GetVector(std::string_view name) const {
    const Vector4* v = Find(vectors_, UIShaderProperty::PropertyToID(name));
    return v ? *v : Vector4();
}

float UIMaterial::GetFloat(std::string_view name) const {
    const float* v = Find(floats_, UIShaderProperty::PropertyToID(name));
    return v ? *v : 0.0f;
}

Matrix4x4 UIMaterial::GetMatrix(std::string_view name) const {
    const Matrix4x4* v = Find(matrices_, UIShaderProperty::PropertyToID(name));
    return v ? *v : Matrix4x4();
}

}  // namespace mavo
